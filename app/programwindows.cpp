#include "programwindows.h"

// The main window is the dialog's transient parent, so the desktop keeps the
// dialog above it, also when the blocked main window is clicked. The dialog
// is still destroyed first (it leaves its parent's children then).
TProgramWindows::TProgramWindows()
    : m_mainWin(std::make_unique<TMainWin>()),
      m_settings(std::make_unique<TWinSettings>(m_mainWin.get())) {
    WinSettings = m_settings.get();
}

TProgramWindows::~TProgramWindows() {
    WinSettings = nullptr;
    m_settings.reset();
    m_mainWin.reset();
}
