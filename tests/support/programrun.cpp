#include "programrun.h"

#include "programlayout.h"
#include "xtools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <utility>

TProgramRun::TProgramRun(const QStringList& watcher, const QProcessEnvironment& environment) {
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(watcher.first(), watcher.mid(1) << TrainerProgram);
}

QProcessEnvironment TProgramRun::desktopEnvironment(const QString& scratchDir) {
    const QString runtime = scratchDir + QStringLiteral("/runtime");
    QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

TProgramRun::~TProgramRun() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString TProgramRun::awaitWindow(const QString& caption, int timeoutMs, qulonglong& window) {
    // Under a watching tool the program's process is not the one started.
    window = findWindow(caption, 0, timeoutMs);
    return window ? QString() : QStringLiteral("no window \"%1\" appeared").arg(caption);
}

bool TProgramRun::waitUntilGone(const QString& caption, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (tool(QStringLiteral("xdotool"),
                 {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(caption)},
                 timeoutMs)
                .trimmed()
                .isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

void TProgramRun::click(qulonglong window, int x, int y, int button) {
    clickAt(window, x, y, button);
    // Apart, so no two clicks make a double click.
    QThread::msleep(600);
}

// Positions are those of the stored layouts, in the windows' client areas.
QString TProgramRun::play(int timeoutMs) {
    if (!m_process.waitForStarted(timeoutMs))
        return QStringLiteral("the program did not start: ") + m_process.errorString();
    qulonglong window = 0;
    QString problem = awaitWindow(MainCaption, timeoutMs, window);
    if (!problem.isEmpty())
        return problem;

    click(window, 43, 64);    // the practice card
    click(window, 172, 38);   // pBedeutung: the image
    click(window, 172, 38);   // and the card's name
    click(window, 172, 89);   // pGrund
    click(window, 43, 64, 3); // right button on the card
    click(window, 16, 128);   // "Lösung zeigen"
    click(window, 43, 64);    // a card with its answer
    click(window, 387, 156);  // Start

    // The dialog twice: a step up and OK, then "Abbrechen".
    for (const auto& [x, y] : {std::pair{68, 68}, std::pair{164, 68}}) {
        click(window, 307, 156); // "Einstellungen"
        qulonglong dialog = 0;
        problem = awaitWindow(DialogCaption, timeoutMs, dialog);
        if (!problem.isEmpty())
            return problem;
        click(dialog, DialogLayoutLeft + 64, 29); // the card count's up arrow
        click(dialog, DialogLayoutLeft + x, y);
        if (!waitUntilGone(DialogCaption, timeoutMs))
            return QStringLiteral("the dialog did not close");
    }
    click(window, 387, 156); // Start with the new count
    click(window, SchliessenX, SchliessenY);

    if (!m_process.waitForFinished(timeoutMs))
        return QStringLiteral("the program did not end after \"Schliessen\"");
    m_output = QString::fromLocal8Bit(m_process.readAll());
    if (m_process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("the program crashed:\n") + m_output;
    m_exitCode = m_process.exitCode();
    return {};
}
