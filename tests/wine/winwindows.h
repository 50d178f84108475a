#pragma once

// Windows of the real program seen from outside through the Windows API, as
// a user's desktop sees them, for the tests that Wine runs.
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>

#include <windows.h>

// The program file: TESSARO_PROGRAM when set (the installer test runs the
// installed one), else the one in the build's program folder.
QString programFile();

// Starts the program with only the system's own folders on the search path:
// it must find every library it needs beside itself, as on a user's machine.
void launchProgram(QProcess& program);

// The visible top-level window of process captioned exactly caption, waiting
// for it up to timeoutMs; nullptr when none appeared.
HWND findTopLevel(const QString& caption, qint64 process, int timeoutMs);

// The size of window's client area, and where on the screen it begins.
QSize clientSize(HWND window);
QPoint clientOrigin(HWND window);

// What the screen shows of window's client area.
QImage grabClient(HWND window);

// A left click at a point of the screen, through the system's input queue as
// a mouse gives it.
void clickScreen(const QPoint& at);

// A left click at (x, y) of window's client area.
void clickClient(HWND window, int x, int y);
