/*
 * Runs a headless GNOME Shell on a private session bus and lets tests look at it and operate it.
 * The constructor goes step by step: home folder, bus, shell, X display, gsd-xsettings, remote
 * desktop session; a step that fails leaves the later ones undone, which ready() and whyNotReady()
 * read from the state left behind. Window data comes from JavaScript run in the shell through
 * eval, pictures from its screenshot service, and input goes through the remote desktop session.
 * The calls block until the shell answers or a timeout passes, so a test's steps happen in order.
 */
#include "gnomeshell.h"

#include "xtools.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <unistd.h>

// Returns early where a step fails, without an exception, so a caller has to ask ready() before
// using the object.
TGnomeShell::TGnomeShell() {
    // Must come first: the shell reads its extensions and settings from this home as it starts.
    makeHome();
    QProcessEnvironment environment = m_session.environment();
    // Displays inherited from the desktop the tests are started on would draw clients there
    // instead of into this shell.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(variable));
    // With the keyfile backend the shell reads the file makeHome writes, and setSetting's
    // gsettings process changes the same store.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    // What the session's bus hands on to the services it starts, as a GNOME
    // login sets it; the X display follows once XWayland is up.
    m_socket = QStringLiteral("tessaro-gnome-%1").arg(getpid());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    if (!m_session.startBus(environment))
        return;
    m_environment = environment;
    // gnome-shell gives up without a system bus; the session bus serves.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_session.busAddress());
    // The shell creates this socket itself, under the name given on its command line; only its
    // clients need the variable.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!m_session.startServer(QStringLiteral("gnome-shell"),
                               {"--headless", "--wayland", "--virtual-monitor", "1280x1024",
                                "--wayland-display", m_socket},
                               environment))
        return;
    const QDeadlineTimer deadline(60000);
    // eval gives Undefined while the shell does not answer yet. That differs from true, so the
    // loop goes on until the shell says start-up is over, its process ends or the minute is up.
    while (!deadline.hasExpired() && m_session.serverRunning() &&
           eval(QStringLiteral("Main.layoutManager._startingUp === false")) != true)
        QThread::msleep(200);
    // The shell opens on its overview, which covers the windows.
    eval(QStringLiteral("Main.overview.hide()"));
    // Compared with false for the same reason: a missing answer must not pass for a hidden
    // overview. Both loops share one deadline, so together they take about a minute at most.
    while (!deadline.hasExpired() && m_session.serverRunning() &&
           eval(QStringLiteral("Main.overview.visible || Main.overview.animationInProgress")) !=
               false)
        QThread::msleep(100);
    // Read from the shell's own process, which knows the display number XWayland got. A failed
    // eval turns into an empty string here, and that ends the start.
    m_xDisplay = eval(QStringLiteral("imports.gi.GLib.getenv('DISPLAY')")).toString();
    m_xAuthority = eval(QStringLiteral("imports.gi.GLib.getenv('XAUTHORITY')")).toString();
    if (m_xDisplay.isEmpty() || !startXSettings())
        return;
    startRemoteDesktop();
}

TGnomeShell::~TGnomeShell() {
    // Before the shell, whose X server it serves.
    if (m_xsettings.state() != QProcess::NotRunning)
        endServers({&m_xsettings});
}

