#include "cardpixels.h"
#include "cardstore.h"
#include "programlayout.h"
#include "testmain.h"
#include "xtools.h"

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>

namespace {

constexpr int Scale = 2;

} // namespace

// The real program at twice the display scale, as a user with a high-density
// screen sees it: the window twice as large, the cards' pixel art doubled
// without blur and their rounded corners still showing the group box.
class TestScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowIsTwiceTheDesignedSize();
    void cardsAreDoubledCrispWithTransparentCorners_data();
    void cardsAreDoubledCrispWithTransparentCorners();
    void schliessenStillEndsTheProgram();

private:
    QProcess m_program;
    WId m_window = 0;
};

void TestScale::initTestCase() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(Scale));
    // Only the factor counts, not whatever the X server reports as its DPI.
    environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    m_program.setProcessEnvironment(environment);
    m_window = startProgram(m_program);
    QVERIFY2(m_window != 0,
             qPrintable(TrainerProgram + QStringLiteral(" showed no window with its caption")));

    // Centred, the doubled window overhangs a small screen on the left; only
    // pixels on the screen can be read back, so it moves to the top left.
    tool(QStringLiteral("xdotool"), {"windowmove", QString::number(m_window), "0", "0"});
    QTRY_COMPARE(number(tool(QStringLiteral("xwininfo"), {"-id", QString::number(m_window)}),
                        QStringLiteral("Absolute upper-left X: +(-?\\d+)")),
                 0);
}

void TestScale::cleanupTestCase() {
    stopProgram(m_program);
}

void TestScale::windowIsTwiceTheDesignedSize() {
    const QString info = tool(QStringLiteral("xwininfo"), {"-id", QString::number(m_window)});
    QCOMPARE(number(info, QStringLiteral("Width: (\\d+)")), 545 * Scale);
    QCOMPARE(number(info, QStringLiteral("Height: (\\d+)")), 294 * Scale);
    const QString hints =
        tool(QStringLiteral("xprop"), {"-id", QString::number(m_window), "WM_NORMAL_HINTS"});
    QVERIFY2(hints.contains(u"program specified minimum size: 1090 by 588"), qPrintable(hints));
    QVERIFY2(hints.contains(u"program specified maximum size: 1090 by 588"), qPrintable(hints));
}

void TestScale::cardsAreDoubledCrispWithTransparentCorners_data() {
    QTest::addColumn<QPoint>("topLeft");   // in the window's own coordinates at scale 1
    QTest::addColumn<QList<int>>("faces"); // what it may show
    QList<int> anyCard;
    for (int face = 1; face <= 52; ++face)
        anyCard << face;
    QTest::newRow("practice card") << QPoint(8, 16) << anyCard;
    QTest::newRow("championship card, the ace of clubs") << QPoint(280, 42) << QList<int>{1};
}

void TestScale::cardsAreDoubledCrispWithTransparentCorners() {
    QFETCH(QPoint, topLeft);
    QFETCH(QList<int>, faces);
    const QRect card(topLeft * Scale, QSize(Cards::CardWidth, Cards::CardHeight) * Scale);
    // Inside the practice field, between its card and its panels.
    const QRect between(QPoint(83, 60) * Scale, QSize(1, 1));

    QImage shot;
    QRgb groupBox = 0;
    int fewest = -1;
    const auto drawn = [&] {
        shot = grabWindow(m_window, card);
        groupBox = grabWindow(m_window, between).pixel(0, 0);
        fewest = closestFace(shot, faces, Scale, groupBox).second;
        return fewest == 0;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        drawn(),
        qPrintable(
            QStringLiteral("the closest card picture still differs in %1 pixels").arg(fewest)),
        10000);
    QCOMPARE(shot.size(), card.size());
    // A blank screen would pass the corners; the group box is grey.
    QVERIFY(groupBox != qRgb(0, 0, 0) && groupBox != qRgb(255, 255, 255));
}

void TestScale::schliessenStillEndsTheProgram() {
    // "Schliessen" is at (92, 264), 81 x 25 at scale 1; a click on its middle
    // in device pixels must still reach it.
    clickAt(m_window, SchliessenX * Scale, SchliessenY * Scale);
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

TESSARO_TEST_MAIN(TestScale)
#include "x11_scale.moc"
