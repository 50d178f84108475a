#include "pips.h"

#include <cstdlib>

namespace CardArt {

namespace {

// Hand-set small pips: below about a dozen pixels a computed outline loses
// the notch of the heart and the lobes of the club.
// clang-format off
constexpr const char* CornerClub[] = {
    "..###..",
    "..###..",
    "##.#.##",
    "#######",
    "##.#.##",
    "...#...",
    "..###..",
};
constexpr const char* CornerDiamond[] = {
    "..#..",
    ".###.",
    ".###.",
    "#####",
    ".###.",
    ".###.",
    "..#..",
};
constexpr const char* CornerHeart[] = {
    ".##.##.",
    "#######",
    "#######",
    ".#####.",
    "..###..",
    "...#...",
};
constexpr const char* CornerSpade[] = {
    "...#...",
    "..###..",
    ".#####.",
    "#######",
    "##.#.##",
    "...#...",
    "..###..",
};

constexpr const char* CentreClub[] = {
    "....###....",
    "...#####...",
    "...#####...",
    "...#####...",
    ".##.###.##.",
    "###########",
    "###########",
    "###########",
    ".##..#..##.",
    ".....#.....",
    "....###....",
    "..#######..",
};
constexpr const char* CentreDiamond[] = {
    "....#....",
    "...###...",
    "...###...",
    "..#####..",
    ".#######.",
    "#########",
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "...###...",
    "....#....",
};
constexpr const char* CentreHeart[] = {
    ".###...###.",
    "#####.#####",
    "###########",
    "###########",
    "###########",
    ".#########.",
    "..#######..",
    "...#####...",
    "....###....",
    ".....#.....",
};
constexpr const char* CentreSpade[] = {
    ".....#.....",
    "....###....",
    "...#####...",
    "..#######..",
    ".#########.",
    "###########",
    "###########",
    "###########",
    ".###.#.###.",
    ".....#.....",
    "....###....",
    "..#######..",
};
// clang-format on

TSprite SmallSprite(TSuit suit, TPipSize size) {
    const bool corner = size == TPipSize::Corner;
    switch (suit) {
    case TSuit::Clubs:
        return corner ? TSprite(CornerClub) : TSprite(CentreClub);
    case TSuit::Diamonds:
        return corner ? TSprite(CornerDiamond) : TSprite(CentreDiamond);
    case TSuit::Hearts:
        return corner ? TSprite(CornerHeart) : TSprite(CentreHeart);
    case TSuit::Spades:
        break;
    }
    return corner ? TSprite(CornerSpade) : TSprite(CentreSpade);
}

long long Square(long long value) {
    return value * value;
}

// The large pips are outlines in doubled coordinates around the box centre.
// Heart of 27 x 25: two round lobes and a point below them.
bool InHeart(int x, int y) {
    const int ax = std::abs(x);
    if (Square(ax - 12) + Square(y + 10) < 14 * 14)
        return true;
    return y >= -10 && 34 * ax <= 26 * (24 - y);
}

// Spade of 27 x 31: a heart standing on its point, on a flared stem.
bool InSpade(int x, int y) {
    const int ax = std::abs(x);
    if (y <= 18 && InHeart(x, -(y + 6)))
        return true;
    return y >= 2 && y <= 30 && 48 * (ax - 2) <= Square(y - 6);
}

// Club of 27 x 29: three round leaves, notched apart, around a solid
// middle, and a stem.
bool InClub(int x, int y) {
    const int ax = std::abs(x);
    if (Square(ax) + Square(y + 15) < 12 * 12)
        return true;
    if (Square(ax - 14) + Square(y - 5) < 11 * 11)
        return true;
    if (Square(ax) + Square(y + 1) <= 6 * 6)
        return true;
    return y >= 0 && y <= 28 && 44 * (ax - 2) <= Square(y - 4);
}

// Diamond of 23 x 31 with straight sides.
bool InDiamond(int x, int y) {
    return 31 * std::abs(x) + 23 * std::abs(y) <= 23 * 31;
}

} // namespace

TInk SuitInk(TSuit suit) {
    return suit == TSuit::Diamonds || suit == TSuit::Hearts ? Red : Black;
}

void DrawPip(TPixelCanvas& canvas, TSuit suit, TPipSize size, int centreX2, int centreY2,
             bool turned, TInk ink) {
    if (size != TPipSize::Ace) {
        const TSprite sprite = SmallSprite(suit, size);
        const int left = (centreX2 - (SpriteWidth(sprite) - 1)) / 2;
        const int top = (centreY2 - (SpriteHeight(sprite) - 1)) / 2;
        canvas.Stamp(sprite, left, top, {ink}, turned);
        return;
    }
    const auto place = [&](int width, int height, auto inside) {
        const int left = (centreX2 - (width - 1)) / 2;
        const int top = (centreY2 - (height - 1)) / 2;
        canvas.FillShape(left, top, width, height, ink, inside, turned);
    };
    switch (suit) {
    case TSuit::Clubs:
        place(27, 29, InClub);
        break;
    case TSuit::Diamonds:
        place(23, 31, InDiamond);
        break;
    case TSuit::Hearts:
        place(27, 25, InHeart);
        break;
    case TSuit::Spades:
        place(27, 31, InSpade);
        break;
    }
}

} // namespace CardArt
