#pragma once

#include "desktopsession.h"

#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QWindow>

// KDE's compositor of the test's own: kwin_wayland on a session bus of its
// own, with a private runtime directory, home and socket, its output a window
// on the test's X server. That window takes xdotool input, which KWin hands
// on as a seat's pointer, and shows what KWin draws, so a grab of it is a
// screenshot (KWin's own screenshot call needs OpenGL compositing, which a
// virtual X server does not offer). What KWin knows of the windows the test
// reads through scripts loaded over the bus, which print it into KWin's log.
class TKWin {
public:
    // A top-level window as KWin sees it.
    struct Window {
        QString caption;
        QRect frame, client; // the frame with KWin's title bar, and within it the client area
        bool decorated = false;
        bool resizeable = false;
        bool maximizable = false;
        bool active = false;
        bool transient = false; // belongs to another window of its program
        int stacking = -1;      // its place in KWin's stacking order, higher above
    };

    TKWin();

    bool ready() const { return m_session.serverRunning() && m_output != 0; }

    QString log() const { return m_session.log(); }

    // The session's bus, which its programs share.
    const QDBusConnection* bus() const { return m_session.bus(); }

    // A program in this Plasma session, as the session starts it: a native
    // Wayland client that sees the session bus and no X display.
    QProcessEnvironment clientEnvironment() const;

    // The top-level windows of process pid, as KWin sees them.
    QList<Window> windows(qint64 pid) const;

    // The window of process pid captioned caption, waiting up to timeoutMs
    // for it; an empty caption when there is none.
    Window window(const QString& caption, qint64 pid, int timeoutMs = 0) const;

    // The whole output, title bars included.
    QImage screenshot() const;

    // A left click at output position at; false when KWin's pointer did
    // not get there, so the click went elsewhere or nowhere.
    bool click(const QPoint& at) const;

    // Where KWin has its pointer.
    QPoint pointer() const;

private:
    // What the body of JavaScript code returns, as JSON; undefined when KWin
    // did not run it. The script prints it behind a mark of its own.
    QJsonValue script(const QString& code) const;

    // The dynamic loader, the same for every program here as for this one.
    static QString dynamicLoader();

    TDesktopSession m_session;
    QString m_socket;
    WId m_output = 0;
    mutable int m_scripts = 0;
};
