/*
 * Runs command-line X tools and the program itself as child processes, and turns what the tools
 * print into window ids, numbers and addresses. tool() is the blocking base that findWindow() and
 * clickAt() go through, while startProgram() builds on findWindow(). The QProcess objects belong
 * to the caller, who ends them with stopProgram() or endServers().
 */
#include "xtools.h"

#include "programlayout.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>

QString tool(const QString& name, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(name, arguments);
    // This is also false when the tool could not be started, so a missing tool and a slow one both
    // give an empty string. The second wait lets the killed process go before QProcess is
    // destroyed.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int number(const QString& text, const QString& pattern) {
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    // The pattern needs a capture group of its own; a capture that is not a decimal number gives
    // 0, not -1.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

WId findWindow(const QString& caption, qint64 pid, int timeoutMs) {
    // All conditions: xdotool's default matches a window that meets any one.
    QStringList arguments = {"search", "--onlyvisible", "--all"};
    if (pid != 0)
        arguments << "--pid" << QString::number(pid);
    arguments << "--name" << QStringLiteral("^%1$").arg(caption);
    // Asked again and again rather than with its --sync, which gives up at
    // an error from a window that goes away while it looks.
    const QDeadlineTimer deadline(timeoutMs);
    do {
        // xdotool prints one id per line. No output converts to 0, which counts as not found, so
        // the loop goes on.
        if (const WId found =
                tool(QStringLiteral("xdotool"), arguments, 5000).section(u'\n', 0, 0).toULongLong())
            return found;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return 0;
}

WId startProgram(QProcess& program) {
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(TrainerProgram, {});
    if (!program.waitForStarted())
        return 0;
    // On 0 the program may still be running, so stopProgram() is needed then too.
    return findWindow(MainCaption, program.processId(), 20000);
}

void stopProgram(QProcess& program) {
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

bool startInSession(QProcess& program, const QProcessEnvironment& environment) {
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(TrainerProgram, {});
    return program.waitForStarted();
}

void endServers(std::initializer_list<QProcess*> servers) {
    for (QProcess* server : servers) {
        server->terminate();
        if (!server->waitForFinished(10000)) {
            server->kill();
            server->waitForFinished();
        }
    }
}

QString startSessionBus(QProcess& bus, const QProcessEnvironment& environment) {
    bus.setProcessEnvironment(environment);
    bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    if (!bus.waitForReadyRead(10000))
        return {};
    return QString::fromUtf8(bus.readLine()).trimmed();
}

std::optional<QPoint> freeSpot(const QRect& main, const QRect& dialog) {
    // With main at (0, 0) sized 400 × 300 and dialog at (200, 100) sized 300 × 300, (379, 279) is
    // covered, so (20, 279) is returned.
    for (const QPoint& spot :
         {main.bottomRight() - QPoint(20, 20), main.bottomLeft() + QPoint(20, -20),
          main.topRight() + QPoint(-80, 60), main.topLeft() + QPoint(20, 60)})
        if (!dialog.contains(spot))
            return spot;
    return std::nullopt;
}

void clickAt(WId window, int x, int y, int button) {
    tool(QStringLiteral("xdotool"),
         {"mousemove", "--window", QString::number(window), QString::number(x), QString::number(y),
          "click", QString::number(button)});
}

QImage grabWindow(WId window, const QRect& area) {
    // A width and height of -1 make grabWindow() take the whole window.
    const QRect r = area.isEmpty() ? QRect(0, 0, -1, -1) : area;
    return QGuiApplication::primaryScreen()
        ->grabWindow(window, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
