#include "pixelchecks.h"
#include "testmain.h"
#include "xtools.h"

#include "cardstore.h"

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {

const QString Program = QStringLiteral(TESSARO_BINARY_DIR "/app/learn-tessaro");
const QString Caption = QStringLiteral("Gedächtnistraining - Tessaro");
constexpr int Scale = 2;

// How many device pixels of shot differ from picture drawn twice as large:
// each picture pixel a 2 x 2 block (inverted if asked), each corner pixel of
// the mask a 2 x 2 block of the background.
int mismatches(const QImage& shot, const QImage& picture, bool inverted, QRgb background) {
    const QImage& mask = Cards::GetMask();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint source(x / Scale, y / Scale);
            count +=
                shot.pixel(x, y) != ExpectedCardPixel(picture, mask, source, inverted, background);
        }
    return count;
}

// The fewest mismatches against any picture of the store, plain or selected;
// 0 means the card shows one of them exactly.
int fewestMismatches(const QImage& shot, QRgb background) {
    QList<QImage> pictures;
    for (int i = 0; i < Cards::FaceCount(); ++i)
        pictures << Cards::GetFace(i);
    for (int i = 0; i < Cards::ToolCount(); ++i)
        pictures << Cards::GetTool(i);
    for (int i = 0; i < Cards::BackCount(); ++i)
        pictures << Cards::GetBack(i);
    int fewest = std::numeric_limits<int>::max();
    for (const QImage& picture : pictures)
        for (bool inverted : {false, true})
            fewest = std::min(fewest, mismatches(shot, picture, inverted, background));
    return fewest;
}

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
    QImage grab(const QRect& deviceRect) const;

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
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(Program, {});
    QVERIFY2(m_program.waitForStarted(), qPrintable(Program));

    const QString found =
        tool(QStringLiteral("xdotool"),
             {"search", "--sync", "--onlyvisible", "--pid", QString::number(m_program.processId()),
              "--name", QStringLiteral("^%1$").arg(Caption)},
             20000);
    m_window = found.section(u'\n', 0, 0).toULongLong();
    QVERIFY2(m_window != 0, "no window with the caption appeared");

    // Centred, the doubled window overhangs a small screen on the left; only
    // pixels on the screen can be read back, so it moves to the top left.
    tool(QStringLiteral("xdotool"), {"windowmove", QString::number(m_window), "0", "0"});
    QTRY_COMPARE(number(tool(QStringLiteral("xwininfo"), {"-id", QString::number(m_window)}),
                        QStringLiteral("Absolute upper-left X: +(-?\\d+)")),
                 0);
}

void TestScale::cleanupTestCase() {
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

QImage TestScale::grab(const QRect& deviceRect) const {
    // This process runs at scale 1, so its coordinates are device pixels.
    return QGuiApplication::primaryScreen()
        ->grabWindow(m_window, deviceRect.x(), deviceRect.y(), deviceRect.width(),
                     deviceRect.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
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
    QTest::addColumn<QPoint>("topLeft"); // in the window's own coordinates at scale 1
    QTest::newRow("practice card") << QPoint(8, 16);
    QTest::newRow("championship card") << QPoint(280, 42);
}

void TestScale::cardsAreDoubledCrispWithTransparentCorners() {
    QFETCH(QPoint, topLeft);
    const QRect card(topLeft * Scale, QSize(Cards::CardWidth, Cards::CardHeight) * Scale);
    // Inside the practice field, between its card and its panels.
    const QRect between(QPoint(83, 60) * Scale, QSize(1, 1));

    QImage shot;
    QRgb groupBox = 0;
    int fewest = -1;
    const auto drawn = [&] {
        shot = grab(card);
        groupBox = grab(between).pixel(0, 0);
        fewest = fewestMismatches(shot, groupBox);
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
    tool(QStringLiteral("xdotool"),
         {"mousemove", "--window", QString::number(m_window), QString::number(132 * Scale),
          QString::number(276 * Scale), "click", "1"});
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

TESSARO_TEST_MAIN(TestScale)
#include "x11_scale.moc"
