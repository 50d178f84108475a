#pragma once

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWindow>

#include <initializer_list>
#include <optional>

// Helpers for tests that look at the real program from outside, through the
// X tools (xdotool, xwininfo, xprop).

// Runs one of the tools and returns what it printed, or nothing on a timeout.
QString tool(const QString& name, const QStringList& arguments, int timeoutMs = 10000);

// The first capture of pattern in text as a number, or -1.
int number(const QString& text, const QString& pattern);

// The first visible window captioned exactly caption, of process pid when it
// is not 0, waiting for it up to timeoutMs; 0 when none appeared.
WId findWindow(const QString& caption, qint64 pid, int timeoutMs);

// Starts the program as built with its output passed through, and finds its
// main window by caption among the windows of that very process; 0 when
// none appeared.
WId startProgram(QProcess& program);

// Ends the program if it still runs.
void stopProgram(QProcess& program);

// Starts the program as built as a desktop session starts it, in that
// session's environment, with its output passed through.
bool startInSession(QProcess& program, const QProcessEnvironment& environment);

// Ends the servers a test started, in that order: each is asked to, and made
// to after ten seconds.
void endServers(std::initializer_list<QProcess*> servers);

// Starts a session bus of the test's own on bus, in environment; its
// address, or nothing when it did not start.
QString startSessionBus(QProcess& bus, const QProcessEnvironment& environment);

// A spot on the main window, by its frame, near a corner that the dialog's
// frame leaves free: a click there is a click on the main window.
std::optional<QPoint> freeSpot(const QRect& main, const QRect& dialog);

// The first window that windows() lists under caption, asked
// again every 100 ms for up to timeoutMs; a default window when none came;
// title gives a window's caption.
template <typename Window, typename List, typename Title>
Window waitForWindow(List windows, Title title, const QString& caption, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    do {
        for (const Window& w : windows())
            if (title(w) == caption)
                return w;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return {};
}

// A button click at (x, y) of window's client area.
void clickAt(WId window, int x, int y, int button = 1);

// What the screen shows of window (all of it when area is empty), in device
// pixels as 32-bit pixels.
QImage grabWindow(WId window, const QRect& area = {});
