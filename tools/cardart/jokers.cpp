#include "jokers.h"

#include "glyphs.h"

namespace CardArt {

namespace {

// The two jokers wear the same jester's motley in different colours: the
// black one in black, grey and silver, the red one in red, yellow and blue,
// and each spells JOKER in its own ink down two corners.
struct TMotley {
    TInk ink;
    TInk light;
    TInk trim;
};

constexpr int Centre = 35;

// clang-format off
constexpr const char* Face[] = {
    ".kkkkkkkkkkk.",
    "kwwwwwwwwwwwk",
    "kwkkkwwwkkkwk",
    "kwwkwwwwwkwwk",
    "kwwwwwkwwwwwk",
    "kwwwwwkwwwwwk",
    "kwBwwkkwwwBwk",
    "kwkwwwwwwwkwk",
    "kwwkkkkkkkwwk",
    ".kwwwrrrwwwk.",
    "..kkwwwwwkk..",
    "....kkkkk....",
};
constexpr const char* Bell[] = {
    ".kkk.",
    "kBBBk",
    "kBwBk",
    "kBBBk",
    ".kkk.",
};
constexpr const char* Ruff[] = {
    "kk.kk.kk.kk.kk.kk.kk.kk",
    "kwkwkwkwkwkwkwkwkwkwkwk",
    ".kwwwwwwwwwwwwwwwwwwwk.",
    "..kkkkkkkkkkkkkkkkkkk..",
};
// clang-format on

void OutlinedTriangle(TPixelCanvas& canvas, int x0, int y0, int x1, int y1, int x2, int y2,
                      TInk ink) {
    canvas.FillTriangle(x0, y0, x1, y1, x2, y2, ink);
    canvas.Line(x0, y0, x1, y1, Black);
    canvas.Line(x1, y1, x2, y2, Black);
    canvas.Line(x2, y2, x0, y0, Black);
}

void DrawCap(TPixelCanvas& canvas, const TMotley& motley) {
    OutlinedTriangle(canvas, 27, 21, 34, 21, 15, 8, motley.ink);
    OutlinedTriangle(canvas, 36, 21, 43, 21, 55, 8, motley.ink);
    OutlinedTriangle(canvas, 30, 21, 40, 21, Centre, 7, motley.light);
    canvas.Line(30, 21, Centre, 7, Black);
    const TSpriteInks bellInks{motley.ink, motley.light, motley.trim};
    canvas.Stamp(Bell, 11, 6, bellInks);
    canvas.Stamp(Bell, Centre - 2, 4, bellInks);
    canvas.Stamp(Bell, 55, 6, bellInks);
    // Headband of alternating squares.
    canvas.FrameRect(27, 20, 17, 4, Black);
    for (int x = 28; x < 43; ++x)
        canvas.FillRect(x, 21, 1, 2, (x - 28) / 3 % 2 == 0 ? motley.light : motley.ink);
}

// Harlequin diamonds: the cloth alternates along both diagonals.
TInk Harlequin(int x, int y, const TMotley& motley) {
    const int u = (x + y + 120) / 8;
    const int v = (x - y + 120) / 8;
    return (u + v) % 2 == 0 ? motley.ink : motley.light;
}

void DrawBody(TPixelCanvas& canvas, const TMotley& motley) {
    // Arms reach out and down to the hands; each sleeve has its own colour.
    canvas.Line(28, 41, 17, 56, Black, 6);
    canvas.Line(28, 41, 17, 56, motley.light, 4);
    canvas.Line(42, 41, 53, 56, Black, 6);
    canvas.Line(42, 41, 53, 56, motley.ink, 4);
    canvas.Stamp(HandSprite(), 13, 57, {});
    canvas.Stamp(HandSprite(), 53, 57, {});

    const int top = 38;
    const int bottom = 64;
    for (int y = top; y <= bottom; ++y) {
        const int half = 9 + (y - top) / 6;
        for (int x = Centre - half; x <= Centre + half; ++x)
            canvas.SetPixel(x, y, Harlequin(x, y, motley));
        canvas.SetPixel(Centre - half - 1, y, Black);
        canvas.SetPixel(Centre + half + 1, y, Black);
    }
    canvas.FillRect(Centre - 14, bottom, 29, 3, Black);
    canvas.FillRect(Centre - 13, bottom + 1, 27, 1, motley.trim);
    canvas.Stamp(Ruff, Centre - 11, 34, {});

    // Legs in the two colours, then shoes with curled toes and bells.
    canvas.FillRect(Centre - 10, bottom + 3, 9, 17, Black);
    canvas.FillRect(Centre - 9, bottom + 3, 7, 16, motley.light);
    canvas.FillRect(Centre + 2, bottom + 3, 9, 17, Black);
    canvas.FillRect(Centre + 3, bottom + 3, 7, 16, motley.ink);
    const int shoe = bottom + 20;
    OutlinedTriangle(canvas, Centre - 1, shoe, Centre - 10, shoe + 4, Centre - 17, shoe,
                     motley.ink);
    OutlinedTriangle(canvas, Centre + 1, shoe, Centre + 10, shoe + 4, Centre + 17, shoe,
                     motley.light);
    const TSpriteInks bellInks{motley.ink, motley.light, motley.trim};
    canvas.Stamp(Bell, Centre - 21, shoe - 3, bellInks);
    canvas.Stamp(Bell, Centre + 17, shoe - 3, bellInks);
}

void DrawCornerWord(TPixelCanvas& canvas, TInk ink) {
    const char* word = "JOKER";
    for (int i = 0; i < 5; ++i)
        DrawText(canvas, std::string_view(word + i, 1), 4, 3 + i * (GlyphHeight + 1), ink);
    canvas.CopyTurned(2, 2, 8, 5 * (GlyphHeight + 1));
}

} // namespace

TPixelCanvas PaintJoker(TJoker joker) {
    const TMotley motley =
        joker == TJoker::Black ? TMotley{Black, Grey, Silver} : TMotley{Red, Yellow, Blue};
    TPixelCanvas canvas;
    DrawCornerWord(canvas, motley.ink);
    DrawBody(canvas, motley);
    DrawCap(canvas, motley);
    canvas.Stamp(Face, Centre - 6, 24, {motley.ink, motley.light, motley.ink});
    canvas.DrawCardEdge();
    return canvas;
}

} // namespace CardArt
