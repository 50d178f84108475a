#pragma once

#include <QImage>
#include <QString>

// Loads the bitmap resource called name (":/bitmaps/<name>.bmp" in the
// program's embedded resources): an uncompressed 1-, 4- or 8-bit Windows
// bitmap. Returns it as an 8-bit indexed image with the file's palette (one
// entry for each index the bit depth allows; those past the palette are
// black), or a null (0 x 0) image when the resource is missing or malformed;
// it never throws.
QImage LoadBitmapA(const QString& name);
