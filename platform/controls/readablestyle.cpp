#include "readablestyle.h"

#include "contrast.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

TReadableStyle::TReadableStyle(QStyle* base) : TCaptionStyle(base) {}

QStyle* TReadableStyle::DrawingStyle(QStyle* style) {
    if (!qobject_cast<QProxyStyle*>(style))
        return style;
    while (auto* proxy = qobject_cast<QProxyStyle*>(style))
        style = proxy->baseStyle();
    return QStyleFactory::create(style->name());
}

void TReadableStyle::SettleBase() {
    QStyle* base = baseStyle();
    QStyle* drawing = DrawingStyle(base);
    if (drawing != base)
        setBaseStyle(drawing);
}

void TReadableStyle::polish(QApplication* application) {
    if (application)
        TCaptionStyle::polish(application);
}

QColor TReadableStyle::EdgeColour(const QPalette& palette) const {
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return {};
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    if (Contrast::IsHighContrast(palette))
        return text;
    if (!Contrast::IsDark(palette))
        return {};
    // Only as far from the window as 3:1 needs, so Fusion keeps its look.
    return Contrast::AtLeast(Contrast::Graphic, window, text,
                             {window, palette.color(QPalette::Base)});
}

QColor TReadableStyle::FocusColour(const QPalette& palette, const QColor& background) {
    return Contrast::AtLeast(Contrast::Graphic, palette.color(QPalette::Highlight),
                             Contrast::Luminance(background) < 0.18 ? QColor(Qt::white)
                                                                    : QColor(Qt::black),
                             {background});
}

void TReadableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    const QColor edge = EdgeColour(option->palette);
    if (!edge.isValid()) {
        TCaptionStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect rect = option->rect;
    if (element == PE_FrameFocusRect) {
        if (!(option->state & State_KeyboardFocusChange))
            return;
        // A solid frame in a colour that stands out from what it is drawn on:
        // the control's own background where the caller names it (the white of
        // a card), else the window.
        const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        const QColor background = focus && focus->backgroundColor.isValid()
                                      ? focus->backgroundColor
                                      : option->palette.color(QPalette::Window);
        painter->save();
        painter->setPen(FocusColour(option->palette, background));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    TCaptionStyle::drawPrimitive(element, option, painter, widget);

    // The outlines again, on the very pixels Fusion draws them.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(edge);
    switch (element) {
    case PE_IndicatorCheckBox:
        painter->translate(0.5, 0.5);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        break;
    case PE_IndicatorRadioButton: {
        const qreal radius = (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1;
        painter->drawEllipse(QPointF(rect.center() + QPoint(1, 1)), radius, radius);
        break;
    }
    case PE_FrameLineEdit:
        painter->translate(0.5, 0.5);
        painter->drawRoundedRect(rect.adjusted(0, 0, -1, -1), 2, 2);
        if (option->state & State_HasFocus) {
            // A line inside in the focus colour: the field being typed in.
            painter->setPen(FocusColour(option->palette, option->palette.color(QPalette::Base)));
            painter->drawRoundedRect(rect.adjusted(1, 1, -2, -2), 1.7, 1.7);
        }
        break;
    case PE_PanelButtonCommand: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && (button->features & QStyleOptionButton::Flat) &&
            !(option->state & (State_Sunken | State_On)))
            break;
        painter->translate(0.5, -0.5);
        painter->drawRoundedRect(rect.adjusted(0, 1, -1, 0), 2, 2);
        // Fusion tells a focused button only by its outline's colour.
        if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
            painter->setPen(FocusColour(option->palette, option->palette.color(QPalette::Button)));
            painter->drawRoundedRect(rect.adjusted(1, 2, -2, -1), 1.7, 1.7);
        }
        break;
    }
    default:
        break;
    }
    painter->restore();
}
