#pragma once

#include <QColor>
#include <QPalette>

#include <initializer_list>

// Contrast as WCAG 2.2 measures it, and the few decisions the controls take
// from it so that they stay readable in the colours the user chose.
namespace Contrast {

// Text needs 4.5:1 against what is behind it; the symbols and the edges of
// controls a user must make out need 3:1.
inline constexpr double Text = 4.5;
inline constexpr double Graphic = 3.0;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(const QColor& colour);
// From 1 (the same luminance) to 21 (black against white).
double Ratio(const QColor& a, const QColor& b);

// The first colour on the way from `from` towards `towards` that stands at
// least `minimum` against every one of `backgrounds`; `towards` where none
// on the way does.
QColor AtLeast(double minimum, const QColor& from, const QColor& towards,
               std::initializer_list<QColor> backgrounds);

// Light text on a dark window.
bool IsDark(const QPalette& palette);
// A scheme chosen for its contrast: window text as far from the window as
// black from white. The usual light schemes stay below it (black on #EFEFEF
// is 18:1), the high-contrast ones of Windows, GNOME and qt6ct reach it.
bool IsHighContrast(const QPalette& palette);

// The colour of role drawn as an edge on the window (a bevel, a frame): as
// the scheme gives it, but in a high-contrast scheme at least 3:1 against the
// window, moved towards the window text where the scheme's own is fainter.
QColor Edge(const QPalette& palette, QPalette::ColorRole role);

} // namespace Contrast
