// The real program as a Windows user starts it, from the folder the zip and
// the installer ship, run by Wine on the test command's X server; the test
// looks at it and clicks it through the Windows API, as a user's desktop
// would. The card checks are those the X11 tests make of the Linux build.
#include "testmain.h"
#include "xtools.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>

#include <windows.h>

#include <string>

namespace {

// The program file: TESSARO_PROGRAM when set (the installer test runs the
// installed one), else the one in the build's program folder.
QString programFile() {
    const QString chosen = qEnvironmentVariable("TESSARO_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(TESSARO_PROGRAM_FOLDER "/learn-tessaro.exe") : chosen;
}

struct TWindowSearch {
    std::wstring caption;
    DWORD process;
    HWND found;
};

// The visible top-level window of process captioned exactly caption, waiting
// for it up to timeoutMs; nullptr when none appeared.
HWND findTopLevel(const QString& caption, qint64 process, int timeoutMs) {
    TWindowSearch search{caption.toStdWString(), DWORD(process), nullptr};
    const QDeadlineTimer deadline(timeoutMs);
    do {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<TWindowSearch*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t text[256] = {};
                GetWindowTextW(window, text, 256);
                if (owner == s.process && IsWindowVisible(window) && s.caption == text) {
                    s.found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return nullptr;
}

QSize clientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return QSize(r.right - r.left, r.bottom - r.top);
}

QPoint clientOrigin(HWND window) {
    POINT p{0, 0};
    ClientToScreen(window, &p);
    return QPoint(p.x, p.y);
}

// What the screen shows of window's client area.
QImage grabClient(HWND window) {
    const QPoint at = clientOrigin(window);
    const QSize size = clientSize(window);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A left click at (x, y) of window's client area, through the system's input
// queue as a mouse gives it.
void clickClient(HWND window, int x, int y) {
    const QPoint at = clientOrigin(window) + QPoint(x, y);
    SetCursorPos(at.x(), at.y());
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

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
    // Only the system's own folders on the search path: the program must
    // find every library it needs beside itself, as on a user's machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QStringLiteral("C:\\windows\\system32;C:\\windows"));
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(programFile(), {});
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
