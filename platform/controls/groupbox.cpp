#include "groupbox.h"

#include "contrast.h"

#include <QPainter>

namespace {

// The four one-pixel edges of r, right and bottom edges included.
void frameRect(QPainter& painter, const QRect& r, const QColor& color) {
    painter.fillRect(r.left(), r.top(), r.width(), 1, color);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, color);
    painter.fillRect(r.left(), r.top(), 1, r.height(), color);
    painter.fillRect(r.right(), r.top(), 1, r.height(), color);
}

} // namespace

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int textHeight = fontMetrics().height();
    const int top = textHeight / 2 - 1;
    // The etched look: a light frame one pixel right of and below a dark one.
    const QRect dark(0, top, width() - 1, height() - top - 1);
    frameRect(painter, dark.translated(1, 1), Contrast::Edge(palette(), QPalette::Light));
    frameRect(painter, dark, Contrast::Edge(palette(), QPalette::Dark));
    if (title().isEmpty())
        return;
    // The caption covers the frame line behind it.
    const QRect caption(8, 0, fontMetrics().horizontalAdvance(title()), textHeight);
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
