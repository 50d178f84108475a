#include "cardnames.h"

#include <QStringList>

namespace Cards {

QString FaceName(int face) {
    static const QStringList suits = {QStringLiteral("Kreuz"), QStringLiteral("Karo"),
                                      QStringLiteral("Herz"), QStringLiteral("Pik")};
    static const QStringList ranks = {
        QStringLiteral("As"),   QStringLiteral("2"),    QStringLiteral("3"),
        QStringLiteral("4"),    QStringLiteral("5"),    QStringLiteral("6"),
        QStringLiteral("7"),    QStringLiteral("8"),    QStringLiteral("9"),
        QStringLiteral("10"),   QStringLiteral("Bube"), QStringLiteral("Dame"),
        QStringLiteral("König")};
    if (face == 0)
        return QStringLiteral("Schwarzer Joker");
    if (face == 53)
        return QStringLiteral("Roter Joker");
    if (face < 1 || face > 52)
        return QString();
    return suits[(face - 1) / 13] + QLatin1Char(' ') + ranks[(face - 1) % 13];
}

QString ToolName(int tool) {
    static const QStringList names = {
        QStringLiteral("Weiße Karte"), QStringLiteral("Grüne Karte mit Ring"),
        QStringLiteral("Grüne Karte mit Kreuz"), QStringLiteral("Grüne Karte"),
        QStringLiteral("Grüne Karte mit Punkten")};
    return tool >= 0 && tool < names.size() ? names[tool] : QString();
}

QString BackName(int back) {
    return QStringLiteral("Kartenrückseite %1").arg(back + 1);
}

} // namespace Cards
