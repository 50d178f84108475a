#include "windowfont.h"

#include <QFontDatabase>
#include <QString>

QFont WindowFont() {
    // Chosen here rather than through a font substitution: asked for a family
    // it lacks, Qt first has fontconfig sort every installed font as
    // fallbacks, some six per cent of the program's start-up work.
    static const QString family = [] {
        // The layouts' own family; then its scalable successor, which every
        // Windows has; then the free stand-in.
        for (const char* candidate : {"MS Sans Serif", "Microsoft Sans Serif"})
            if (QFontDatabase::hasFamily(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        return QStringLiteral("Liberation Sans");
    }();
    QFont font(family);
    font.setPixelSize(11);
    return font;
}
