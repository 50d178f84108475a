#include "windowfont.h"

#include <QFontDatabase>
#include <QString>

QFont WindowFont() {
    // Chosen here rather than through a font substitution: asked for a family
    // it lacks, Qt first has fontconfig sort every installed font as
    // fallbacks, some six per cent of the program's start-up work.
    static const QString family = [] {
        const QString scalable = QStringLiteral("Microsoft Sans Serif");
        return QFontDatabase::hasFamily(scalable) ? scalable : QStringLiteral("Liberation Sans");
    }();
    QFont font(family);
    font.setPixelSize(11);
    return font;
}
