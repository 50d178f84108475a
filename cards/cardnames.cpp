#include "cardnames.h"

#include "cardnumbering.h"

#include <QStringList>

namespace Cards {

QString SuitName(int suit) {
    static const QStringList names = {QStringLiteral("Kreuz"), QStringLiteral("Karo"),
                                      QStringLiteral("Herz"), QStringLiteral("Pik")};
    return suit >= 0 && suit < names.size() ? names[suit] : QString();
}

QString RankName(int rank) {
    static const QStringList names = {
        QStringLiteral("As"),   QStringLiteral("2"),    QStringLiteral("3"),
        QStringLiteral("4"),    QStringLiteral("5"),    QStringLiteral("6"),
        QStringLiteral("7"),    QStringLiteral("8"),    QStringLiteral("9"),
        QStringLiteral("10"),   QStringLiteral("Bube"), QStringLiteral("Dame"),
        QStringLiteral("König")};
    return rank >= 1 && rank <= names.size() ? names[rank - 1] : QString();
}

QString CardName(const QString& suitName, const QString& rankName) {
    return suitName + QLatin1Char(' ') + rankName;
}

QString FaceName(int face) {
    if (face == BlackJoker)
        return QStringLiteral("Schwarzer Joker");
    if (face == RedJoker)
        return QStringLiteral("Roter Joker");
    if (!IsCard(face))
        return QString();
    return CardName(SuitName(SuitOf(face)), RankName(RankOf(face)));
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
