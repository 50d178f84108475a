#pragma once

#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

// The style's focus frame around rect, for the few controls that draw
// themselves; only keyboard use gives them focus.
inline void DrawFocusFrame(QPainter& painter, QWidget* widget, const QRect& rect) {
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = rect;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}
