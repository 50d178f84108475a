#pragma once

#include "pixelcanvas.h"

#include <QByteArray>

namespace CardArt {

// The picture as an uncompressed 4-bit bottom-up Windows bitmap with the
// card palette: 14-byte file header, 40-byte info header, 64-byte palette
// and 96 rows of 36 bytes, 3574 bytes in all.
QByteArray EncodeBitmap(const TPixelCanvas& canvas);

} // namespace CardArt
