#pragma once

#include <QString>

// German names of the pictures, as a screen reader reads a card out.
namespace Cards {

QString FaceName(int face); // "Kreuz As", "Herz 10", "Pik König", "Roter Joker"
QString ToolName(int tool);
QString BackName(int back);

} // namespace Cards
