#include "testmain.h"

#include "programrun.h"

#include <QFile>
#include <QObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>

// The real program under valgrind's memcheck, from start-up through a few
// clicks and the dialog to shutdown: no memory error and no block definitely
// lost, apart from the suppressed doings of Qt's and the system's libraries.
class TestMemcheck : public QObject {
    Q_OBJECT
private slots:
    void nothingDefinitelyLost();
};

void TestMemcheck::nothingDefinitelyLost() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // Set up as a desktop session without a session bus.
    const QProcessEnvironment environment = TProgramRun::desktopEnvironment(scratch.path());

    const QString log = scratch.filePath(QStringLiteral("memcheck.log"));
    constexpr int Failed = 97;
    TProgramRun run({"valgrind", "--tool=memcheck", "--leak-check=full",
                     "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite",
                     QStringLiteral("--error-exitcode=%1").arg(Failed), "--num-callers=40",
                     "--suppressions=" TESSARO_SOURCE_DIR "/tests/x11/valgrind.supp",
                     "--log-file=" + log},
                    environment);
    const QString problem = run.play(60000);
    QFile file(log);
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(problem));
    const QString report = QString::fromLocal8Bit(file.readAll());
    // The report covers a whole run that ended in the program's own shutdown.
    const bool nothingLost = report.contains(u"definitely lost: 0 bytes in 0 blocks") ||
                             report.contains(u"All heap blocks were freed");
    const bool noErrors = report.contains(u"ERROR SUMMARY: 0 errors");
    // Qt Test cuts a long failure message, and with it the stacks that tell
    // where a block was lost; the whole report goes to the error output.
    if (!problem.isEmpty() || run.exitCode() != 0 || !nothingLost || !noErrors)
        std::fprintf(stderr, "memcheck's report:\n%s\n", qPrintable(report));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(run.exitCode() == 0, "memcheck found an error or a lost block (its report is above)");
    QVERIFY2(nothingLost, "the report says nothing of lost blocks (it is above)");
    QVERIFY2(noErrors, "the report counts errors (it is above)");
}

TESSARO_TEST_MAIN(TestMemcheck)
#include "x11_memcheck.moc"
