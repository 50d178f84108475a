/*
 * Runs KWin as a compositor inside a window of the test's X display and drives it from outside.
 * Questions to KWin go in as small JavaScript programs loaded over the session bus, and their
 * answers come back as printed lines in the server's log; the window list and the pointer position
 * both rest on that round trip. Screenshots and mouse input go through X instead, by way of the
 * output window whose id the constructor finds. The constructor therefore has to bring up the bus,
 * then the server, then find that window, and it returns early when the bus or the server does not
 * start.
 */
#include "kwin.h"

#include "xtools.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QRectF>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <link.h>
#include <unistd.h>

TKWin::TKWin() {
    QProcessEnvironment environment = m_session.environment();
    // KWin picks its own Qt platform; the test's would send it to X.
    for (const char* variable : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    // The bus comes before the server, since the wait below looks for KWin's name on it.
    if (!m_session.startBus(environment))
        return;
    // The scripts' print() reaches the log only with this category on.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("kwin_scripting.debug=true"));
    // The process id keeps test programs running side by side from claiming the same socket name.
    m_socket = QStringLiteral("tessaro-kwin-%1").arg(getpid());
    const QSize size = QGuiApplication::primaryScreen()->size();
    const QStringList arguments = {"--no-lockscreen", "--no-global-shortcuts",
                                   "--x11-display",   qEnvironmentVariable("DISPLAY"),
                                   "--width",         QString::number(size.width()),
                                   "--height",        QString::number(size.height()),
                                   "--socket",        m_socket};
    if (!m_session.startServer(QStringLiteral("kwin_wayland"), arguments, environment)) {
        // kwin_wayland carries a file capability; where that is not in
        // the bounding set (a container), starting it fails. Through the
        // dynamic loader it runs without, which costs it only its
        // realtime priority; its own Qt platform plugin then does not
        // know it for KWin unless told.
        const QString program = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
        if (program.isEmpty())
            return;
        environment.insert(QStringLiteral("KWIN_FORCE_OWN_QPA"), QStringLiteral("1"));
        // The loader takes the program to run as its first argument and does not look it up in
        // PATH, hence the full path found above; KWin's own arguments follow unchanged.
        if (!m_session.startServer(dynamicLoader(), QStringList(program) + arguments, environment))
            return;
    }
    // The bus name alone is not enough: screenshot() and click() need the id of the output window,
    // which may appear later. The wait also ends when the server dies or after 30 seconds.
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && m_session.serverRunning() &&
           (!m_session.bus()->interface()->isServiceRegistered(QStringLiteral("org.kde.KWin")) ||
            m_output == 0)) {
        // xdotool prints one id per line and the first is taken: "4194311\n4194320" gives 4194311.
        // No match gives an empty string, which converts to 0 and so means "not there yet".
        m_output = tool(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--pid",
                                                    QString::number(m_session.serverPid())})
                       .section(u'\n', 0, 0)
                       .toULongLong();
        QThread::msleep(100);
    }
}

QProcessEnvironment TKWin::clientEnvironment() const {
    // Built on the test's own environment. Without DISPLAY a client cannot end up on the outer X
    // server, where KWin would not manage it. The socket name is relative to XDG_RUNTIME_DIR, so
    // those two entries belong together.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_session.runtimeDir());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.busAddress());
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    return environment;
}

// When script() gets no answer, its undefined value turns into an empty array, so a failed query
// looks the same as a process without windows.
QList<TKWin::Window> TKWin::windows(qint64 pid) const {
    // KWin 5 names the list and the client area otherwise; there the
    // surface of a window with KWin's title bar is its client area.
    const QJsonArray list =
        script(QStringLiteral(
                   "const all = workspace.windowList ? workspace.windowList()"
                   " : workspace.clientList();"
                   "return all.filter(w => w.pid == %1).map(w => {"
                   " const f = w.frameGeometry, c = w.clientGeometry || w.bufferGeometry;"
                   " return {caption: w.caption, frame: [f.x, f.y, f.width, f.height],"
                   "  client: [c.x, c.y, c.width, c.height], decorated: !w.noBorder,"
                   "  resizeable: w.resizeable, maximizable: w.maximizable, active: w.active,"
                   "  transient: w.transient, stacking: w.stackingOrder};"
                   "});")
                   .arg(pid))
            .toArray();
    // KWin places windows at fractions of a pixel; it draws them at the
    // nearest whole one.
    const auto rect = [](const QJsonValue& value) {
        const QJsonArray r = value.toArray();
        // For example [10.4, 20.6, 300, 200] becomes a rectangle at (10, 21) of 300 by 200.
        return QRectF(r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble(),
                      r.at(3).toDouble())
            .toRect();
    };
    QList<Window> windows;
    for (const QJsonValue& value : list) {
        const QJsonObject w = value.toObject();
        // The values are matched to the members of Window by position. Several neighbours are
        // bool, so a swapped pair would still compile.
        windows.append({w.value(u"caption").toString(), rect(w.value(u"frame")),
                        rect(w.value(u"client")), w.value(u"decorated").toBool(),
                        w.value(u"resizeable").toBool(), w.value(u"maximizable").toBool(),
                        w.value(u"active").toBool(), w.value(u"transient").toBool(),
                        w.value(u"stacking").toInt()});
    }
    return windows;
}

