#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// What a desktop that a test starts of its own has around its server (the
// compositor, shell or window manager): a scratch folder with an empty home
// and a private runtime directory, a session bus of its own where the server
// wants one, and the server with its output in a log there. When it goes, the
// server ends first, then the bus.
class TDesktopSession {
public:
    TDesktopSession();
    ~TDesktopSession();
    TDesktopSession(const TDesktopSession&) = delete;
    TDesktopSession& operator=(const TDesktopSession&) = delete;

    // A file or folder in the scratch folder.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString home() const { return filePath(QStringLiteral("home")); }
    QString runtimeDir() const { return filePath(QStringLiteral("runtime")); }

    // The test's environment with the session's home and runtime directory,
    // and without the session bus of whoever runs the test.
    QProcessEnvironment environment() const;

    // Starts the session's bus in environment, connects to it and adds its
    // address to environment; false when it did not start.
    bool startBus(QProcessEnvironment& environment);
    QString busAddress() const { return m_busAddress; }
    // The connection to the session's bus; none before startBus() succeeds.
    const QDBusConnection* bus() const { return m_connection.get(); }

    // Starts program as the server, in environment; false when it did not
    // start. Tried again, the log starts afresh.
    bool startServer(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment);
    bool serverRunning() const { return m_server.state() == QProcess::Running; }
    qint64 serverPid() const { return m_server.processId(); }

    // What the server prints goes here.
    QString logFile() const { return filePath(QStringLiteral("server.log")); }
    // The end of that log, to tell why the desktop did not start.
    QString log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_server;
    QString m_busAddress;
    std::unique_ptr<QDBusConnection> m_connection;
};

// The real program as a desktop session starts it, in the session's
// environment, with its output passed through. Ended, if it still runs, when
// this goes, so that a test that stopped half-way leaves none behind.
class TSessionProgram {
public:
    explicit TSessionProgram(const QProcessEnvironment& environment);
    ~TSessionProgram();
    TSessionProgram(const TSessionProgram&) = delete;
    TSessionProgram& operator=(const TSessionProgram&) = delete;

    bool started() const { return m_started; }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    QProcess& process() { return m_process; }

    // How the program ended, for a failure message.
    QString ending() const;

private:
    QProcess m_process;
    bool m_started = false;
};
