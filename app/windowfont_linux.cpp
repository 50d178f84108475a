#include "windowfont.h"

#include <QString>

QFont WindowFont() {
    // Named directly: the package depends on the font. Asking Qt whether
    // another family is installed would have it list and register every
    // installed font there and then, before any window exists (Qt does so
    // anyway once, at the first caption measured), and would choose a
    // different font on a machine that happens to have that family.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}
