#pragma once

#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

// The style's focus frame around rect, for the few controls that draw
// themselves; only keyboard use gives them focus. background is what the
// frame lies on, where that is not the window (a card's white paper).
inline void DrawFocusFrame(QPainter& painter, QWidget* widget, const QRect& rect,
                           const QColor& background = QColor()) {
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = rect;
    option.backgroundColor = background;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}
