#include "windowfont.h"

#include <QString>

QFont WindowFont() {
    const QString family = QStringLiteral("MS Sans Serif");
    // Registered on first use, so every window that asks gets the same font
    // without a set-up step elsewhere.
    static const bool substituted = [&family] {
        QFont::insertSubstitution(family, QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(family);
    font.setPixelSize(11);
    return font;
}
