/*
 * Declares the joker picture, painted in one of two variants.
 */
#pragma once

#include "pixelcanvas.h"

namespace CardArt {

enum class TJoker { Black, Red };

TPixelCanvas PaintJoker(TJoker joker);

} // namespace CardArt
