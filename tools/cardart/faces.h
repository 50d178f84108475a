#pragma once

#include "pixelcanvas.h"

namespace CardArt {

constexpr int FaceCount = 54;

// Face 0 is the black joker, 1-13 clubs, 14-26 diamonds, 27-39 hearts and
// 40-52 spades, each from ace to king, and 53 the red joker.
TPixelCanvas PaintFace(int index);

} // namespace CardArt
