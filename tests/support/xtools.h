#pragma once

#include "cardstore.h"
#include "pixelchecks.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWindow>

#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

// Helpers for tests that look at the real program from outside, through the
// X tools (xdotool, xwininfo, xprop).

// The program as built, and the caption of its main window.
inline const QString TrainerProgram = QStringLiteral(TESSARO_BINARY_DIR "/app/learn-tessaro");
inline const QString MainCaption = QStringLiteral("Gedächtnistraining - Tessaro");

// The middle of "Schliessen" (92, 264, 81 x 25) in the main window's client
// area, at scale 1.
inline constexpr int SchliessenX = 132;
inline constexpr int SchliessenY = 276;

// The settings dialog, and where its stored layout begins in it: the dialog
// is wider than the layout, which is centred.
inline const QString DialogCaption = QStringLiteral("Einstellungen Meisterschaft");
inline constexpr int DialogWidth = 360;
inline constexpr int DialogLayoutLeft = (DialogWidth - 234) / 2;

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
    // All conditions: xdotool's default matches a window that meets any one.
    QStringList arguments = {"search", "--onlyvisible", "--all"};
    if (pid != 0)
        arguments << "--pid" << QString::number(pid);
    arguments << "--name" << QStringLiteral("^%1$").arg(caption);
    // Asked again and again rather than with its --sync, which gives up at
    // an error from a window that goes away while it looks.
    const QDeadlineTimer deadline(timeoutMs);
    do {
        if (const WId found =
                tool(QStringLiteral("xdotool"), arguments, 5000).section(u'\n', 0, 0).toULongLong())
            return found;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return 0;
}

// Starts the program as built with its output passed through, and finds its
// main window by caption among the windows of that very process; 0 when
// none appeared.
inline WId startProgram(QProcess& program) {
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(TrainerProgram, {});
    if (!program.waitForStarted())
        return 0;
    return findWindow(MainCaption, program.processId(), 20000);
}

// Ends the program if it still runs.
inline void stopProgram(QProcess& program) {
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

// Starts the program as built as a desktop session starts it, in that
// session's environment, with its output passed through.
inline bool startInSession(QProcess& program, const QProcessEnvironment& environment) {
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(TrainerProgram, {});
    return program.waitForStarted();
}

// Ends the servers a test started, in that order: each is asked to, and made
// to after ten seconds.
inline void endServers(std::initializer_list<QProcess*> servers) {
    for (QProcess* server : servers) {
        server->terminate();
        if (!server->waitForFinished(10000)) {
            server->kill();
            server->waitForFinished();
        }
    }
}

// Starts a session bus of the test's own on bus, in environment; its
// address, or nothing when it did not start.
inline QString startSessionBus(QProcess& bus, const QProcessEnvironment& environment) {
    bus.setProcessEnvironment(environment);
    bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    if (!bus.waitForReadyRead(10000))
        return {};
    return QString::fromUtf8(bus.readLine()).trimmed();
}

// A spot on the main window, by its frame, near a corner that the dialog's
// frame leaves free: a click there is a click on the main window.
inline std::optional<QPoint> freeSpot(const QRect& main, const QRect& dialog) {
    for (const QPoint& spot :
         {main.bottomRight() - QPoint(20, 20), main.bottomLeft() + QPoint(20, -20),
          main.topRight() + QPoint(-80, 60), main.topLeft() + QPoint(20, 60)})
        if (!dialog.contains(spot))
            return spot;
    return std::nullopt;
}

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

// How many pixels of shot, a card drawn scale times its size, differ from
// picture: each picture pixel a scale x scale block, and where the mask is
// black the background (anything, when none is given).
inline int cardMismatches(const QImage& shot, const QImage& picture, int scale,
                          std::optional<QRgb> background) {
    const QImage& mask = Cards::GetMask();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb shown = shot.pixel(x, y);
            count += shown != expectedCardPixel(picture, mask, QPoint(x / scale, y / scale), false,
                                                background.value_or(shown));
        }
    return count;
}

// Of faces, the one shot resembles most, with its mismatches: 0 when the
// card shows it exactly.
inline std::pair<int, int> closestFace(const QImage& shot, const QList<int>& faces, int scale,
                                       std::optional<QRgb> background) {
    std::pair<int, int> closest{-1, std::numeric_limits<int>::max()};
    for (int face : faces) {
        const int mismatches = cardMismatches(shot, Cards::GetFace(face), scale, background);
        if (mismatches < closest.second)
            closest = {face, mismatches};
    }
    return closest;
}

// Which face the card whose top-left corner is at in shot shows exactly, or -1.
inline int shownFace(const QImage& shot, const QPoint& at) {
    QList<int> faces;
    for (int face = 0; face < Cards::FaceCount(); ++face)
        faces << face;
    const QRect card(at, QSize(Cards::CardWidth, Cards::CardHeight));
    const auto [face, mismatches] = closestFace(shot.copy(card), faces, 1, std::nullopt);
    return mismatches == 0 ? face : -1;
}
