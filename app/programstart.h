#pragma once

#include "application.h"

#include <memory>

// The program's start and end, in the one order the program, its tests and
// its benchmarks all keep. Start: the mark the installer looks for, the
// choice of display, the screen reader bus, the picture store before any
// window, then the application object with its title and the windows' font.
// End: the pictures (the windows drawing from them are gone by then), then
// the application object, watched where taking it down can hang.
class TProgramStart {
public:
    TProgramStart(int& argc, char** argv);
    ~TProgramStart();
    TProgramStart(const TProgramStart&) = delete;
    TProgramStart& operator=(const TProgramStart&) = delete;

    // Runs the event loop; the result is the process's exit status.
    int exec();
    // The exit status a hanging teardown ends the process with, for a caller
    // that runs its own loop (a test's main).
    void setResult(int result) { m_result = result; }

private:
    std::unique_ptr<TApplication> m_application;
    int m_result = 0;
};
