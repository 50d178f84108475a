/*
 * Recolours a picture to suit a palette and keeps a label showing it. ShowSymbol hangs a keeper on
 * the label, which runs SymbolPicture at once and again at each palette change.
 */
#include "symbolimage.h"

#include "contrast.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace {

// Keeps the picture of one label and draws it again on a palette change.
class TSymbolKeeper : public QObject {
public:
    // As a child of the label, the keeper is deleted with it.
    TSymbolKeeper(QLabel* label, const QImage& picture) : QObject(label), m_picture(picture) {
        label->installEventFilter(this);
        show(label);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange)
            show(static_cast<QLabel*>(watched));
        // The label must still handle the event itself.
        return false;
    }

private:
    void show(QLabel* label) {
        label->setPixmap(QPixmap::fromImage(SymbolPicture(m_picture, label->palette())));
    }

    // The picture as given: greys turned into text colour could not be told apart again in a later
    // scheme.
    QImage m_picture;
};

} // namespace

QImage SymbolPicture(const QImage& picture, const QPalette& palette) {
    // 32 bits a pixel, so that a scan line can be read as QRgb below.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const QRgb key = image.pixel(0, image.height() - 1);
    const QColor window = palette.color(QPalette::Window);
    const QRgb text = palette.color(QPalette::WindowText).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x];
            // Tested first, so a grey or black surround vanishes instead of being recoloured.
            if (pixel == key)
                row[x] = qRgba(0, 0, 0, 0);
            else if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) &&
                     Contrast::Ratio(QColor(pixel), window) < Contrast::Graphic)
                row[x] = text;
        }
    }
    return image;
}

void ShowSymbol(QLabel* label, const QImage& picture) {
    new TSymbolKeeper(label, picture);
}