TKWin::Window TKWin::window(const QString& caption, qint64 pid, int timeoutMs) const {
    // The query is handed over as a function, not as a finished list, so that waiting can look at
    // fresh windows.
    return waitForWindow<Window>([&] { return windows(pid); },
                                 [](const Window& w) { return w.caption; }, caption, timeoutMs);
}

QImage TKWin::screenshot() const {
    // The fixed format lets two shots be compared with ==, which also compares the pixel format.
    return QGuiApplication::primaryScreen()->grabWindow(m_output).toImage().convertToFormat(
        QImage::Format_RGB32);
}

bool TKWin::click(const QPoint& at) const {
    tool(QStringLiteral("xdotool"), {"mousemove", "--window", QString::number(m_output),
                                     QString::number(at.x()), QString::number(at.y())});
    // The press on its own, after KWin has seen the pointer arrive.
    const QDeadlineTimer deadline(5000);
    // No sleep is needed here, as each pointer() call is a whole script round trip. A failed one
    // yields (-1, -1), which matches no point on the screen, so the loop goes on until the
    // deadline and no button is pressed.
    while (pointer() != at)
        if (deadline.hasExpired())
            return false;
    tool(QStringLiteral("xdotool"), {"click", "1"});
    // Apart from the next, so no two clicks make a double click.
    QThread::msleep(400);
    return true;
}

QPoint TKWin::pointer() const {
    const QJsonArray at =
        script(QStringLiteral("const p = workspace.cursorPos; return [p.x, p.y];")).toArray();
    return at.size() == 2 ? QPoint(at.at(0).toInt(), at.at(1).toInt()) : QPoint(-1, -1);
}

// Runs code as the body of a function inside KWin, so it must return its result, and that result
// must survive JSON.stringify. Undefined stands for any failure on the way.
QJsonValue TKWin::script(const QString& code) const {
    if (!m_session.bus())
        return QJsonValue::Undefined;
    // A new number for every call keeps an earlier answer in the same log from being taken for
    // this one.
    const QString name = QStringLiteral("tessaro-%1").arg(++m_scripts);
    const QString file = m_session.filePath(name + QStringLiteral(".js"));
    QFile source(file);
    if (!source.open(QIODevice::WriteOnly))
        return QJsonValue::Undefined;
    // With name tessaro-7 and code "return 3;" the script prints "tessaro-7 3". Both placeholders
    // are filled in one call, so a %1 or %2 within code stays as it is.
    source.write(QStringLiteral("print('%1 ' + JSON.stringify((() => { %2 })()));\n")
                     .arg(name, code)
                     .toUtf8());
    // Closing flushes the text to disk before KWin is told to load it.
    source.close();
    QDBusMessage load = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
        QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("loadScript"));
    load << file << name;
    const QDBusMessage loaded = m_session.bus()->call(load, QDBus::Block, 10000);
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty())
        return QJsonValue::Undefined;
    // KWin 6 puts the script at the first path, KWin 5 at the second.
    const int id = loaded.arguments().at(0).toInt();
    for (const QString& path :
         {QStringLiteral("/Scripting/Script%1").arg(id), QStringLiteral("/%1").arg(id)}) {
        const QDBusMessage run = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), path, QStringLiteral("org.kde.kwin.Script"),
            QStringLiteral("run"));
        // A path without a script object answers with an error, and the next one is tried.
        if (m_session.bus()->call(run, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage)
            break;
    }
    // The trailing space keeps tessaro-1 from matching the line of tessaro-12.
    const QString mark = name + QStringLiteral(" ");
    QString printed;
    const QDeadlineTimer deadline(5000);
    while (printed.isEmpty() && !deadline.hasExpired()) {
        QFile log(m_session.logFile());
        if (log.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(log.readAll());
            const qsizetype at = text.lastIndexOf(mark);
            // Only a line already ended by its newline counts, so a half-written answer is read
            // again later. With the mark "tessaro-7 " (10 characters) at 20 and the newline at 35,
            // the answer is the 5 characters from 30.
            if (at >= 0 && text.indexOf(u'\n', at) > 0)
                printed = text.mid(at + mark.size(), text.indexOf(u'\n', at) - at - mark.size());
        }
        if (printed.isEmpty())
            QThread::msleep(20);
    }
    // Done after a timeout too, so that scripts do not pile up in KWin over a long test.
    QDBusMessage unload = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
        QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("unloadScript"));
    unload << name;
    m_session.bus()->call(unload, QDBus::Block, 10000);
    QFile::remove(file);
    if (printed.isEmpty())
        return QJsonValue::Undefined;
    // The brackets let a bare number or string parse, as QJsonDocument holds only an array or
    // object at the top: 3 becomes [3], and its first element is the answer. Text that is not
    // JSON, such as "undefined", ends as an undefined value.
    return QJsonDocument::fromJson("[" + printed.toUtf8() + "]").array().at(0);
}

// Reads the loader's path from the test program's own PT_INTERP header, so none has to be written
// down for each architecture. A program without that header gives an empty string.
QString TKWin::dynamicLoader() {
    QString loader;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_INTERP)
                    *static_cast<QString*>(found) =
                        QString::fromLocal8Bit(reinterpret_cast<const char*>(
                            info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
            return 1; // the program itself comes first
        },
        &loader);
    return loader;
}