// True once gsd-xsettings holds its bus name; false if it does not start, ends early or takes
// longer than 20 seconds. Needs m_xDisplay and m_xAuthority, and adds them to m_environment for
// the clients started later.
bool TGnomeShell::startXSettings() {
    m_environment.insert(QStringLiteral("DISPLAY"), m_xDisplay);
    m_environment.insert(QStringLiteral("XAUTHORITY"), m_xAuthority);
    // Qt can send this map as a D-Bus argument only once its type is registered, so this comes
    // before the call is filled.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    update << QVariant::fromValue(QMap<QString, QString>{
        {QStringLiteral("DISPLAY"), m_xDisplay}, {QStringLiteral("XAUTHORITY"), m_xAuthority}});
    // From here on, services the bus starts on demand find the X display as well.
    m_session.bus()->call(update, QDBus::Block, 10000);
    QProcessEnvironment environment = m_environment;
    // Added to a local copy, so the programs under test do not inherit it.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_session.busAddress());
    m_xsettings.setProcessEnvironment(environment);
    m_xsettings.setProcessChannelMode(QProcess::MergedChannels);
    m_xsettings.setStandardOutputFile(m_session.filePath(QStringLiteral("xsettings.log")));
    m_xsettings.start(QStringLiteral("/usr/libexec/gsd-xsettings"), {});
    if (!m_xsettings.waitForStarted())
        return false;
    const QDeadlineTimer deadline(20000);
    // Checking the process as well saves the full wait when it has already ended.
    while (!deadline.hasExpired() && m_xsettings.state() == QProcess::Running) {
        if (m_session.bus()->interface()->isServiceRegistered(
                QStringLiteral("org.gnome.SettingsDaemon.XSettings")))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// The two processes are looked at anew on each call, so this turns false if one of them dies
// later; the display and the remote desktop path stay as the constructor left them.
bool TGnomeShell::ready() const {
    return m_session.serverRunning() && !m_xDisplay.isEmpty() &&
           m_xsettings.state() == QProcess::Running && !m_remoteDesktop.isEmpty();
}

// Checks in the order of the start, so the text names the earliest step that failed rather than
// its consequences. Empty when no step did.
QString TGnomeShell::whyNotReady() const {
    if (!m_session.serverRunning())
        return QStringLiteral("gnome-shell is not running");
    // The smallest possible script: a working shell sends back the text 1, which eval turns into
    // the number 1.
    if (eval(QStringLiteral("1")) != 1) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.gnome.Shell.Extensions"), QStringLiteral("GetExtensionInfo"));
        call << QStringLiteral("unsafe@tessaro.test");
        const QDBusMessage reply = m_session.bus()->call(call, QDBus::Block, 10000);
        const QVariantMap info = reply.arguments().isEmpty()
                                     ? QVariantMap()
                                     : qdbus_cast<QVariantMap>(reply.arguments().at(0));
        // The shell's states: 1 enabled, 3 error, 4 out of date.
        return QStringLiteral("the shell refuses Eval; its unsafe mode extension has"
                              " state %1, error \"%2\"")
            .arg(info.value(QStringLiteral("state")).toInt())
            .arg(info.value(QStringLiteral("error")).toString());
    }
    if (m_xDisplay.isEmpty())
        return QStringLiteral("the shell names no X display");
    if (m_xsettings.state() != QProcess::Running)
        return QStringLiteral("gsd-xsettings did not start or took no bus name");
    return m_remoteDesktop.isEmpty() ? QStringLiteral("no remote desktop session") : QString();
}

// Starts a real X client, since a display name alone does not show that a server listens. A client
// that cannot start, fails or takes over 15 seconds counts as no answer.
bool TGnomeShell::xServerAnswers() const {
    QProcess probe;
    probe.setProcessEnvironment(clientEnvironment());
    probe.start(QStringLiteral("xdpyinfo"), {});
    const bool answered = probe.waitForFinished(15000) && probe.exitCode() == 0;
    // After a timeout the client still runs, and a QProcess should not be destroyed before its
    // process has ended.
    if (probe.state() != QProcess::NotRunning) {
        probe.kill();
        probe.waitForFinished();
    }
    return answered;
}

// Without these overrides Qt and GTK choose platform and theme from the session itself, as they do
// for a user.
QProcessEnvironment TGnomeShell::clientEnvironment() const {
    QProcessEnvironment environment = m_environment;
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    environment.remove(QStringLiteral("GTK_THEME"));
    return environment;
}

// value is in GVariant text form, so a string carries its own quotes, as in 'prefer-dark', while a
// boolean is a bare true or false. Success means the setting was stored, not that windows have
// already changed.
bool TGnomeShell::setSetting(const QString& schema, const QString& key,
                             const QString& value) const {
    QProcess gsettings;
    gsettings.setProcessEnvironment(m_environment);
    gsettings.start(QStringLiteral("gsettings"), {"set", schema, key, value});
    return gsettings.waitForFinished(10000) && gsettings.exitStatus() == QProcess::NormalExit &&
           gsettings.exitCode() == 0;
}

