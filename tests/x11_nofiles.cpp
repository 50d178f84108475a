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
// socket but the one to its display.
class TestNoFiles : public QObject {
    Q_OBJECT
private slots:
    void writesNothingAndConnectsOnlyToTheDisplay();
};

void TestNoFiles::writesNothingAndConnectsOnlyToTheDisplay() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // Set up as a desktop session without a session bus.
    const QProcessEnvironment environment = TProgramRun::DesktopEnvironment(scratch.path());
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));

    // One trace file per process, so no call is split across lines.
    const QString trace = scratch.filePath(QStringLiteral("trace"));
    TProgramRun run({"strace", "-ff", "-qq", "-o", trace, "-e", "trace=%file,%network,%process"},
                    environment);
    const QString problem = run.Play(30000);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + u'\n' + run.Output()));
    QCOMPARE(run.ExitCode(), 0);

    const QString display = environment.value(QStringLiteral("DISPLAY")).section(u':', 1);
    const QString displaySocket = QStringLiteral(".X11-unix/X") + display.section(u'.', 0, 0);
    QStringList found;
    int displayConnections = 0;
    int programStarts = 0;
    const QStringList files = QDir(scratch.path()).entryList({QStringLiteral("trace.*")});
    QVERIFY(!files.isEmpty());
    for (const QString& name : files) {
        QFile file(scratch.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const QString& line : lines) {
            QRegularExpressionMatch match;
            if ((match = Opening.match(line)).hasMatch()) {
                const QString path = match.captured(2);
                if (WriteFlags.match(line).hasMatch() && !path.startsWith(u"/dev/") &&
                    !path.startsWith(u"/proc/"))
                    found << line;
            } else if (Changing.match(line).hasMatch()) {
                // Qt makes sure the runtime directory is there; it already is.
                if (!(line.startsWith(QStringLiteral("mkdir(\"%1\"").arg(runtime)) &&
                      line.contains(u"EEXIST")))
                    found << line;
            } else if ((match = Socket.match(line)).hasMatch()) {
                if (match.captured(1) != u"AF_UNIX")
                    found << line;
            } else if ((match = Connect.match(line)).hasMatch()) {
                if (match.captured(1) == u"AF_UNIX" && match.captured(2).endsWith(displaySocket))
                    ++displayConnections;
                else
                    found << line;
            } else if (line.startsWith(u"bind(") || line.startsWith(u"listen(")) {
                found << line;
            } else if (NewProcess.match(line).hasMatch()) {
                if (line.startsWith(u"execve(\"" TESSARO_BINARY_DIR "/app/learn-tessaro\""))
                    ++programStarts;
                else
                    found << line;
            }
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    QCOMPARE(programStarts, 1);
    QVERIFY(displayConnections >= 1);
    // Nothing was left in the runtime directory either.
    QCOMPARE(QDir(runtime).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TESSARO_TEST_MAIN(TestNoFiles)
#include "x11_nofiles.moc"
