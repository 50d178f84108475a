#pragma once

#include "desktopsession.h"

#include <QByteArray>
#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QVariantList>

// GNOME's own compositor and shell of the test's own: gnome-shell headless
// on Wayland with its XWayland, on a session bus of its own, with a home
// whose settings keep the welcome banner away and turn on the shell's
// "unsafe mode" through a small extension, so that the test can read
// the windows as the shell sees them (Eval), take screenshots and give
// input as a remote desktop client does. Beside it, as a GNOME session
// starts it with XWayland, gnome-settings-daemon's XSETTINGS manager, which
// hands GNOME's settings (the GTK theme, high contrast) to GTK in X clients.
class TGnomeShell {
public:
    // A top-level window as the shell sees it.
    struct Window {
        QString title;
        bool x11 = false;       // a client of XWayland, not of Wayland
        bool decorated = false; // the title bar is the shell's own
        bool canMaximize = false;
        bool focused = false;
        int maximized = 0;   // directions the shell has maximised it in
        QRect frame, client; // the frame with its title bar, and within it the client area
    };

    TGnomeShell();
    ~TGnomeShell();
    TGnomeShell(const TGnomeShell&) = delete;
    TGnomeShell& operator=(const TGnomeShell&) = delete;

    bool ready() const;

    // What ready() lacks, in words: a shell that runs but refuses Eval
    // logs nothing about it, so the extension's state and error say why.
    QString whyNotReady() const;

    // Whether the shell's XWayland answers an X client.
    bool xServerAnswers() const;

    QString log() const { return m_session.log(); }

    // A program in this desktop session, as the session starts it: it sees
    // the Wayland socket, the X display with its authority, and picks the
    // platform itself, and is on the session's bus with its settings.
    QProcessEnvironment clientEnvironment() const;

    // Sets a GNOME setting as the shell's own switches do, with gsettings
    // in the session; false when gsettings refused.
    bool setSetting(const QString& schema, const QString& key, const QString& value) const;

    // What a JavaScript expression evaluates to in the shell; undefined when
    // the shell does not answer or the expression throws.
    QJsonValue eval(const QString& script) const;

    // The top-level windows of process pid, as the shell sees them.
    QList<Window> windows(qint64 pid) const;

    // The window of process pid titled title, waiting up to timeoutMs for
    // it; an empty title when there is none.
    Window window(const QString& title, qint64 pid, int timeoutMs = 0) const;

    // The whole screen, title bars included.
    QImage screenshot() const;

    // Left clicks at screen position at (count of them make a double click).
    void click(const QPoint& at, int count = 1) const;

    // Presses the keys (X keysyms) together, then lets them go.
    void keys(const QList<uint>& keysyms) const;

private:
    void makeHome();

    // gsd-xsettings on the shell's XWayland, as the session starts it once
    // X is up; false when it did not take its bus name.
    bool startXSettings();

    // Writes text to path in the session's home.
    void write(const QString& path, const QByteArray& text) const;

    // Input goes in through a remote desktop session of the shell's own
    // mutter, as from a real seat: the compositor sees it, not only the
    // program.
    void startRemoteDesktop();

    void remote(const QString& method, const QVariantList& arguments) const;

    // Relative steps until the shell reports the pointer at the spot.
    void moveTo(const QPoint& at) const;

    TDesktopSession m_session;
    QProcessEnvironment m_environment; // the session's, as its bus hands it on
    QProcess m_xsettings;
    QString m_socket;
    QString m_xDisplay;
    QString m_xAuthority;
    QString m_remoteDesktop;
};
