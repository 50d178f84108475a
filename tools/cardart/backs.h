#pragma once

#include "pixelcanvas.h"

namespace CardArt {

constexpr int BackCount = 11;

// 0 blue crosshatch, 1 red diagonal checks, 2 green lattice, 3 tartan,
// 4 sun over hills, 5 fish, 6 castle, 7 sailing ship, 8 cat under the moon,
// 9 stars on navy, 10 concentric diamonds.
TPixelCanvas PaintBack(int index);

// The picture area of a back, inside a white margin of three pixels.
constexpr int BackLeft = 4;
constexpr int BackTop = 4;
constexpr int BackRight = TPixelCanvas::Width - 1 - BackLeft;
constexpr int BackBottom = TPixelCanvas::Height - 1 - BackTop;

// Paints every pixel of the picture area with inkAt(x, y).
template <typename InkAt> void FillBackArea(TPixelCanvas& canvas, InkAt inkAt) {
    for (int y = BackTop; y <= BackBottom; ++y)
        for (int x = BackLeft; x <= BackRight; ++x)
            canvas.SetPixel(x, y, inkAt(x, y));
}

} // namespace CardArt
