#pragma once

#include "captionstyle.h"

#include <QColor>
#include <QPalette>

// The caption style, and edges a user can make out in a dark or
// high-contrast scheme. Fusion, the style Qt brings to every Linux desktop,
// draws the outlines of boxes, radio buttons, fields and buttons from the
// window colour made darker: faint on a dark window, and nothing at all on
// a black one. Over Fusion this style draws those outlines again where the
// scheme is dark or high contrast: at 3:1 against the window in a dark
// scheme, in the window's text colour in a high-contrast one; and the
// keyboard focus as a solid frame. Breeze, Plasma's style, draws its
// outlines as a faint mix of window and text, under 3:1 in a high-contrast
// scheme, and has no high-contrast mode of its own: over Breeze, in a
// high-contrast scheme only, this style draws the outlines of buttons, tool
// buttons, check boxes, radio buttons and fields again in the window's text
// colour, round what Breeze draws. Light schemes and the other styles
// (Windows', which draws with the system colours) are left as they draw.
class TReadableStyle : public TCaptionStyle {
    Q_OBJECT
public:
    // Wraps base, which it takes over; a null base is the desktop's style,
    // made when first drawn with (see SettleBase).
    explicit TReadableStyle(QStyle* base);

    // The style that draws, for us to wrap: style itself where it draws
    // itself. Under a proxy the desktop wrapped it in (qt6ct's), that proxy
    // would call its own style around ours, so it is a new style of the
    // kind the proxy wraps.
    static QStyle* DrawingStyle(QStyle* style);
    // Once the application exists: a base the desktop made as a proxy
    // becomes the style that draws.
    void SettleBase();

    // Not before the application exists: a null base would be made before
    // the desktop can say which style is its own.
    using TCaptionStyle::polish;
    void polish(QApplication* application) override;

    // The colour an edge is drawn in over the style's own, or an invalid
    // colour where the style's own is left alone.
    QColor EdgeColour(const QPalette& palette) const;
    // The keyboard focus frame's colour on background.
    static QColor FocusColour(const QPalette& palette, const QColor& background);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    enum class TBase { Fusion, Breeze, Other };
    // Asked as drawn, not kept: the base may be made, or settled, after
    // this style.
    TBase base() const;
    // An outline in colour on the edge of rect, inset by inset pixels.
    static void drawOutline(QPainter* painter, const QRect& rect, int inset, const QColor& colour);
};
