#pragma once

#include <QFont>

// The font the windows were laid out with: "MS Sans Serif" at 11 pixels.
// Where a Windows lacks it, "Microsoft Sans Serif", its TrueType successor,
// takes its place. Free systems lack both, so Liberation Sans (Debian
// package fonts-liberation2) stands in at the same pixel size: close in
// shape, a few pixels wider on a caption, and still within every control.
// Unlike bitmap copies of the original it scales on high-resolution screens.
// Needs the application object.
QFont WindowFont();
