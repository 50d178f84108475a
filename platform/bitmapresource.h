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

// Loads the first image of the icon resource called name
// (":/icons/<name>.ico"), an uncompressed 1-, 4- or 8-bit icon, with its
// mask as transparency (ARGB32); a null image when it is missing or
// malformed. Read here rather than by Qt's image plugins, which start-up
// would otherwise have to load.
QImage LoadIconA(const QString& name);
