#include "runningmark.h"

#include <windows.h>

// The installer and uninstaller look for this mutex by name before they touch
// a file. "Global\" makes it visible from every session, so that an
// installation for all users also sees a program another user runs. The
// handle is never closed: Windows drops the mutex when the process ends, also
// when it crashes.
void MarkProgramRunning() {
    CreateMutexW(nullptr, FALSE, L"Global\\TessaroRunning");
}
