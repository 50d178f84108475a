#include "cardpixels.h"
#include "programlayout.h"
#include "testmain.h"
#include "xtools.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QProcess>

namespace {

// Where the practice card sits in the main window's client area.
const QRect PracticeCard(8, 16, 71, 96);

} // namespace

// The real program on a real X server, seen from outside as a user's
// desktop sees it. The functions run in order on one run of the program;
// the last one ends it.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowIsFixedAtItsDesignedSize();
    void windowCarriesTheProgramIcon();
    void practiceCardHasBlackEdgesAndTransparentCorners();
    void firstCardIsDrawnAndAClickDrawsAnother();
    void schliessenEndsTheProgram();

private:
    QProcess m_program;
    WId m_window = 0;
};

void TestProgram::initTestCase() {
    m_window = startProgram(m_program);
    QVERIFY2(m_window != 0,
             qPrintable(TrainerProgram + QStringLiteral(" showed no window with its caption")));
}

void TestProgram::cleanupTestCase() {
    stopProgram(m_program);
}

void TestProgram::windowIsFixedAtItsDesignedSize() {
    const QString info = tool(QStringLiteral("xwininfo"), {"-id", QString::number(m_window)});
    QCOMPARE(number(info, QStringLiteral("Width: (\\d+)")), 545);
    QCOMPARE(number(info, QStringLiteral("Height: (\\d+)")), 294);
    const QString hints =
        tool(QStringLiteral("xprop"), {"-id", QString::number(m_window), "WM_NORMAL_HINTS"});
    QVERIFY2(hints.contains(u"program specified minimum size: 545 by 294"), qPrintable(hints));
    QVERIFY2(hints.contains(u"program specified maximum size: 545 by 294"), qPrintable(hints));
}

void TestProgram::windowCarriesTheProgramIcon() {
    const QString icon =
        tool(QStringLiteral("xprop"), {"-id", QString::number(m_window), "_NET_WM_ICON"});
    QVERIFY2(icon.contains(u"Icon (32 x 32)"), qPrintable(icon.left(200)));
}

// Its three corner pixels at each corner show the group box, its edges are
// black.
void TestProgram::practiceCardHasBlackEdgesAndTransparentCorners() {
    const QRect& card = PracticeCard;
    const auto corners = {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight()};
    const auto outline = {QPoint(card.center().x(), card.top()),
                          QPoint(card.center().x(), card.bottom()),
                          QPoint(card.left(), card.center().y()),
                          QPoint(card.right(), card.center().y()), card.topLeft() + QPoint(1, 1)};
    QImage shot;
    QRgb groupBox = 0;
    const auto drawn = [&] {
        shot = grabWindow(m_window);
        if (shot.size() != QSize(545, 294))
            return false;
        groupBox = shot.pixel(83, 60); // between the card and the panels
        for (const QPoint& p : outline)
            if (shot.pixel(p) != qRgb(0, 0, 0))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn(), 10000);
    QVERIFY(groupBox != qRgb(0, 0, 0) && groupBox != qRgb(255, 255, 255));
    for (const QPoint& p : corners)
        QCOMPARE(shot.pixel(p), groupBox);
}

// The first practice card is drawn at start, so it is never the layout's ace
// of hearts; a click on it draws another.
void TestProgram::firstCardIsDrawnAndAClickDrawsAnother() {
    int first = -1;
    QTRY_VERIFY_WITH_TIMEOUT((first = shownFace(grabWindow(m_window), PracticeCard.topLeft())) >= 0,
                             10000);
    QVERIFY2(first >= 1 && first <= 52 && first != 27, qPrintable(QString::number(first)));
    clickAt(m_window, 43, 64);
    int next = first;
    QTRY_VERIFY_WITH_TIMEOUT((next = shownFace(grabWindow(m_window), PracticeCard.topLeft()),
                              next >= 1 && next != first),
                             10000);
    QVERIFY2(next >= 1 && next <= 52, qPrintable(QString::number(next)));
}

void TestProgram::schliessenEndsTheProgram() {
    clickAt(m_window, SchliessenX, SchliessenY);
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

TESSARO_TEST_MAIN(TestProgram)
#include "x11_program.moc"
