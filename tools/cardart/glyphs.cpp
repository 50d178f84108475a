/*
 * Keeps the small lettering as rows of text and turns strings into stamped pixels. Glyph maps a
 * character to its bitmap; TextWidth and DrawText both go through it and advance by the same step,
 * so a width measured first matches what is drawn later. RankIndex supplies the strings for the
 * card corners. The letter bitmaps carry no colour of their own, as DrawText passes the ink, and
 * each has GlyphHeight rows, a constant that corner layouts rely on.
 */
#include "glyphs.h"

#include <stdexcept>
#include <string>

namespace CardArt {

namespace {

// clang-format off
constexpr const char* LetterA[] = {
    "..#..",
    ".#.#.",
    "#...#",
    "#...#",
    "#####",
    "#...#",
    "#...#",
};
constexpr const char* LetterB[] = {
    "####.",
    "#...#",
    "#...#",
    "####.",
    "#...#",
    "#...#",
    "####.",
};
constexpr const char* LetterD[] = {
    "###..",
    "#..#.",
    "#...#",
    "#...#",
    "#...#",
    "#..#.",
    "###..",
};
constexpr const char* LetterE[] = {
    "#####",
    "#....",
    "#....",
    "####.",
    "#....",
    "#....",
    "#####",
};
// The letters of JOKER are all five columns wide, so the word, set downwards from column 4, stays
// inside the box of columns 2 to 9 that the jokers copy turned.
constexpr const char* LetterJ[] = {
    "..###",
    "...#.",
    "...#.",
    "...#.",
    "...#.",
    "#..#.",
    ".##..",
};
constexpr const char* LetterK[] = {
    "#...#",
    "#..#.",
    "#.#..",
    "##...",
    "#.#..",
    "#..#.",
    "#...#",
};
constexpr const char* LetterO[] = {
    ".###.",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    ".###.",
};
constexpr const char* LetterR[] = {
    "####.",
    "#...#",
    "#...#",
    "####.",
    "#.#..",
    "#..#.",
    "#...#",
};

constexpr const char* Digit0[] = {
    ".##.",
    "#..#",
    "#..#",
    "#..#",
    "#..#",
    "#..#",
    ".##.",
};
// Three columns here, four in the 0 and one blank make "10" 8 wide. Centred on column 6 it starts
// at 6 - 8 / 2 = 2, the first column of the corner box; five-column digits would start at 1,
// outside it.
constexpr const char* Digit1[] = {
    ".#.",
    "##.",
    ".#.",
    ".#.",
    ".#.",
    ".#.",
    "###",
};
constexpr const char* Digit2[] = {
    ".###.",
    "#...#",
    "....#",
    "...#.",
    "..#..",
    ".#...",
    "#####",
};
constexpr const char* Digit3[] = {
    "####.",
    "....#",
    "....#",
    ".###.",
    "....#",
    "....#",
    "####.",
};
constexpr const char* Digit4[] = {
    "...#.",
    "..##.",
    ".#.#.",
    "#..#.",
    "#####",
    "...#.",
    "...#.",
};
constexpr const char* Digit5[] = {
    "#####",
    "#....",
    "####.",
    "....#",
    "....#",
    "#...#",
    ".###.",
};
constexpr const char* Digit6[] = {
    "..##.",
    ".#...",
    "#....",
    "####.",
    "#...#",
    "#...#",
    ".###.",
};
constexpr const char* Digit7[] = {
    "#####",
    "....#",
    "...#.",
    "..#..",
    ".#...",
    ".#...",
    ".#...",
};
constexpr const char* Digit8[] = {
    ".###.",
    "#...#",
    "#...#",
    ".###.",
    "#...#",
    "#...#",
    ".###.",
};
constexpr const char* Digit9[] = {
    ".###.",
    "#...#",
    "#...#",
    ".####",
    "....#",
    "...#.",
    ".##..",
};
// clang-format on

} // namespace

TSprite Glyph(char letter) {
    switch (letter) {
    case 'A':
        return LetterA;
    case 'B':
        return LetterB;
    case 'D':
        return LetterD;
    case 'E':
        return LetterE;
    case 'J':
        return LetterJ;
    case 'K':
        return LetterK;
    case 'O':
        return LetterO;
    case 'R':
        return LetterR;
    case '0':
        return Digit0;
    case '1':
        return Digit1;
    case '2':
        return Digit2;
    case '3':
        return Digit3;
    case '4':
        return Digit4;
    case '5':
        return Digit5;
    case '6':
        return Digit6;
    case '7':
        return Digit7;
    case '8':
        return Digit8;
    case '9':
        return Digit9;
    default:
        // The std::string matters: adding a char to a bare literal would move the pointer instead
        // of appending the letter.
        throw std::invalid_argument(std::string("no glyph for ") + letter);
    }
}

int TextWidth(std::string_view text) {
    int width = 0;
    for (char letter : text)
        width += SpriteWidth(Glyph(letter)) + 1;
    // The loop counts a blank after the last letter too, hence the - 1; empty text would otherwise
    // give -1.
    return text.empty() ? 0 : width - 1;
}

// An unsupported character throws midway, leaving the letters before it already on the canvas.
void DrawText(TPixelCanvas& canvas, std::string_view text, int left, int top, TInk ink) {
    for (char letter : text) {
        const TSprite glyph = Glyph(letter);
        canvas.Stamp(glyph, left, top, {ink});
        left += SpriteWidth(glyph) + 1;
    }
}

std::string_view RankIndex(int rank) {
    static constexpr std::string_view Indices[] = {"A", "2", "3",  "4", "5", "6", "7",
                                                   "8", "9", "10", "B", "D", "K"};
    if (rank < 1 || rank > 13)
        throw std::out_of_range("rank outside 1..13");
    // Ranks start at 1 and the table at 0, so 11 gives "B". The view points at a literal and stays
    // valid.
    return Indices[rank - 1];
}

// Drawn in k and w rather than #, so callers stamp it without passing inks.
TSprite HandSprite() {
    // clang-format off
    static constexpr const char* Hand[] = {
        ".kkk.",
        "kwwwk",
        "kwwwk",
        "kwwwk",
        ".kkk.",
    };
    // clang-format on
    return Hand;
}

} // namespace CardArt
