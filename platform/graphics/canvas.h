#pragma once

#include "rasterop.h"

#include <QImage>
#include <QRect>

class QPainter;

// A drawing surface whose pixels can be read back and overwritten with raster
// operations. It stands either directly on an image, or on a painter whose
// target is an image (the backing store of a widget), in which case the
// rectangles given are in the painter's logical coordinates and are mapped to
// device pixels, so a card on a 2x screen is composed at 2x.
class TCanvas {
public:
    explicit TCanvas(QImage& image);
    explicit TCanvas(QPainter& painter);

    TCopyMode CopyMode = cmSrcCopy;

    // The rectangle r of this canvas, in the device pixels that CopyRect and
    // CopyTo work with.
    QRect DeviceRect(const QRect& r) const;

    // The pixels under the canvas in device coordinates, where they can be
    // read; nullptr otherwise.
    const QImage* Pixels() const { return m_image; }
    // The same pixels for writing straight into deviceRect, where that gives
    // what copying through the painter would; nullptr otherwise.
    QImage* DirectPixels(const QRect& deviceRect);

    // this[dest] <- source[sourceRect] with CopyMode; dest in device pixels.
    void CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect);
    // target[targetRect] <- this[source] with the given mode; source in device pixels.
    void CopyTo(QImage& target, const QRect& targetRect, const QRect& source, TCopyMode mode) const;

private:
    QImage* m_image = nullptr;     // the pixels, when they can be reached
    QPainter* m_painter = nullptr; // writes go through it when set
    QTransform m_toDevice;
};
