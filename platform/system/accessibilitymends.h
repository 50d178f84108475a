#pragma once

// Mends for what Qt's bridge to the Linux screen readers (AT-SPI) gets
// wrong, each to go once the program needs a Qt that does it right:
// - Qt 6.4 sends a name or description change with the object where the new
//   text belongs, so Orca has nothing to say ("bad content sent to speak()");
//   the mend sends the change itself, with the text. Qt 6.8.2 is right, and
//   there it is not installed.
// The text queries of the number fields (TEditAccessible) are the other mend,
// needed on 6.4 and 6.8 alike.
// Windows screen readers hear Qt's UI Automation bridge, which needs none
// (accessibilitymends_win.cpp).
void InstallAccessibilityMends();

// Before the application object: keeps Qt's Linux bridge from starting a
// session bus of its own where there is none (nothing elsewhere).
void PrepareAccessibilityBus();
