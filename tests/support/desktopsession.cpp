/*
 * Sets up the folders, bus and server of a test's own desktop, and runs the program in it. The
 * constructor makes the folders that environment() points to; startBus() then adds the bus address
 * to that environment, which has to happen before the environment is handed to a server or program
 * that needs the bus.
 */
#include "desktopsession.h"

#include "xtools.h"

#include <QDir>
#include <QFile>

TDesktopSession::TDesktopSession() {
    QDir dir(m_dir.path());
    // Private, as the runtime directory of a login session is.
    dir.mkdir(QStringLiteral("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dir.mkdir(QStringLiteral("home"));
}

TDesktopSession::~TDesktopSession() {
    // The connection is given up while its bus still runs; only then are the processes ended.
    if (m_connection) {
        m_connection.reset();
        QDBusConnection::disconnectFromBus(m_busAddress);
    }
    endServers({&m_server, &m_bus});
}

QProcessEnvironment TDesktopSession::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    // Otherwise programs would reach the bus of whoever runs the test until startBus() sets a new
    // address.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

bool TDesktopSession::startBus(QProcessEnvironment& environment) {
    m_busAddress = startSessionBus(m_bus, environment);
    if (m_busAddress.isEmpty())
        return false;
    // Named by its address, which no other bus of this process has.
    m_connection = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(m_busAddress, m_busAddress));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    return true;
}

bool TDesktopSession::startServer(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& environment) {
    m_server.setProcessEnvironment(environment);
    m_server.setStandardOutputFile(logFile());
    // Both streams share one file: output truncates it at each start, and errors append so as not
    // to empty it again.
    m_server.setStandardErrorFile(logFile(), QIODevice::Append);
    m_server.start(program, arguments);
    return m_server.waitForStarted();
}

QString TDesktopSession::log() const {
    QFile log(logFile());
    // Cut by bytes, before decoding, so the first character may be a broken one.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(4000)) : QString();
}

TSessionProgram::TSessionProgram(const QProcessEnvironment& environment) {
    m_started = startInSession(m_process, environment);
}

TSessionProgram::~TSessionProgram() {
    stopProgram(m_process);
}

QString TSessionProgram::ending() const {
    return QStringLiteral("the program ended with exit code %1").arg(m_process.exitCode());
}
