#include "testmain.h"

#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Calls that change the file system, whatever they are given.
const QRegularExpression Changing(QStringLiteral(
    "^(mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|"
    "symlinkat|chmod|fchmodat|chown|fchownat|lchown|truncate|utimensat|utimes|mknod|mknodat|"
    "creat)\\("));
const QRegularExpression Opening(QStringLiteral("^(open|openat|openat2)\\([^\"]*\"([^\"]*)\""));
const QRegularExpression WriteFlags(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC"));
const QRegularExpression Socket(QStringLiteral("^socket\\((AF_[A-Z0-9]+)"));
const QRegularExpression Connect(QStringLiteral("^connect\\(\\d+, \\{sa_family=([A-Z0-9_]+)"
                                                "(?:, sun_path=@?\"([^\"]*)\")?"));
const QRegularExpression NewProcess(QStringLiteral("^(fork|vfork|execve|execveat)\\(|"
                                                   "^clone3?\\((?!.*CLONE_THREAD)"));

} // namespace

// The program reads and shows, nothing more: over start-up, the drill, the
// dialog and shutdown it writes no file, starts no process and opens no
// socket but the one to its display; on X it does not load the Wayland
// library either, which costs memory at every start. One traced run, then
// each of these from its trace.
class TestNoFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void writesNoFile();
    void connectsOnlyToTheDisplay();
    void startsNoOtherProcess();
    void leavesTheRuntimeDirectoryEmpty();
    void loadsNoWaylandLibrary();

private:
    void read(const QString& line);

    QTemporaryDir m_scratch;
    QString m_runtime;
    QString m_displaySocket;
    QStringList m_fileChanges;
    QStringList m_otherSockets;
    QStringList m_otherProcesses;
    QStringList m_waylandLibraries;
    int m_displayConnections = 0;
    int m_programStarts = 0;
};

void TestNoFiles::initTestCase() {
    QVERIFY(m_scratch.isValid());
    // Set up as a desktop session without a session bus.
    QProcessEnvironment environment = TProgramRun::desktopEnvironment(m_scratch.path());
    // An X session, in which Qt does not try Wayland.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
    m_runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString display = environment.value(QStringLiteral("DISPLAY")).section(u':', 1);
    m_displaySocket = QStringLiteral(".X11-unix/X") + display.section(u'.', 0, 0);

    // One trace file per process, so no call is split across lines.
    const QString trace = m_scratch.filePath(QStringLiteral("trace"));
    TProgramRun run({"strace", "-ff", "-qq", "-o", trace, "-e", "trace=%file,%network,%process"},
                    environment);
    const QString problem = run.play(30000);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + u'\n' + run.output()));
    QCOMPARE(run.exitCode(), 0);

    const QStringList files = QDir(m_scratch.path()).entryList({QStringLiteral("trace.*")});
    QVERIFY(!files.isEmpty());
    for (const QString& name : files) {
        QFile file(m_scratch.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            read(line);
    }
}

// Sorts one traced call into what the tests look at.
void TestNoFiles::read(const QString& line) {
    QRegularExpressionMatch match;
    if ((match = Opening.match(line)).hasMatch()) {
        const QString path = match.captured(2);
        if (path.contains(u"libwayland-client"))
            m_waylandLibraries << line;
        if (WriteFlags.match(line).hasMatch() && !path.startsWith(u"/dev/") &&
            !path.startsWith(u"/proc/"))
            m_fileChanges << line;
    } else if (Changing.match(line).hasMatch()) {
        // Qt makes sure the runtime directory is there; it already is.
        if (!(line.startsWith(QStringLiteral("mkdir(\"%1\"").arg(m_runtime)) &&
              line.contains(u"EEXIST")))
            m_fileChanges << line;
    } else if ((match = Socket.match(line)).hasMatch()) {
        if (match.captured(1) != u"AF_UNIX")
            m_otherSockets << line;
    } else if ((match = Connect.match(line)).hasMatch()) {
        if (match.captured(1) == u"AF_UNIX" && match.captured(2).endsWith(m_displaySocket))
            ++m_displayConnections;
        else
            m_otherSockets << line;
    } else if (line.startsWith(u"bind(") || line.startsWith(u"listen(")) {
        m_otherSockets << line;
    } else if (NewProcess.match(line).hasMatch()) {
        if (line.startsWith(u"execve(\"" TESSARO_BINARY_DIR "/app/learn-tessaro\""))
            ++m_programStarts;
        else
            m_otherProcesses << line;
    }
}

void TestNoFiles::writesNoFile() {
    QVERIFY2(m_fileChanges.isEmpty(), qPrintable(m_fileChanges.join(u'\n')));
}

void TestNoFiles::connectsOnlyToTheDisplay() {
    QVERIFY2(m_otherSockets.isEmpty(), qPrintable(m_otherSockets.join(u'\n')));
    QVERIFY(m_displayConnections >= 1);
}

void TestNoFiles::startsNoOtherProcess() {
    QVERIFY2(m_otherProcesses.isEmpty(), qPrintable(m_otherProcesses.join(u'\n')));
    QCOMPARE(m_programStarts, 1);
}

void TestNoFiles::leavesTheRuntimeDirectoryEmpty() {
    QCOMPARE(QDir(m_runtime).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestNoFiles::loadsNoWaylandLibrary() {
    QVERIFY2(m_waylandLibraries.isEmpty(), qPrintable(m_waylandLibraries.join(u'\n')));
}

TESSARO_TEST_MAIN(TestNoFiles)
#include "x11_nofiles.moc"
