/*
 * Looks for a program's window from outside its process, then reads and clicks it in screen
 * coordinates. Grabs and client clicks ask for the client origin afresh each time, so a window
 * moved between two calls is still met.
 */
#include "winwindows.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

#include <string>

namespace {

// Carries the search through EnumWindows' LPARAM, as a lambda turned into a plain callback cannot
// capture.
struct TWindowSearch {
    std::wstring caption;
    DWORD process;
    HWND found;
};

} // namespace

QString programFile() {
    const QString chosen = qEnvironmentVariable("TESSARO_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(TESSARO_PROGRAM_FOLDER "/learn-tessaro.exe") : chosen;
}

void launchProgram(QProcess& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QStringLiteral("C:\\windows\\system32;C:\\windows"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(programFile(), {});
}

HWND findTopLevel(const QString& caption, qint64 process, int timeoutMs) {
    TWindowSearch search{caption.toStdWString(), DWORD(process), nullptr};
    const QDeadlineTimer deadline(timeoutMs);
    // Looks once even when timeoutMs is 0, then about every 100 ms.
    do {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<TWindowSearch*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t text[256] = {};
                GetWindowTextW(window, text, 256);
                // The process test passes over another program's window with the same caption;
                // text holds 255 characters, so a longer caption never matches.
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

QSize clientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return QSize(r.right - r.left, r.bottom - r.top);
}

QPoint clientOrigin(HWND window) {
    POINT p{0, 0};
    ClientToScreen(window, &p);
    return QPoint(p.x, p.y);
}

QImage grabClient(HWND window) {
    const QPoint at = clientOrigin(window);
    const QSize size = clientSize(window);
    // Window 0 means the screen itself, so whatever covers the client area is grabbed too.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void clickScreen(const QPoint& at) {
    // The events below carry no position, so the cursor must be there first.
    SetCursorPos(at.x(), at.y());
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

void clickClient(HWND window, int x, int y) {
    // With the client origin at (100, 50), client point (307, 156) is clicked at (407, 206).
    clickScreen(clientOrigin(window) + QPoint(x, y));
}
