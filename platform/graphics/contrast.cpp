/*
 * Measures the contrast of two colours from their luminance and derives the palette decisions from
 * it. Edge leaves a colour alone unless IsHighContrast holds; then AtLeast blends it step by step
 * towards the window text until Ratio against the window suffices.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

// Undoes the sRGB curve: channels up to 10 (10 / 255 = 0.0392) take the straight part, 11 and
// above the power.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Black against white is 21:1; a scheme at 20:1 or more leaves no doubt.
constexpr double HighContrastScheme = 20.0;

} // namespace

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

// The order of the arguments does not matter. The 0.05 keeps the divisor above zero: white on
// black is 1.05 / 0.05 = 21.
double Ratio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AtLeast(double minimum, const QColor& from, const QColor& towards,
               std::initializer_list<QColor> backgrounds) {
    const auto enough = [&](const QColor& colour) {
        // With no backgrounds this is true at once, so AtLeast returns from unblended, as it does
        // when from already has the contrast.
        return std::all_of(backgrounds.begin(), backgrounds.end(),
                           [&](const QColor& b) { return Ratio(colour, b) >= minimum; });
    };
    // Thirty-two steps are finer than the eye tells apart on an edge.
    for (int step = 0; step <= 32; ++step) {
        const QColor colour = mixed(from, towards, step / 32.0);
        if (enough(colour))
            return colour;
    }
    return towards;
}

bool IsDark(const QPalette& palette) {
    return Luminance(palette.color(QPalette::Window)) <
           Luminance(palette.color(QPalette::WindowText));
}

bool IsHighContrast(const QPalette& palette) {
    return Ratio(palette.color(QPalette::Window), palette.color(QPalette::WindowText)) >=
           HighContrastScheme;
}

QColor Edge(const QPalette& palette, QPalette::ColorRole role) {
    const QColor colour = palette.color(role);
    if (!IsHighContrast(palette))
        return colour;
    const QColor window = palette.color(QPalette::Window);
    return AtLeast(Graphic, colour, palette.color(QPalette::WindowText), {window});
}

} // namespace Contrast
