#pragma once

#include "pixelcanvas.h"

#include <QString>

#include <vector>

namespace CardArt {

struct TNamedPicture {
    QString name;
    TPixelCanvas picture;
};

// All 71 pictures under the names the card store loads them by: F0-F53,
// T0-T4, B0-B10 and MASK.
std::vector<TNamedPicture> PaintAllPictures();

} // namespace CardArt
