/*
 * Lets the wrapped style draw first and then, where its outlines are too faint for the palette,
 * paints a second outline on top; the focus frame over Fusion replaces the style's own. base()
 * tells from the wrapped style's name which case applies, and EdgeColour turns that and the
 * palette into a colour, or an invalid one meaning "leave the drawing alone". Fusion's outlines
 * are redone in drawPrimitive, Breeze's across drawPrimitive, drawControl and drawComplexControl.
 * SettleBase may swap the wrapped style, and since base() asks afresh at each drawing, nothing
 * else has to be told.
 */
#include "readablestyle.h"

#include "contrast.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

TReadableStyle::TReadableStyle(QStyle* base) : TCaptionStyle(base) {}

QStyle* TReadableStyle::DrawingStyle(QStyle* style) {
    if (!qobject_cast<QProxyStyle*>(style))
        return style;
    // Proxies can be nested, so this goes down to the first style that is none. Only its name is
    // used: the instance belongs to the proxy above it, and the caller gets a new one to own.
    while (auto* proxy = qobject_cast<QProxyStyle*>(style))
        style = proxy->baseStyle();
    return QStyleFactory::create(style->name());
}

void TReadableStyle::SettleBase() {
    QStyle* base = baseStyle();
    QStyle* drawing = DrawingStyle(base);
    // DrawingStyle hands back the same pointer when there is nothing to unwrap, so a difference
    // means a new style for this proxy to take over.
    if (drawing != base)
        setBaseStyle(drawing);
}

void TReadableStyle::polish(QApplication* application) {
    if (application)
        TCaptionStyle::polish(application);
}

TReadableStyle::TBase TReadableStyle::base() const {
    const QString name = baseStyle()->name();
    if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        return TBase::Fusion;
    if (name.compare(QLatin1String("breeze"), Qt::CaseInsensitive) == 0)
        return TBase::Breeze;
    return TBase::Other;
}

QColor TReadableStyle::EdgeColour(const QPalette& palette) const {
    const TBase kind = base();
    // An invalid colour here is what keeps the other styles untouched: the drawing methods test
    // isValid() before adding anything.
    if (kind == TBase::Other)
        return {};
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // Asked before the dark test, so a scheme that is both dark and high contrast gets the full
    // text colour, and so that Breeze gets an edge at all.
    if (Contrast::IsHighContrast(palette))
        return text;
    // Breeze in a scheme that is merely dark leaves here, as does Fusion in a light one.
    if (kind != TBase::Fusion || !Contrast::IsDark(palette))
        return {};
    // Only as far from the window as 3:1 needs, so Fusion keeps its look.
    return Contrast::AtLeast(Contrast::Graphic, window, text,
                             {window, palette.color(QPalette::Base)});
}

// Starts from the highlight colour and goes towards white on a background with a luminance below
// 0.18, else towards black, that is, away from what the frame must stand out from.
QColor TReadableStyle::FocusColour(const QPalette& palette, const QColor& background) {
    return Contrast::AtLeast(Contrast::Graphic, palette.color(QPalette::Highlight),
                             Contrast::Luminance(background) < 0.18 ? QColor(Qt::white)
                                                                    : QColor(Qt::black),
                             {background});
}

void TReadableStyle::drawOutline(QPainter* painter, const QRect& rect, int inset,
                                 const QColor& colour) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(colour);
    // Half a pixel puts the one-pixel pen on pixel centres; on the grid lines antialiasing would
    // smear it over two pixels. A 20 by 10 rect at the origin with inset 1 becomes 17 by 7 at (1,
    // 1), so its sides run at x 1.5 and 18.5: columns 1 and 18, with one pixel free outside.
    painter->translate(0.5, 0.5);
    painter->drawRoundedRect(rect.adjusted(inset, inset, -1 - inset, -1 - inset), 3, 3);
    painter->restore();
}

void TReadableStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    TCaptionStyle::drawControl(element, option, painter, widget);
    // Fusion's outlines are drawn as primitives, so drawPrimitive sees to them.
    if (base() != TBase::Breeze)
        return;
    const QColor edge = EdgeColour(option->palette);
    if (!edge.isValid())
        return;
    // Breeze draws a button's frame a pixel inside its rectangle: the
    // outline goes just outside it. A check box's mark is taller than a
    // box of the program's, which cuts it: the outline goes round what shows.
    if (element == CE_PushButton) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // A flat button has no frame to make visible.
        if (!button || !(button->features & QStyleOptionButton::Flat))
            drawOutline(painter, option->rect, 1, edge);
    } else if (element == CE_CheckBox) {
        drawOutline(painter,
                    subElementRect(SE_CheckBoxIndicator, option, widget).intersected(option->rect),
                    0, edge);
    } else if (element == CE_RadioButton) {
        const QRect mark = subElementRect(SE_RadioButtonIndicator, option, widget);
        // The smaller of mark and control sets the circle, so a low control does not cut it. A
        // mark 22 wide in a control 18 high gives 18 / 2 - 1.5 = 7.5; with half the pen's width
        // that reaches 8 of the 9 pixels to the edge.
        const qreal radius = std::min(mark.width(), option->rect.height()) / 2.0 - 1.5;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(edge);
        // QRectF gives the exact centre, where QRect would round it to a whole pixel.
        painter->drawEllipse(QRectF(mark).center(), radius, radius);
        painter->restore();
    }
}

void TReadableStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    TCaptionStyle::drawComplexControl(control, option, painter, widget);
    if (base() != TBase::Breeze || control != CC_ToolButton)
        return;
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    const QColor edge = EdgeColour(option->palette);
    // An auto-raise button is meant to lie flat until pointed at, so it gets no permanent outline.
    if (button && edge.isValid() && !(button->state & State_AutoRaise))
        drawOutline(painter, option->rect, 0, edge);
}

// Takes one of three ways: Breeze, which gains an outline round fields; no valid edge colour,
// where the base draws alone; and what remains, Fusion in a dark or high-contrast scheme.
void TReadableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    const QColor edge = EdgeColour(option->palette);
    if (base() == TBase::Breeze) {
        TCaptionStyle::drawPrimitive(element, option, painter, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // A field without a frame has a line width of 0 and stays without one.
        if (edge.isValid() && element == PE_PanelLineEdit && frame && frame->lineWidth > 0)
            drawOutline(painter, option->rect, 0, edge);
        return;
    }
    if (!edge.isValid()) {
        TCaptionStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect rect = option->rect;
    if (element == PE_FrameFocusRect) {
        // Focus that did not come by the keyboard shows no frame, not even the base's, which is
        // not called for this element.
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
        // An even width is first made odd: 14 gives 15 / 2 - 1 = 6.5, and 13 gives 13 / 2 - 1 =
        // 5.5.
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
            // One pixel inside the outline just drawn, with a slightly smaller corner radius to
            // follow its curve.
            painter->drawRoundedRect(rect.adjusted(1, 1, -2, -2), 1.7, 1.7);
        }
        break;
    case PE_PanelButtonCommand: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // A flat button shows a panel only while pressed or checked. Leaving by break still
        // reaches the restore() that pairs with save().
        if (button && (button->features & QStyleOptionButton::Flat) &&
            !(option->state & (State_Sunken | State_On)))
            break;
        // Shifted up, not down, and the rect's top lowered by one to match: for a button 10 high
        // the lines fall at y 0.5 and 9.5, its first and last pixel rows.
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
