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
// keyboard focus as a solid frame. Light schemes and the other styles (the
// desktop's own, or Windows', which draws with the system colours) are left
// as they draw.
class TReadableStyle : public TCaptionStyle {
    Q_OBJECT
public:
    explicit TReadableStyle(QStyle* base);

    // The colour an edge is drawn in over the style's own, or an invalid
    // colour where the style's own is left alone.
    QColor EdgeColour(const QPalette& palette) const;
    // The keyboard focus frame's colour on background.
    static QColor FocusColour(const QPalette& palette, const QColor& background);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool m_overFusion = false;
};
