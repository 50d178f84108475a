#include "winsettings.h"

#include "updown.h"

TWinSettings* WinSettings = nullptr;

TWinSettings::TWinSettings(QWidget* parent) : QDialog(parent), udCards(new TUpDown(this)) {}
