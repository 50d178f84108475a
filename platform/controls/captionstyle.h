#pragma once

#include <QFont>
#include <QPalette>
#include <QProxyStyle>
#include <QString>

class QPaintDevice;
class QPainter;
class QRect;

// The desktop's own widget style with one change: a caption wider than the
// room the style gives it is drawn condensed, just enough to fit, instead of
// being cut off at that room's edges. The windows' captions fit at 100 per
// cent; at a display scale such as 150 per cent the font's pixel size rounds
// up and a caption can grow past its button's margin.
class TCaptionStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps base, which it takes over (a null base wraps a new copy of the
    // application's default style).
    explicit TCaptionStyle(QStyle* base);

    // font, condensed as far as text (mnemonics marked with "&") needs to
    // fit width pixels on device; font itself where it fits already.
    static QFont FittingFont(const QFont& font, const QString& text, int width,
                             QPaintDevice* device);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};