// Works only while the extension from makeHome keeps the shell in unsafe mode. Undefined means
// that the shell could not be asked or the script failed; Null means that it ran but returned
// nothing.
QJsonValue TGnomeShell::eval(const QString& script) const {
    if (!m_session.bus())
        return QJsonValue::Undefined;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
        QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"));
    call << script;
    const QDBusMessage reply = m_session.bus()->call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2 ||
        !reply.arguments().at(0).toBool())
        return QJsonValue::Undefined;
    const QString result = reply.arguments().at(1).toString();
    if (result.isEmpty())
        return QJsonValue::Null;
    // The brackets make any result a valid document, since older Qt parsers accept only an array
    // or object at the top: true becomes [true], and its first element is the answer.
    return QJsonDocument::fromJson("[" + result.toUtf8() + "]").array().at(0);
}

// The process id keeps out windows of other programs with the same title. A failed eval gives an
// empty list, just like a program that has no window yet.
QList<TGnomeShell::Window> TGnomeShell::windows(qint64 pid) const {
    const QJsonArray list =
        eval(QStringLiteral(
                 "global.get_window_actors().map(a => a.meta_window)"
                 ".filter(w => w.get_pid() == %1).map(w => {"
                 " const f = w.get_frame_rect(); const c = w.frame_rect_to_client_rect(f);"
                 " return {title: w.get_title(), x11: w.get_client_type() == 1,"
                 " decorated: w.decorated, canMaximize: w.can_maximize(),"
                 " focused: w.has_focus(), maximized: w.get_maximized(),"
                 " frame: [f.x, f.y, f.width, f.height], client: [c.x, c.y, c.width, c.height]};"
                 "})")
                 .arg(pid))
            .toArray();
    QList<Window> windows;
    const auto rect = [](const QJsonValue& value) {
        const QJsonArray r = value.toArray();
        return QRect(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
    };
    for (const QJsonValue& value : list) {
        const QJsonObject w = value.toObject();
        // The values are matched by position, so their order has to follow the fields of Window.
        windows.append({w.value(u"title").toString(), w.value(u"x11").toBool(),
                        w.value(u"decorated").toBool(), w.value(u"canMaximize").toBool(),
                        w.value(u"focused").toBool(), w.value(u"maximized").toInt(),
                        rect(w.value(u"frame")), rect(w.value(u"client"))});
    }
    return windows;
}

// The first function asks the shell afresh whenever it is called, so a window that appears during
// the wait can be found.
TGnomeShell::Window TGnomeShell::window(const QString& title, qint64 pid, int timeoutMs) const {
    return waitForWindow<Window>([&] { return windows(pid); },
                                 [](const Window& w) { return w.title; }, title, timeoutMs);
}

QImage TGnomeShell::screenshot() const {
    const QString file = m_session.filePath(QStringLiteral("shot.png"));
    // Without this, a failed call would leave the previous picture to be read as the new one; now
    // it gives a null image.
    QFile::remove(file);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("/org/gnome/Shell/Screenshot"),
        QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("Screenshot"));
    // No pointer and no flash in the picture, as either would change the colours measured.
    call << false << false << file;
    m_session.bus()->call(call, QDBus::Block, 10000);
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// With count 2 the button goes down and up twice, with a 40 ms pause between, which makes a double
// click. The closing pause gives the program time to react.
void TGnomeShell::click(const QPoint& at, int count) const {
    // Always a motion into the spot: a window that appeared under a
    // still pointer has not seen it enter yet.
    moveTo(at + QPoint(3, 3));
    QThread::msleep(50);
    moveTo(at);
    for (int i = 0; i < count; ++i) {
        remote(QStringLiteral("NotifyPointerButton"), {0x110, true});
        remote(QStringLiteral("NotifyPointerButton"), {0x110, false});
        QThread::msleep(40);
    }
    QThread::msleep(300);
}

// Presses in the given order and releases in reverse, so a modifier named first is held around the
// rest: Super down, Up down, Up up, Super up.
void TGnomeShell::keys(const QList<uint>& keysyms) const {
    for (uint keysym : keysyms)
        remote(QStringLiteral("NotifyKeyboardKeysym"), {keysym, true});
    for (auto k = keysyms.rbegin(); k != keysyms.rend(); ++k)
        remote(QStringLiteral("NotifyKeyboardKeysym"), {*k, false});
    QThread::msleep(300);
}

// Prepares the extension that unlocks eval and the settings that enable it. The folders are made
// first, because write creates files but no folders.
void TGnomeShell::makeHome() {
    QDir home(m_session.home());
    const QString extension =
        QStringLiteral(".local/share/gnome-shell/extensions/unsafe@tessaro.test");
    home.mkpath(extension);
    home.mkpath(QStringLiteral(".config/glib-2.0/settings"));
    // The shell leaves an extension out of date unless its metadata names
    // the shell's own major version, and from GNOME 45 on loads only ES
    // modules; so it gets its version and the form it loads.
    const int version =
        number(tool(QStringLiteral("gnome-shell"), {"--version"}), R"(GNOME Shell (\d+))");
    write(extension + QStringLiteral("/metadata.json"),
          QStringLiteral(R"({"uuid": "unsafe@tessaro.test", "name": "Unsafe mode for tests",)"
                         R"( "description": "Lets the tests read the shell",)"
                         R"( "shell-version": ["%1"]})")
              .arg(version)
              .toUtf8());
    write(extension + QStringLiteral("/extension.js"),
          version >= 45 ? "import {Extension} from"
                          " 'resource:///org/gnome/shell/extensions/extension.js';\n"
                          "export default class extends Extension {\n"
                          "    enable() { global.context.unsafe_mode = true; }\n"
                          "    disable() { global.context.unsafe_mode = false; }\n"
                          "}\n"
                        : "function init() {}\n"
                          "function enable() { global.context.unsafe_mode = true; }\n"
                          "function disable() { global.context.unsafe_mode = false; }\n");
    // The high version number keeps the welcome dialog, which would cover the windows, from
    // opening.
    write(QStringLiteral(".config/glib-2.0/settings/keyfile"),
          "[org/gnome/shell]\n"
          "welcome-dialog-last-shown-version='999'\n"
          "enabled-extensions=['unsafe@tessaro.test']\n"
          "disable-user-extensions=false\n");
}

void TGnomeShell::write(const QString& path, const QByteArray& text) const {
    QFile file(QDir(m_session.home()).filePath(path));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// Relies on a running shell and its bus. The path has to be stored before Start is sent, because
// remote addresses its calls to it.
void TGnomeShell::startRemoteDesktop() {
    QDBusMessage create = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
        QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
        QStringLiteral("org.gnome.Mutter.RemoteDesktop"), QStringLiteral("CreateSession"));
    const QDBusMessage reply = m_session.bus()->call(create, QDBus::Block, 10000);
    if (reply.arguments().isEmpty())
        return;
    // A reply without an object path leaves this empty, and ready() then stays false.
    m_remoteDesktop = reply.arguments().at(0).value<QDBusObjectPath>().path();
    // Mutter takes input events only from a session that has been started.
    remote(QStringLiteral("Start"), {});
}

// Waits for each reply, so events reach the shell in the order they are sent. D-Bus checks
// argument types, so callers must pass exactly the types the method declares.
void TGnomeShell::remote(const QString& method, const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.RemoteDesktop"), m_remoteDesktop,
        QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), method);
    call.setArguments(arguments);
    m_session.bus()->call(call, QDBus::Block, 10000);
}

// Moves by differences and measures again, since pointer acceleration can make a motion land
// elsewhere. From (100, 100) to (307, 256) it sends (207, 156); if the pointer stops at (300,
// 250), the next round sends (7, 6). After ten rounds it returns wherever the pointer is.
void TGnomeShell::moveTo(const QPoint& at) const {
    for (int step = 0; step < 10; ++step) {
        const QJsonArray pointer = eval(QStringLiteral("global.get_pointer()")).toArray();
        const QPoint now(pointer.at(0).toInt(), pointer.at(1).toInt());
        if (now == at)
            return;
        // The method takes doubles, and integers would not match its signature.
        remote(QStringLiteral("NotifyPointerMotionRelative"),
               {double(at.x() - now.x()), double(at.y() - now.y())});
        QThread::msleep(30);
    }
}
