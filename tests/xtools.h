#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWindow>

// Helpers for tests that look at the real program from outside, through the
// X tools (xdotool, xwininfo, xprop).

// The program as built, and the caption of its main window.
inline const QString TrainerProgram = QStringLiteral(TESSARO_BINARY_DIR "/app/learn-tessaro");
inline const QString MainCaption = QStringLiteral("Gedächtnistraining - Tessaro");

// The middle of "Schliessen" (92, 264, 81 x 25) in the main window's client
// area, at scale 1.
inline constexpr int SchliessenX = 132;
inline constexpr int SchliessenY = 276;

// Runs one of the tools and returns what it printed, or nothing on a timeout.
inline QString tool(const QString& name, const QStringList& arguments, int timeoutMs = 10000) {
    QProcess process;
    process.start(name, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first capture of pattern in text as a number, or -1.
inline int number(const QString& text, const QString& pattern) {
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The first visible window captioned exactly caption, of process pid when it
// is not 0, waiting for it up to timeoutMs; 0 when none appeared.
inline WId findWindow(const QString& caption, qint64 pid, int timeoutMs) {
    QStringList arguments = {"search", "--sync", "--onlyvisible"};
    if (pid != 0)
        arguments << "--pid" << QString::number(pid);
    arguments << "--name" << QStringLiteral("^%1$").arg(caption);
    return tool(QStringLiteral("xdotool"), arguments, timeoutMs).section(u'\n', 0, 0).toULongLong();
}

// A button click at (x, y) of window's client area.
inline void clickAt(WId window, int x, int y, int button = 1) {
    tool(QStringLiteral("xdotool"),
         {"mousemove", "--window", QString::number(window), QString::number(x), QString::number(y),
          "click", QString::number(button)});
}

// What the screen shows of window (all of it when area is empty), in device
// pixels as 32-bit pixels.
inline QImage grabWindow(WId window, const QRect& area = {}) {
    const QRect r = area.isEmpty() ? QRect(0, 0, -1, -1) : area;
    return QGuiApplication::primaryScreen()
        ->grabWindow(window, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
