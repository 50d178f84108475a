#include "weston.h"

#include "xtools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <unistd.h>

TWeston::TWeston(Backend backend) : m_backend(backend) {
    m_environment = m_session.environment();
    m_environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_socket = QStringLiteral("tessaro-%1").arg(getpid());
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    QProcessEnvironment compositor = m_environment;
    compositor.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (backend == Headless)
        compositor.remove(QStringLiteral("DISPLAY"));
    // No animations, so a screenshot shows windows as they are drawn.
    QFile config(m_session.filePath(QStringLiteral("weston.ini")));
    if (config.open(QIODevice::WriteOnly))
        config.write("[shell]\nanimation=none\nstartup-animation=none\n"
                     "close-animation=none\nfocus-animation=none\n");
    config.close();
    // The pixman renderer: the headless backend draws nothing without it.
    // Its log goes to its standard error, and so to the session's log.
    m_session.startServer(QStringLiteral("weston"),
                          {backend == Headless ? QStringLiteral("--backend=headless-backend.so")
                                               : QStringLiteral("--backend=x11-backend.so"),
                           "--use-pixman", "--debug", "--idle-time=0",
                           QStringLiteral("--width=%1").arg(Width),
                           QStringLiteral("--height=%1").arg(Height), "--socket=" + m_socket,
                           "--config=" + config.fileName()},
                          compositor);
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && m_session.serverRunning() &&
           !sceneGraph().contains(u"Output 0"))
        QThread::msleep(50);
    if (backend == X11 && m_session.serverRunning())
        // It sets neither WM_NAME nor its pid on the window; the tests
        // run one at a time, so its class finds it.
        m_output = tool(QStringLiteral("xdotool"),
                        {"search", "--sync", "--onlyvisible", "--class", "^Weston Compositor$"})
                       .section(u'\n', 0, 0)
                       .toULongLong();
}

bool TWeston::ready() {
    return m_session.serverRunning() && (m_backend == Headless || m_output != 0);
}

QProcessEnvironment TWeston::clientEnvironment() const {
    QProcessEnvironment environment = m_environment;
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return environment;
}

QList<TWeston::View> TWeston::views(qint64 pid) const {
    static const QRegularExpression view(
        QStringLiteral(R"(role xdg_toplevel, PID (\d+),[^\n]*top-level window '([^\n]*)' of )"
                       R"([^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    QList<View> views;
    for (const QRegularExpressionMatch& m : view.globalMatch(sceneGraph())) {
        if (m.captured(1).toLongLong() != pid)
            continue;
        const QPoint topLeft(m.captured(3).toInt(), m.captured(4).toInt());
        const QPoint end(m.captured(5).toInt(), m.captured(6).toInt());
        views.append({m.captured(2), pid,
                      QRect(topLeft, QSize(end.x(), end.y()) - QSize(topLeft.x(), topLeft.y()))});
    }
    return views;
}

QRect TWeston::window(const QString& caption, qint64 pid, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    do {
        for (const View& v : views(pid))
            if (v.caption == caption)
                return v.surface;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return {};
}

QImage TWeston::screenshot() const {
    QDir shots(m_session.filePath(QStringLiteral("shots")));
    shots.mkpath(QStringLiteral("."));
    QProcess shooter;
    shooter.setProcessEnvironment(m_environment);
    shooter.setWorkingDirectory(shots.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // The shot is taken at the output's next repaint; on the X11 backend
    // a still screen has none, so the pointer moves a little to cause one.
    const QDeadlineTimer deadline(10000);
    while (m_backend == X11 && !deadline.hasExpired() && !shooter.waitForFinished(100))
        tool(QStringLiteral("xdotool"),
             {"mousemove_relative", "--", "1", "0", "mousemove_relative", "--", "-1", "0"});
    if (!shooter.waitForFinished(10000))
        shooter.kill();
    QImage shot;
    for (const QString& name : shots.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        shot.load(shots.filePath(name));
        shots.remove(name);
    }
    return shot.convertToFormat(QImage::Format_RGB32);
}

void TWeston::click(const QPoint& at) const {
    // weston's X11 output moves its own pointer by the X pointer's steps,
    // not to where the X pointer is; when that was inside the output as
    // weston started, the two stay apart by an offset and a click lands
    // elsewhere (the panel's terminal launcher, once). Pushed into two
    // opposite corners first, both end up clamped to the same spot.
    const QString output = QString::number(m_output);
    tool(QStringLiteral("xdotool"),
         {"mousemove", "--window", output, "0", "0", "mousemove", "--window", output,
          QString::number(Width - 1), QString::number(Height - 1), "mousemove", "--window", output,
          QString::number(at.x()), QString::number(at.y())});
    // The press on its own after that: weston's X11 output loses a press
    // that comes with the motion that brings the pointer in.
    QThread::msleep(100);
    clickAt(m_output, at.x(), at.y());
    // Apart, so no two clicks make a double click; the pointer then out of
    // the way, since screenshots show it.
    QThread::msleep(400);
    tool(QStringLiteral("xdotool"),
         {"mousemove", "--window", QString::number(m_output), "1020", "760"});
}

QString TWeston::debugTool(const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(QStringLiteral("weston-debug"), arguments);
    // It streams until closed: what the one-shot scopes print comes at once.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
