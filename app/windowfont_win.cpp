#include "windowfont.h"

#include <QFontDatabase>
#include <QString>

QFont WindowFont() {
    // Windows' font list holds family names only and is read at the first
    // text anyway, so asking costs a look through it. Every Windows has the
    // family; the offscreen platform, which reads Qt's own font folder,
    // may not, and gets the Linux stand-in instead of a guess.
    static const QString family = [] {
        const QString scalable = QStringLiteral("Microsoft Sans Serif");
        return QFontDatabase::hasFamily(scalable) ? scalable : QStringLiteral("Liberation Sans");
    }();
    QFont font(family);
    font.setPixelSize(11);
    return font;
}
