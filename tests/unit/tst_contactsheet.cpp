// The contact sheet in the README shows the pictures as they are: drawn
// afresh by tools/contactsheet, it must match docs/cards.png pixel for pixel
// (the PNG bytes themselves depend on the zlib at hand).

#include "testmain.h"

#include <QImage>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

class TestContactSheet : public QObject {
    Q_OBJECT
private slots:
    void committedSheetMatchesThePictures();
};

void TestContactSheet::committedSheetMatchesThePictures() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString drawn = scratch.filePath(QStringLiteral("cards.png"));
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral(CONTACTSHEET_PROGRAM), {drawn});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);

    const QImage committed(QStringLiteral(TESSARO_SOURCE_DIR "/docs/cards.png"));
    QVERIFY(!committed.isNull());
    QCOMPARE(QImage(drawn).convertToFormat(QImage::Format_RGB32),
             committed.convertToFormat(QImage::Format_RGB32));
}

TESSARO_TEST_MAIN(TestContactSheet)
#include "tst_contactsheet.moc"
