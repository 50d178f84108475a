#include "courts.h"

#include "glyphs.h"

#include <algorithm>
#include <cstdlib>

namespace CardArt {

namespace {

// The frame in the middle of the card and the upper half of the figure in
// it; the lower half is the upper one turned, as on double-headed cards.
constexpr int FrameLeft = 13;
constexpr int FrameTop = 8;
constexpr int FrameWidth = 45;
constexpr int FrameHeight = 80;
constexpr int HalfTop = FrameTop + 1;
constexpr int HalfBottom = 47;
constexpr int FigureX = 35;

constexpr int HeadTop = 10;
constexpr int BodyTop = 31;

// Heads are 19 pixels wide, centred on the figure; the jack's cap takes the
// suit's accent colour ('A').
// clang-format off
constexpr const char* KingHead[] = {
    "..k......k......k..",
    ".kyk....kyk....kyk.",
    ".kyyk..kyyyk..kyyk.",
    ".kyyykkyyyyykkyyyk.",
    ".kyyyyyyyryyyyyyyk.",
    ".kyryyyyrrryyyyryk.",
    ".kyyyyyyyryyyyyyyk.",
    ".kkkkkkkkkkkkkkkkk.",
    "kyykwwwwwwwwwwwkyyk",
    "kyykwwwwwwwwwwwkyyk",
    "kyykwkkkwwwkkkwkyyk",
    "kyykwwkwwwwwkwwkyyk",
    "kyykwwwwwkwwwwwkyyk",
    "kyykwwwwwkwwwwwkyyk",
    "kyykwwwwkkwwwwwkyyk",
    "kyykwyyyywyyyywkyyk",
    "kyykyyyywrwyyyykyyk",
    "kyyyyyyyyyyyyyyyyyk",
    ".kyyyyyyyyyyyyyyyk.",
    "..kyyyyyyyyyyyyyk..",
    "....kkyyyyyyykk....",
};

constexpr const char* QueenHead[] = {
    "....k....k....k....",
    "...kyk..kyk..kyk...",
    "...kykkkkykkkkyk...",
    "...kyyyyyryyyyyk...",
    "..kkkkkkkkkkkkkkk..",
    ".kyyyyyyyyyyyyyyyk.",
    "kyyykwwwwwwwwwkyyyk",
    "kyyykwwwwwwwwwkyyyk",
    "kyyykwkkwwwkkwkyyyk",
    "kyyykwwkwwwkwwkyyyk",
    "kyyykwwwwkwwwwkyyyk",
    "kyyykwwwwkwwwwkyyyk",
    "kyyykwwwwwwwwwkyyyk",
    "kyyykwwwrrrwwwkyyyk",
    "kyyyykwwwwwwwkyyyyk",
    "kyyyyykkkkkkkyyyyyk",
    "kyyyyykwwwwwkyyyyyk",
    "kyyyykwwwwwwwkyyyyk",
    "kyyykwwywywywwkyyyk",
    "kyyykwwwwrwwwwkyyyk",
    ".kyykwwwwwwwwwkyyk.",
};

constexpr const char* JackHead[] = {
    "..............ry...",
    ".............ryk...",
    "....kkkkkkkkryk....",
    "...kAAAAAAAArkk....",
    "..kAAAAAAAAAAAAk...",
    ".kAAAAAAAAAAAAAAk..",
    "kkkkkkkkkkkkkkkkkkk",
    "kyyyyyyyyyyyyyyyyyk",
    "kyykwwwwwwwwwwwkyyk",
    "kyykwwwwwwwwwwwkyyk",
    "kyykwkkwwwwwkkwkyyk",
    "kyykwwkwwwwwkwwkyyk",
    "kyykwwwwwkwwwwwkyyk",
    "kyykwwwwwkwwwwwkyyk",
    "kyykwwwwkkwwwwwkyyk",
    ".kykwwwwwwwwwwwkyk.",
    ".kykwwwwrrrwwwwkyk.",
    "..kkkwwwwwwwwwkkk..",
    "....kkwwwwwwwkk....",
    "......kkwwwkk......",
    "........www........",
};

// clang-format on

// King's sword, queen's rose and jack's halberd, held on the right.
void DrawSword(TPixelCanvas& canvas) {
    const int x = 52;
    canvas.SetPixel(x, 11, Black);
    canvas.FillRect(x - 1, 12, 3, 22, Black);
    canvas.FillRect(x, 12, 1, 21, Silver);
    canvas.FillRect(x - 4, 33, 9, 2, Black);
    canvas.FillRect(x - 3, 33, 7, 1, Yellow);
    canvas.FillRect(x - 1, 40, 3, 2, Yellow);
}

void DrawRose(TPixelCanvas& canvas) {
    const int x = 52;
    canvas.Line(x, 20, x, 40, Green);
    canvas.Line(x - 3, 27, x, 29, Green);
    canvas.Line(x + 3, 31, x, 33, Green);
    // clang-format off
    static constexpr const char* Bloom[] = {
        ".kkkkk.",
        "krryrrk",
        "kryyyrk",
        "krryrrk",
        ".krrrk.",
        "..kkk..",
    };
    // clang-format on
    canvas.Stamp(Bloom, x - 3, 14, {});
}

void DrawHalberd(TPixelCanvas& canvas) {
    const int x = 52;
    canvas.FillRect(x, 10, 1, 36, Olive);
    // clang-format off
    static constexpr const char* Head[] = {
        "...k...",
        "..ksk..",
        "..ksk..",
        "kkksk..",
        "ksssk..",
        "ksssskk",
        "kssssk.",
        "kkkkk..",
    };
    // clang-format on
    canvas.Stamp(Head, x - 3, 9, {});
}

// The robe's half width on each row below the shoulders.
int RobeHalf(int y) {
    return std::min(8 + 2 * (y - BodyTop), 15);
}

bool InRobeCloth(int x, int y) {
    const int offset = std::abs(x - FigureX);
    return y > BodyTop && offset > 5 && offset < RobeHalf(y) - 1;
}

// Each rank wears its own cloth: the king crosses of gold, the queen
// flowers in her colour and the jack a striped doublet.
void DrawCloth(TPixelCanvas& canvas, int rank, TInk accent) {
    for (int y = BodyTop + 2; y <= HalfBottom; ++y) {
        for (int x = FigureX - 15; x <= FigureX + 15; ++x) {
            if (!InRobeCloth(x, y))
                continue;
            const int column = (x - FigureX + 30) % 6;
            const int row = (y - BodyTop) % 6;
            const bool cross =
                (column == 3 && row >= 2 && row <= 4) || (row == 3 && column >= 2 && column <= 4);
            bool gold = false;
            bool coloured = false;
            if (rank == 13) {
                gold = cross;
            } else if (rank == 12) {
                // A flower: four petals round a golden heart.
                gold = column == 3 && row == 3;
                coloured = cross && !gold;
            } else {
                coloured = row == 4 || row == 5;
            }
            if (gold)
                canvas.SetPixel(x, y, Yellow);
            else if (coloured)
                canvas.SetPixel(x, y, accent);
        }
    }
}

void DrawRobe(TPixelCanvas& canvas, int rank, TInk robe, TInk panel) {
    for (int y = BodyTop; y <= HalfBottom; ++y) {
        const int half = RobeHalf(y);
        canvas.FillRect(FigureX - half, y, 2 * half + 1, 1, Black);
        if (y > BodyTop)
            canvas.FillRect(FigureX - half + 1, y, 2 * half - 1, 1, Yellow);
        if (y > BodyTop + 1)
            canvas.FillRect(FigureX - half + 2, y, 2 * half - 3, 1, robe);
    }
    DrawCloth(canvas, rank, panel);
    // The open front shows the tunic, trimmed and buttoned in gold.
    canvas.FillRect(FigureX - 4, BodyTop + 1, 9, HalfBottom - BodyTop, panel);
    canvas.FillRect(FigureX - 5, BodyTop + 1, 1, HalfBottom - BodyTop, Yellow);
    canvas.FillRect(FigureX + 5, BodyTop + 1, 1, HalfBottom - BodyTop, Yellow);
    for (int y = BodyTop + 6; y <= HalfBottom; y += 4)
        canvas.SetPixel(FigureX, y, Yellow);
}

void DrawCollar(TPixelCanvas& canvas, int rank) {
    if (rank == 13) {
        // Ermine: white fur with black tails.
        canvas.FillRect(FigureX - 10, BodyTop + 1, 21, 3, White);
        for (int x = FigureX - 9; x <= FigureX + 9; x += 3)
            canvas.SetPixel(x, BodyTop + 2, Black);
        canvas.FillRect(FigureX - 10, BodyTop + 4, 21, 1, Black);
    } else if (rank == 12) {
        for (int x = FigureX - 6; x <= FigureX + 6; x += 2)
            canvas.SetPixel(x, BodyTop + 1 + (std::abs(x - FigureX) < 4 ? 1 : 0), Yellow);
    } else {
        // clang-format off
        static constexpr const char* Ruff[] = {
            "kwkwkwkwkwkwkwk",
            ".kwwwwwwwwwwwk.",
            "..kwkwkwkwkwk..",
        };
        // clang-format on
        canvas.Stamp(Ruff, FigureX - 7, BodyTop, {});
    }
}

TInk Accent(TSuit suit) {
    switch (suit) {
    case TSuit::Clubs:
        return Green;
    case TSuit::Diamonds:
        return Teal;
    case TSuit::Hearts:
        return Blue;
    case TSuit::Spades:
        break;
    }
    return Blue;
}

} // namespace

void DrawCourtFigure(TPixelCanvas& canvas, TSuit suit, int rank) {
    const TInk robe = SuitInk(suit);
    const TInk accent = Accent(suit);
    DrawRobe(canvas, rank, robe, accent);
    DrawCollar(canvas, rank);
    const TSprite head = rank == 13   ? TSprite(KingHead)
                         : rank == 12 ? TSprite(QueenHead)
                                      : TSprite(JackHead);
    canvas.Stamp(head, FigureX - 9, HeadTop, {robe, accent});
    if (rank == 13)
        DrawSword(canvas);
    else if (rank == 12)
        DrawRose(canvas);
    else
        DrawHalberd(canvas);
    canvas.Stamp(HandSprite(), 50, 35, {});
    DrawPip(canvas, suit, TPipSize::Centre, 2 * 20, 2 * 16);

    canvas.CopyTurned(FrameLeft, HalfTop, FrameWidth, HalfBottom - HalfTop + 1);
    // A thin line divides the two halves, as on printed cards.
    canvas.FillRect(FrameLeft + 1, HalfBottom, FrameWidth - 2, 1, robe);
    canvas.FrameRect(FrameLeft, FrameTop, FrameWidth, FrameHeight, robe);
}

} // namespace CardArt
