#pragma once

// How the program gets onto a display: which Qt platform it asks for, and
// what the user reads when no display can be used. Both run before the
// application object exists.
namespace DisplayStart {

// Chooses the platform when the user has not (QT_QPA_PLATFORM unset). On a
// Wayland desktop whose compositor draws no title bars for its clients, Qt
// would draw its own, which always offers maximise; there the program asks
// for the desktop's X server first (XWayland), whose window manager draws the
// desktop's own title bar and honours a fixed size. Where the X server does
// not answer within a few seconds, the program stays on Wayland.
void ChoosePlatform();

// While one lives, Qt's own failure to start any platform (a fatal message,
// which would abort with a core dump) becomes one line on stderr naming what
// is missing and what to do, and exit status 1. The platform messages Qt
// logs on the way are held back; when start-up succeeds they are passed on.
class TFailureLine {
public:
    TFailureLine();
    ~TFailureLine();
    TFailureLine(const TFailureLine&) = delete;
    TFailureLine& operator=(const TFailureLine&) = delete;
};

// Whether taking the application object down can hang for good on this
// display: Qt's Wayland client can deadlock as it disconnects, when one of its
// two event threads quits while a read it was handed is still pending and the
// other waits for that read (Qt 6.4 and 6.8.2 alike). Asked while the
// application object exists.
bool TeardownMayHang();

} // namespace DisplayStart
