#pragma once

#include <QImage>
#include <QRect>

// The masked draw's raster operations in one pass. Per pixel, the sequence
// "corners := not mask and canvas; card := picture and mask; card := card or
// corners" gives (picture and mask) or (canvas and not mask); this computes
// that directly into out at outAt (which may be the canvas itself), with the
// same nearest-neighbour sampling of the picture and the 71 x 96 mask as the
// separate copies, so the result is the same to the bit. Returns false,
// touching nothing, where it does not apply (a picture or mask without 32-bit
// pixels, or a rectangle not wholly on the canvas); the caller then takes the
// copies one by one.
bool ComposeMasked(const QImage& picture, bool inverted, const QImage& mask, const QImage& canvas,
                   const QRect& rect, QImage& out, const QPoint& outAt);
