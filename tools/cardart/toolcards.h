#pragma once

#include "pixelcanvas.h"

namespace CardArt {

constexpr int ToolCount = 5;

// 0 a blank card, 1-4 the green place holders: with a ring, with a cross,
// plain and dotted.
TPixelCanvas PaintTool(int index);

// The cut corners black, the card white: which pixels of a picture belong
// to the card.
TPixelCanvas PaintMask();

} // namespace CardArt
