#pragma once

// Windows of the real program seen from outside through the Windows API, as
// a user's desktop sees them, for the tests that Wine runs.
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTest>

#include <windows.h>

#include <string>

// The program file: TESSARO_PROGRAM when set (the installer test runs the
// installed one), else the one in the build's program folder.
inline QString programFile() {
    const QString chosen = qEnvironmentVariable("TESSARO_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(TESSARO_PROGRAM_FOLDER "/learn-tessaro.exe") : chosen;
}

// Starts the program with only the system's own folders on the search path:
// it must find every library it needs beside itself, as on a user's machine.
inline void launchProgram(QProcess& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QStringLiteral("C:\\windows\\system32;C:\\windows"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(programFile(), {});
}

struct TWindowSearch {
    std::wstring caption;
    DWORD process;
    HWND found;
};

// The visible top-level window of process captioned exactly caption, waiting
// for it up to timeoutMs; nullptr when none appeared.
inline HWND findTopLevel(const QString& caption, qint64 process, int timeoutMs) {
    TWindowSearch search{caption.toStdWString(), DWORD(process), nullptr};
    const QDeadlineTimer deadline(timeoutMs);
    do {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<TWindowSearch*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t text[256] = {};
                GetWindowTextW(window, text, 256);
                if (owner == s.process && IsWindowVisible(window) && s.caption == text) {
                    s.found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return nullptr;
}

inline QSize clientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return QSize(r.right - r.left, r.bottom - r.top);
}

inline QPoint clientOrigin(HWND window) {
    POINT p{0, 0};
    ClientToScreen(window, &p);
    return QPoint(p.x, p.y);
}

// What the screen shows of window's client area.
inline QImage grabClient(HWND window) {
    const QPoint at = clientOrigin(window);
    const QSize size = clientSize(window);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A left click at a point of the screen, through the system's input queue as
// a mouse gives it.
inline void clickScreen(const QPoint& at) {
    SetCursorPos(at.x(), at.y());
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

// A left click at (x, y) of window's client area.
inline void clickClient(HWND window, int x, int y) {
    clickScreen(clientOrigin(window) + QPoint(x, y));
}
