#pragma once

#include <QColor>
#include <QString>

// Plasma's colour schemes as a Plasma user's colour settings leave them in
// kdeglobals, which KDE's platform theme reads: the tests that run the real
// program in them write these into a configuration folder of their own.

// kdeglobals once the scheme in /usr/share/color-schemes/<name>.colors is
// applied, with Breeze as widget style and icon theme; empty when there is
// no such scheme.
QString PlasmaScheme(const QString& name);

// A high-contrast scheme as a user makes it in the colour settings (Debian's
// Plasma ships none): white on black, the selection black on cyan.
QString PlasmaHighContrast();

// The window face a kdeglobals gives: its window group's background;
// invalid when it names none.
QColor PlasmaFace(const QString& kdeglobals);

// Replaces folder's kdeglobals with text in one step, as KConfig saves it;
// false when it could not.
bool WriteKdeglobals(const QString& folder, const QString& text);
