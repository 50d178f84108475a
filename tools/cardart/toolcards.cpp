#include "toolcards.h"

#include <stdexcept>

namespace CardArt {

namespace {

// Everything inside the edge, so the green reaches right up to it.
void FillInside(TPixelCanvas& canvas, TInk ink) {
    canvas.FillRect(1, 1, TPixelCanvas::Width - 2, TPixelCanvas::Height - 2, ink);
}

void DrawRing(TPixelCanvas& canvas) {
    // Radii in doubled coordinates around the card's centre (35, 47.5).
    const auto inRing = [](int x, int y) {
        const int distance = x * x + y * y;
        return distance <= 46 * 46 && distance >= 36 * 36;
    };
    canvas.FillShape(0, 0, TPixelCanvas::Width, TPixelCanvas::Height, Lime, inRing);
}

void DrawCross(TPixelCanvas& canvas) {
    const int right = TPixelCanvas::Width - 1;
    const int bottom = TPixelCanvas::Height - 1;
    const int inset = 10;
    canvas.Line(inset, inset + 6, right - inset, bottom - inset - 6, Red, 5);
    canvas.Line(right - inset, inset + 6, inset, bottom - inset - 6, Red, 5);
}

void DrawDots(TPixelCanvas& canvas) {
    // Staggered rows of 2 x 2 dots, clear of the edge all round.
    for (int row = 0; row * 6 + 5 < TPixelCanvas::Height - 5; ++row) {
        const int shift = row % 2 == 0 ? 0 : 3;
        for (int x = 5 + shift; x + 2 <= TPixelCanvas::Width - 4; x += 6)
            canvas.FillRect(x, 5 + row * 6, 2, 2, Black);
    }
}

} // namespace

TPixelCanvas PaintTool(int index) {
    if (index < 0 || index >= ToolCount)
        throw std::out_of_range("tool index outside 0..4");
    TPixelCanvas canvas;
    if (index > 0)
        FillInside(canvas, Green);
    if (index == 1)
        DrawRing(canvas);
    else if (index == 2)
        DrawCross(canvas);
    else if (index == 4)
        DrawDots(canvas);
    canvas.DrawCardEdge();
    return canvas;
}

TPixelCanvas PaintMask() {
    // The edge belongs to the card, so only the corners are black.
    TPixelCanvas canvas;
    for (const auto& [x, y] : CutCorners())
        canvas.SetPixel(x, y, Black);
    return canvas;
}

} // namespace CardArt
