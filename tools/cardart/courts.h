#pragma once

#include "pips.h"
#include "pixelcanvas.h"

namespace CardArt {

// The framed double-headed figure of a jack (11), queen (12) or king (13).
void DrawCourtFigure(TPixelCanvas& canvas, TSuit suit, int rank);

} // namespace CardArt
