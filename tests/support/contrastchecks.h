#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>

// Contrast measured from what a window shows, as WCAG 2.2 measures it: the
// offscreen windows and screenshots of the real program on a desktop alike.

// The colour most pixels of area have: what a text or symbol stands on.
QColor commonest(const QImage& image, const QRect& area);

// A text: the ink of the glyphs' cores, the pixel furthest from the
// background, against the background.
double textRatio(const QImage& image, const QRect& area);

// A symbol drawn without smoothing: every pixel that is not the background
// is ink; the median ink pixel against the background. 1 with no ink.
double symbolRatio(const QImage& image, const QRect& area, const QColor& background);

// A control's edge r against the colour around it: on each side the better
// of the two outermost lines of pixels (the median pixel of the line, the
// corners left out, and for round ones all but the middle third), and the
// weakest side of the four.
double edgeRatio(const QImage& image, const QRect& r, const QColor& around, bool round);

// The pixels of area the keyboard focus changed: the median of their
// contrast with what they showed before. 1 when none changed.
double focusRatio(const QImage& before, const QImage& after, const QRect& area);

// Collects measurements and what fell short, each named by its control.
struct TFindings {
    QStringList failures;
    QStringList report;
    void check(const QString& what, double ratio, double needed, bool required);
};
