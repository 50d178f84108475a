#pragma once

#include "mainwin.h"
#include "winsettings.h"

#include <memory>

// The program's two windows as it makes them, inside a TProgramStart: the
// main window, then the hidden settings dialog that WinSettings points to;
// closed in reverse. Neither is shown yet.
class TProgramWindows {
public:
    TProgramWindows()
        : m_window(std::make_unique<TMainWin>()), m_settings(std::make_unique<TWinSettings>()) {
        WinSettings = m_settings.get();
    }
    ~TProgramWindows() {
        WinSettings = nullptr;
        m_settings.reset();
        m_window.reset();
    }
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    TMainWin* window() const { return m_window.get(); }
    TWinSettings* settings() const { return m_settings.get(); }

private:
    std::unique_ptr<TMainWin> m_window;
    std::unique_ptr<TWinSettings> m_settings;
};
