#include "panel.h"

#include "accessiblefactory.h"
#include "contrast.h"
#include "focusframe.h"
#include "panelaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget* parent) : QLabel(parent) {
    installAccessibleFactoryOnce<&TPanelAccessible::create>();
    // Captions are shown as they are, never as markup or with access keys.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::setCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    // QLabel reports the change only when the caption is the name; a named
    // panel's name holds the caption too.
    if (!accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), palette().color(QPalette::Window));

    // Light top and left edges, dark bottom and right edges; the dark lines
    // take the top-right and bottom-left corner pixels.
    const QColor light = Contrast::Edge(palette(), QPalette::Light);
    const QColor dark = Contrast::Edge(palette(), QPalette::Dark);
    painter.fillRect(0, 0, w - 1, 1, light);
    painter.fillRect(0, 0, 1, h - 1, light);
    painter.fillRect(w - 1, 0, 1, h, dark);
    painter.fillRect(0, h - 1, w, 1, dark);

    // One line centred between the bevel lines; a caption too wide for the
    // panel stays centred and loses both its ends.
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int lineHeight = fontMetrics().height();
    const QRect line(inner.left(), inner.top() + (inner.height() - lineHeight) / 2, inner.width(),
                     lineHeight);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const QRect textRect(line.left() + (line.width() - textWidth) / 2, line.top(), textWidth,
                         lineHeight);
    painter.setClipRect(inner);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());

    if (hasFocus()) {
        painter.setClipping(false);
        DrawFocusFrame(painter, this, inner.adjusted(1, 1, -1, -1));
    }
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    m_clicks.press(event);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_clicks.doubleClick(event))
        emit OnDblClick();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (m_clicks.release(event, rect()))
        emit OnClick();
}

void TPanel::keyPressEvent(QKeyEvent* event) {
    if (TClickRecognizer::isClickKey(event))
        emit OnClick();
    else
        QLabel::keyPressEvent(event);
}
