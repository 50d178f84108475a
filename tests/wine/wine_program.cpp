// The real program as a Windows user starts it, from the folder the zip and
// the installer ship, run by Wine on the test command's X server; the test
// looks at it and clicks it through the Windows API, as a user's desktop
// would. The card checks are those the X11 tests make of the Linux build.
#include "cardpixels.h"
#include "cardstore.h"
#include "programlayout.h"
#include "testmain.h"
#include "winwindows.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>

#include <windows.h>

#include <string>

namespace {

// Where the cards sit in the main window's client area.
const QRect PracticeCard(8, 16, 71, 96);
const QRect ChampionshipCard(280, 42, 71, 96);

} // namespace

class TestWineProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void mainWindowHasItsCaptionAndSizeAndNoMaximise();
    void championshipCardIsDrawnAsOnLinux();
    void practiceCardIsAFaceAndAClickDrawsAnother();
    void settingsDialogOpensAndCloses();
    void schliessenEndsTheProgram();

private:
    QProcess m_program;
    HWND m_window = nullptr;
};

void TestWineProgram::initTestCase() {
    launchProgram(m_program);
    QVERIFY2(m_program.waitForStarted(), qPrintable(programFile()));
    m_window = findTopLevel(MainCaption, m_program.processId(), 60000);
    QVERIFY2(m_window, qPrintable(programFile() + QStringLiteral(" showed no main window")));
}

void TestWineProgram::cleanupTestCase() {
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

void TestWineProgram::mainWindowHasItsCaptionAndSizeAndNoMaximise() {
    QCOMPARE(clientSize(m_window), QSize(545, 294));
    const LONG_PTR style = GetWindowLongPtrW(m_window, GWL_STYLE);
    QVERIFY(style & WS_CAPTION);
    QVERIFY(style & WS_SYSMENU);
    QVERIFY(style & WS_MINIMIZEBOX);
    QVERIFY2(!(style & WS_MAXIMIZEBOX), "the title bar offers maximise");
    QVERIFY2(!(style & WS_THICKFRAME), "the border can be dragged to resize");
}

// The card inside the mask is the picture pixel for pixel, as the Linux
// build draws it; its twelve corner pixels show the group box around it.
void TestWineProgram::championshipCardIsDrawnAsOnLinux() {
    QImage shot;
    const auto drawn = [&] {
        shot = grabClient(m_window);
        return shot.size() == QSize(545, 294) &&
               shot.pixel(ChampionshipCard.center()) !=
                   shot.pixel(ChampionshipCard.left() - 2, ChampionshipCard.top() - 2);
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn(), 10000);
    const QRgb groupBox = shot.pixel(ChampionshipCard.right() + 3, ChampionshipCard.top() + 5);
    const QImage card = shot.copy(ChampionshipCard);
    QCOMPARE(cardMismatches(card, Cards::GetFace(1), 1, groupBox), 0);
}

// The first practice card is drawn at start, so it is never the layout's ace
// of hearts; a click on it draws another.
void TestWineProgram::practiceCardIsAFaceAndAClickDrawsAnother() {
    // The card has the focus when the window is activated, and Wine shows
    // focus frames from the start: Tab moves the focus on, as a user's key.
    SetForegroundWindow(m_window);
    INPUT tab[2] = {};
    tab[0].type = tab[1].type = INPUT_KEYBOARD;
    tab[0].ki.wVk = tab[1].ki.wVk = VK_TAB;
    tab[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, tab, sizeof(INPUT));
    int first = -1;
    QTRY_VERIFY_WITH_TIMEOUT((first = shownFace(grabClient(m_window), PracticeCard.topLeft())) >= 0,
                             10000);
    QVERIFY2(first >= 1 && first <= 52 && first != 27, qPrintable(QString::number(first)));
    clickClient(m_window, PracticeCard.center().x(), PracticeCard.center().y());
    int next = first;
    QTRY_VERIFY_WITH_TIMEOUT((next = shownFace(grabClient(m_window), PracticeCard.topLeft()),
                              next >= 1 && next != first),
                             10000);
    QVERIFY2(next >= 1 && next <= 52, qPrintable(QString::number(next)));
}

void TestWineProgram::settingsDialogOpensAndCloses() {
    clickClient(m_window, 307, 156); // "Einstellungen"
    const HWND dialog = findTopLevel(DialogCaption, m_program.processId(), 10000);
    QVERIFY2(dialog, "the settings dialog did not open");
    QCOMPARE(clientSize(dialog), QSize(DialogWidth, 89));
    QVERIFY2(!(GetWindowLongPtrW(dialog, GWL_STYLE) & WS_MAXIMIZEBOX),
             "the dialog's title bar offers maximise");
    // The main window takes no input while the dialog is open.
    QTRY_VERIFY_WITH_TIMEOUT(!IsWindowEnabled(m_window), 5000);
    clickClient(dialog, DialogLayoutLeft + 28 + 40, 56 + 12); // "OK"
    QTRY_VERIFY_WITH_TIMEOUT(!IsWindowVisible(dialog), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(IsWindowEnabled(m_window), 5000);
}

void TestWineProgram::schliessenEndsTheProgram() {
    clickClient(m_window, SchliessenX, SchliessenY);
    QVERIFY(m_program.waitForFinished(20000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

TESSARO_TEST_MAIN(TestWineProgram)
#include "wine_program.moc"
