#include "captionstyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace {

// The text as drawn: "&&" shows one ampersand, a single one marks the next
// character as the mnemonic and is not shown.
QString withoutMnemonics(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The narrowest condensing a font can be asked for.
constexpr int LeastStretch = 50;

} // namespace

TCaptionStyle::TCaptionStyle(QStyle* base) : QProxyStyle(base) {}

QFont TCaptionStyle::FittingFont(const QFont& font, const QString& text, int width,
                                 QPaintDevice* device) {
    const QString shown = withoutMnemonics(text);
    const int needed = QFontMetrics(font, device).horizontalAdvance(shown);
    if (needed <= width || width <= 0)
        return font;
    // Hinting rounds each glyph, so the stretch found by the ratio may still
    // leave a pixel over: condense further until it fits.
    QFont fitting = font;
    for (int stretch = 100 * width / needed; stretch >= LeastStretch; --stretch) {
        fitting.setStretch(stretch);
        if (QFontMetrics(fitting, device).horizontalAdvance(shown) <= width)
            break;
    }
    return fitting;
}

void TCaptionStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                 const QPalette& palette, bool enabled, const QString& text,
                                 QPalette::ColorRole textRole) const {
    if ((flags & Qt::TextWordWrap) || text.contains(u'\n')) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    painter->save();
    painter->setFont(FittingFont(painter->font(), text, rect.width(), painter->device()));
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    painter->restore();
}
