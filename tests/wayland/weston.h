#pragma once

#include "desktopsession.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWindow>

// A Wayland compositor of the test's own: weston with a private runtime
// directory and socket, started with its debugging interface, through which
// the test lists the windows with their client's pid and takes screenshots.
// On the headless backend it needs no X server at all; on the X11 backend its
// output is a window on the test's X server, which takes xdotool input.
class TWeston {
public:
    enum Backend { Headless, X11 };

    // A top-level window as weston shows it: the whole surface, with the
    // title bar Qt draws, in output coordinates.
    struct View {
        QString caption;
        qint64 pid = 0;
        QRect surface;
    };

    explicit TWeston(Backend backend);

    bool ready();

    // What weston logged, to tell why it did not start.
    QString log() const { return m_session.log(); }

    // For a program run as a Wayland client of this compositor, not of X.
    QProcessEnvironment clientEnvironment() const;

    QString sceneGraph() const { return debugTool({"scene-graph"}); }

    // The top-level windows of process pid, topmost first.
    QList<View> views(qint64 pid) const;

    // The window of process pid captioned caption, waiting up to timeoutMs
    // for it; an empty rectangle when there is none.
    QRect window(const QString& caption, qint64 pid, int timeoutMs) const;

    // The whole output as weston-screenshooter saves it.
    QImage screenshot() const;

    // A left click at output position at (X11 backend only).
    void click(const QPoint& at) const;

private:
    QString debugTool(const QStringList& arguments) const;

    // The output's size.
    static constexpr int Width = 1024;
    static constexpr int Height = 768;

    Backend m_backend;
    TDesktopSession m_session;
    QString m_socket;
    QProcessEnvironment m_environment;
    WId m_output = 0;
};
