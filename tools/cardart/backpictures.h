#pragma once

#include "pixelcanvas.h"

namespace CardArt {

// The backs that show a picture rather than a pattern. Each fills the
// picture area of a back (see backs.h); PaintBack frames it.
void DrawSunBack(TPixelCanvas& canvas);
void DrawFishBack(TPixelCanvas& canvas);
void DrawCastleBack(TPixelCanvas& canvas);
void DrawShipBack(TPixelCanvas& canvas);
void DrawCatBack(TPixelCanvas& canvas);

} // namespace CardArt
