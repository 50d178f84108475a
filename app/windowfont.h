#pragma once

#include <QFont>

// The font the windows were laid out with, "MS Sans Serif" at 11 pixels, in
// its scalable form: "Microsoft Sans Serif", made as its TrueType successor
// with the same metrics, which every Windows has. The bitmap original comes
// in a few fixed sizes only and would not grow with a display scaled to 125
// or 150 per cent. Free systems lack both, so on Linux Liberation Sans
// (Debian package fonts-liberation2) stands in at the same pixel size: close
// in shape, a few pixels wider on a caption, and still within every control.
// Each system's choice is in windowfont_linux.cpp and windowfont_win.cpp.
// Needs the application object.
QFont WindowFont();
