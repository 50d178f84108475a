#include "canvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

TCanvas::TCanvas(QImage& image) : m_image(&image) {}

TCanvas::TCanvas(QPainter& painter) : m_painter(&painter), m_toDevice(painter.deviceTransform()) {
    // Widgets paint into an image (the backing store) on every raster
    // platform; that image is where the background under a card can be read.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image)
        m_image = static_cast<QImage*>(device);
}

QRect TCanvas::DeviceRect(const QRect& r) const {
    if (!m_painter)
        return r;
    return m_toDevice.mapRect(QRectF(r)).toAlignedRect();
}

QImage* TCanvas::DirectPixels(const QRect& deviceRect) {
    if (!m_image || !m_painter)
        return m_image;
    // Only where the painter would put every pixel as it is: nothing clipped
    // away, plain opaque drawing, and an image of its own, which writing
    // cannot detach from the painter.
    if (m_painter->hasClipping() || m_painter->opacity() != 1.0 ||
        m_painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        !m_image->isDetached() || !m_image->rect().contains(deviceRect))
        return nullptr;
    const QRegion system = m_painter->paintEngine()->systemClip();
    if (!system.isEmpty() && system.intersected(deviceRect) != QRegion(deviceRect))
        return nullptr;
    return m_image;
}

void TCanvas::CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect) {
    if (!m_painter) {
        if (m_image)
            StretchCopy(*m_image, dest, source, sourceRect, CopyMode);
        return;
    }
    // Through the painter, so its clipping holds. A plain one-to-one copy is
    // drawn as it is; anything else is composed at device resolution first.
    QImage composed = source;
    QRect composedRect = sourceRect;
    if (CopyMode != cmSrcCopy || sourceRect.size() != dest.size()) {
        composed = QImage(dest.size(), QImage::Format_RGB32);
        composedRect = composed.rect();
        if (CopyMode != cmNotSrcCopy)
            CopyTo(composed, composedRect, dest, cmSrcCopy);
        StretchCopy(composed, composedRect, source, sourceRect, CopyMode);
    }
    const QRectF logical = m_toDevice.inverted().mapRect(QRectF(dest));
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->drawImage(logical, composed, QRectF(composedRect));
    m_painter->restore();
}

void TCanvas::CopyTo(QImage& target, const QRect& targetRect, const QRect& source,
                     TCopyMode mode) const {
    if (m_image) {
        StretchCopy(target, targetRect, *m_image, source, mode);
        return;
    }
    // A device whose pixels cannot be read back reads as white: the copy then
    // leaves an AND unchanged, just as an all-ones source would.
    QImage white(source.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    StretchCopy(target, targetRect, white, white.rect(), mode);
}
