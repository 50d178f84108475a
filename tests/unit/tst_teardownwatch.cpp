#include <QObject>
#include <QProcess>
#include <QTest>

// The watch seen from outside, on a process of its own that it may end;
// neither side needs an application object or the card store.
class TestTeardownWatch : public QObject {
    Q_OBJECT
private slots:
    void endsOnlyAStuckProcess_data();
    void endsOnlyAStuckProcess();
};

void TestTeardownWatch::endsOnlyAStuckProcess_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("exitCode");
    // Stuck for a minute with the watch alive: ended with the watch's code.
    QTest::newRow("stuck") << QStringLiteral("hang") << 7;
    // The watch ended in time: the process goes on past the limit and ends
    // with its own code.
    QTest::newRow("watch ended in time") << QStringLiteral("linger") << 0;
}

void TestTeardownWatch::endsOnlyAStuckProcess() {
    QFETCH(QString, mode);
    QFETCH(int, exitCode);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(WATCHED_PROGRAM), {mode});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QVERIFY2(child.waitForFinished(20000), "the process was not ended");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
}

QTEST_APPLESS_MAIN(TestTeardownWatch)
#include "tst_teardownwatch.moc"
