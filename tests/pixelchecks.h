#pragma once

#include "cardstore.h"

#include <QImage>
#include <QPoint>

// What a card drawn through the mask shows at one pixel: the picture's pixel
// where the mask is white (inverted when the card is selected), and what lay
// under the card where the mask is black. at is in picture coordinates.
inline QRgb ExpectedCardPixel(const QImage& picture, const QImage& mask, const QPoint& at,
                              bool inverted, QRgb under) {
    if (mask.pixel(at) == qRgb(0, 0, 0))
        return under;
    const QRgb p = picture.pixel(at);
    return inverted ? qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p)) : (p | 0xFF000000u);
}

// Whether every pixel's alpha byte is opaque. Comparing RGB32 images, and
// QImage::pixel() on them, ignore that byte; Qt's painting does not.
inline bool AlphaAllOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

// Which face a card whose top-left pixel is at in a screenshot shows, or -1.
inline int ShownFace(const QImage& shot, const QPoint& at) {
    const QImage& mask = Cards::GetMask();
    for (int face = 0; face < Cards::FaceCount(); ++face) {
        const QImage picture = Cards::GetFace(face);
        bool same = true;
        for (int y = 0; y < 96 && same; ++y)
            for (int x = 0; x < 71 && same; ++x) {
                // The corners show whatever lay under the card.
                const QRgb shown = shot.pixel(at + QPoint(x, y));
                same = shown == ExpectedCardPixel(picture, mask, QPoint(x, y), false, shown);
            }
        if (same)
            return face;
    }
    return -1;
}
