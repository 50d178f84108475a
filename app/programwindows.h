#pragma once

#include "mainwin.h"
#include "winsettings.h"

#include <memory>

// The program's two windows as it makes them, inside a TProgramStart: the
// main window MainWin (the first window: closing it ends the program), then the
// hidden settings dialog that WinSettings points to; closed in reverse.
// Neither is shown yet.
class TProgramWindows {
public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    TMainWin* window() const { return m_mainWin.get(); }
    TWinSettings* settings() const { return m_settings.get(); }

private:
    std::unique_ptr<TMainWin> m_mainWin;
    std::unique_ptr<TWinSettings> m_settings;
};
