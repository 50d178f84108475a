#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The real program, started under a tool that watches it (strace, valgrind)
// on the test's X server, through a short session a user's mouse plays:
// start-up, the drill, the settings dialog opened and closed twice, Start,
// and "Schliessen".
class TProgramRun {
public:
    TProgramRun(const QStringList& watcher, const QProcessEnvironment& environment);
    ~TProgramRun();

    // The environment of a desktop session without a session bus: the
    // program's own private runtime directory, made under scratchDir, which
    // Qt would otherwise make itself under the temporary directory.
    static QProcessEnvironment desktopEnvironment(const QString& scratchDir);

    // Plays the session; what went wrong, or empty. The tool slows the
    // program down, so every wait allows for timeoutMs.
    QString play(int timeoutMs);

    int exitCode() const { return m_exitCode; }
    // What the program and the tool wrote to stdout and stderr.
    QString output() const { return m_output; }

private:
    QString awaitWindow(const QString& caption, int timeoutMs, qulonglong& window);
    bool waitUntilGone(const QString& caption, int timeoutMs);
    void click(qulonglong window, int x, int y, int button = 1);

    QProcess m_process;
    int m_exitCode = -1;
    QString m_output;
};
