#pragma once

#include <QString>

// The real program as the tests that drive it from outside know it: where
// it is built, its windows' captions, and where they place what is clicked.
// TESSARO_BINARY_DIR comes from the build.

// The program as built, and the caption of its main window.
inline const QString TrainerProgram = QStringLiteral(TESSARO_BINARY_DIR "/app/learn-tessaro");
inline const QString MainCaption = QStringLiteral("Gedächtnistraining - Tessaro");

// The middle of "Schliessen" (92, 264, 81 x 25) in the main window's client
// area, at scale 1.
inline constexpr int SchliessenX = 132;
inline constexpr int SchliessenY = 276;

// The settings dialog, and where its stored layout begins in it: the dialog
// is wider than the layout, which is centred.
inline const QString DialogCaption = QStringLiteral("Einstellungen Meisterschaft");
inline constexpr int DialogWidth = 360;
inline constexpr int DialogLayoutLeft = (DialogWidth - 234) / 2;
