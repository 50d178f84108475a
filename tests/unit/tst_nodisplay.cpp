/*
 * Runs the program as a child process in an environment made for each row, and checks how it exits
 * and what it writes to standard error. A row lists the variables to set or unset, says whether
 * the program runs from a scratch folder with its own plugins, and gives the fragments the message
 * must contain. The environment and the folder have to be complete before the process starts.
 */
#include "programlayout.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The real program started where no display can be used: each time one line
// that says what is missing, and exit status 1; never Qt's abort.
class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void saysWhatIsMissingInOneLine_data();
    void saysWhatIsMissingInOneLine();
};

void TestNoDisplay::saysWhatIsMissingInOneLine_data() {
    QTest::addColumn<QStringList>("variables"); // NAME=value sets, NAME alone unsets
    QTest::addColumn<bool>("pluginsElsewhere"); // a qt.conf with only the X11 plugin
    QTest::addColumn<QStringList>("said");

    // Unset in every row, so that the display of the machine running the tests can't leak in. The
    // list is applied in order, so a value appended after these names stays set.
    const QStringList none = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    QTest::newRow("no display at all")
        << none << false << QStringList{"no graphical display found"};
    QTest::newRow("a stale DISPLAY") << none + QStringList{"DISPLAY=:4093"} << false
                                     << QStringList{"X display \":4093\"", "DISPLAY"};
    QTest::newRow("a stale WAYLAND_DISPLAY")
        << none + QStringList{"WAYLAND_DISPLAY=tessaro-nowhere"} << false
        << QStringList{"Wayland compositor \"tessaro-nowhere\"", "WAYLAND_DISPLAY"};
    QTest::newRow("both stale") << none + QStringList{"DISPLAY=:4093",
                                                      "WAYLAND_DISPLAY=tessaro-nowhere"}
                                << false << QStringList{"\"tessaro-nowhere\"", "\":4093\""};
    QTest::newRow("QT_QPA_PLATFORM names no plugin")
        << none + QStringList{"DISPLAY=:4093", "QT_QPA_PLATFORM=nosuchplatform"} << false
        << QStringList{"\"nosuchplatform\"", "QT_QPA_PLATFORM"};
    QTest::newRow("plugins elsewhere, Wayland's not there")
        << none + QStringList{"WAYLAND_DISPLAY=tessaro-nowhere"} << true
        << QStringList{"Wayland", "qt6-wayland"};
    QTest::newRow("an explicit platform and no display")
        << none + QStringList{"QT_QPA_PLATFORM=xcb"} << false
        << QStringList{"no graphical display found"};
}

void TestNoDisplay::saysWhatIsMissingInOneLine() {
    QFETCH(QStringList, variables);
    QFETCH(bool, pluginsElsewhere);
    QFETCH(QStringList, said);

    QTemporaryDir scratch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A runtime directory as a desktop session has, so that only the
    // compositor is missing.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    for (const QString& variable : variables) {
        // "DISPLAY=:4093" splits at its first equals sign into DISPLAY and :4093; any further ones
        // stay in the value.
        if (variable.contains(u'='))
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        else
            environment.remove(variable);
    }

    QString program = TrainerProgram;
    if (pluginsElsewhere) {
        // The program beside a qt.conf that sends Qt to a plugin folder of its
        // own, which holds the X11 plugin alone.
        const QString platforms = scratch.filePath(QStringLiteral("plugins/platforms"));
        // QFile::copy creates no folders, so the target folder must exist first.
        QVERIFY(QDir().mkpath(platforms));
        QVERIFY(QFile::copy(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                QStringLiteral("/platforms/libqxcb.so"),
                            platforms + QStringLiteral("/libqxcb.so")));
        program = scratch.filePath(QStringLiteral("learn-tessaro"));
        // A copy and not a symbolic link, because Qt looks for qt.conf in the folder of the real
        // executable.
        QVERIFY(QFile::copy(TrainerProgram, program));
        // The relative Plugins path starts at the program's folder. conf closes at the end of this
        // block, so its text is on disk before the program starts.
        QFile conf(scratch.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nPlugins = plugins\n");
    }

    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(program, {});
    // Fails after 20 seconds, or if the program couldn't be started at all.
    QVERIFY(run.waitForFinished(20000));
    const QString error = QString::fromLocal8Bit(run.readAllStandardError());
    // An abort would show as CrashExit, and the exit code has a meaning only after a normal exit.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 1);
    // A single newline, placed last, means exactly one line, so an additional warning on standard
    // error fails the row too.
    QVERIFY2(error.count(u'\n') == 1 && error.endsWith(u'\n'), qPrintable(error));
    QVERIFY2(error.startsWith(u"learn-tessaro: "), qPrintable(error));
    for (const QString& part : said)
        QVERIFY2(error.contains(part), qPrintable(error));
}

TESSARO_TEST_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
