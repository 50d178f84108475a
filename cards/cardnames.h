#pragma once

#include <QString>

// German names of the pictures, as a screen reader reads a card out. The
// trainer's own rank and suit names come from here too, so the card the
// panel names is the card the screen reader names.
namespace Cards {

QString SuitName(int suit); // 0 "Kreuz", 1 "Karo", 2 "Herz", 3 "Pik"
QString RankName(int rank); // 1 "As", 2 "2" ... 10 "10", 11 "Bube", 12 "Dame", 13 "König"
// A card's name from its suit's and rank's names: suit, a blank, rank.
QString CardName(const QString& suitName, const QString& rankName);

QString FaceName(int face); // "Kreuz As", "Herz 10", "Pik König", "Roter Joker"
QString ToolName(int tool);
QString BackName(int back);

} // namespace Cards
