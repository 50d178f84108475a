#pragma once

#include "cardstore.h"

#include <QImage>
#include <QPoint>

// What a card drawn through the mask shows at one pixel: the picture's pixel
// where the mask is white (inverted when the card is selected), and what lay
// under the card where the mask is black. at is in picture coordinates.
inline QRgb expectedCardPixel(const QImage& picture, const QImage& mask, const QPoint& at,
                              bool inverted, QRgb under) {
    if (mask.pixel(at) == qRgb(0, 0, 0))
        return under;
    const QRgb p = picture.pixel(at);
    return inverted ? qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p)) : (p | 0xFF000000u);
}

// Whether every pixel's alpha byte is opaque. Comparing RGB32 images, and
// QImage::pixel() on them, ignore that byte; Qt's painting does not.
inline bool alphaAllOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

// A canvas as a window would hold it, with something other than one colour
// under wherever a card is drawn.
inline QImage patternCanvas() {
    QImage canvas(240, 260, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 11) & 0xFF, (x ^ y) & 0xFF));
    return canvas;
}
