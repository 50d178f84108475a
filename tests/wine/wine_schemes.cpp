// The real program from the zip's folder in the colours a Windows user
// chose, set in the Wine prefix as Windows keeps them (see scheme.sh): a
// high-contrast theme, or apps' dark mode. What the screen shows is measured
// as WCAG 2.2 measures contrast: the suit symbols at 3:1 against the window,
// the texts at 4.5:1, and in a high-contrast theme the edges of the
// controls and the keyboard focus at 3:1 too.
#include "contrast.h"
#include "contrastchecks.h"
#include "layoutcontrast.h"
#include "programlayout.h"
#include "testmain.h"
#include "winwindows.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QScopeGuard>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QRect PracticeCard(8, 16, 71, 96);
// The time table's empty face: the window's colour as drawn.
constexpr QRect Face(450, 100, 60, 60);

} // namespace

class TestWineSchemes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void mainWindowStandsOut();
    void dialogStandsOut();

private:
    void finish(const TFindings& findings, const char* window);

    QProcess m_program;
    HWND m_window = nullptr;
    // The prefix's colours as Qt hands them to every program in it, this
    // test's own included.
    QColor m_face;
    bool m_highContrast = false;
};

void TestWineSchemes::initTestCase() {
    m_face = QGuiApplication::palette().color(QPalette::Window);
    m_highContrast = Contrast::IsHighContrast(QGuiApplication::palette());
    qInfo("scheme %s: window %s, text %s%s", qgetenv("TESSARO_WINE_SCHEME").constData(),
          qPrintable(m_face.name()),
          qPrintable(QGuiApplication::palette().color(QPalette::WindowText).name()),
          m_highContrast ? ", high contrast" : "");
    launchProgram(m_program);
    QVERIFY2(m_program.waitForStarted(), qPrintable(programFile()));
    m_window = findTopLevel(MainCaption, m_program.processId(), 60000);
    QVERIFY2(m_window, qPrintable(programFile() + u" showed no main window"_s));
}

void TestWineSchemes::cleanupTestCase() {
    if (m_program.state() != QProcess::NotRunning) {
        clickClient(m_window, SchliessenX, SchliessenY);
        if (!m_program.waitForFinished(10000))
            m_program.kill();
        m_program.waitForFinished();
    }
}

void TestWineSchemes::finish(const TFindings& findings, const char* window) {
    qInfo("%s: %s", window, qPrintable(findings.report.join(u", "_s)));
    QVERIFY2(findings.failures.isEmpty(), qPrintable(findings.failures.join(u"; "_s)));
}

void TestWineSchemes::mainWindowStandsOut() {
    SetForegroundWindow(m_window);
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(
        (shot = grabClient(m_window), MainWindowPainted(shot) && commonest(shot, Face) == m_face),
        10000);
    TFindings findings;
    // Windows' check boxes are 13 pixels square.
    MeasureMainWindow(findings, shot, m_face, m_highContrast, 13);

    // The card has the focus when the window is activated; Tab takes it on.
    INPUT tab[2] = {};
    tab[0].type = tab[1].type = INPUT_KEYBOARD;
    tab[0].ki.wVk = tab[1].ki.wVk = VK_TAB;
    tab[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, tab, sizeof(INPUT));
    QImage after;
    QTRY_VERIFY_WITH_TIMEOUT((after = grabClient(m_window), after != shot), 5000);
    findings.check(u"pcTraining focus"_s, focusRatio(shot, after, PracticeCard), Contrast::Graphic,
                   m_highContrast);
    finish(findings, "main window");
}

void TestWineSchemes::dialogStandsOut() {
    clickClient(m_window, 307, 156); // "Einstellungen"
    const HWND dialog = findTopLevel(DialogCaption, m_program.processId(), 10000);
    QVERIFY2(dialog, "the settings dialog did not open");
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = grabClient(dialog),
                              DialogPainted(shot) && commonest(shot, {0, 60, 20, 20}) == m_face),
                             10000);
    TFindings findings;
    MeasureDialog(findings, shot, m_face, m_highContrast);
    clickClient(dialog, DialogLayoutLeft + 28 + 40, 56 + 12); // "OK"
    QTRY_VERIFY_WITH_TIMEOUT(!IsWindowVisible(dialog), 10000);
    finish(findings, "settings dialog");
}

TESSARO_TEST_MAIN(TestWineSchemes)
#include "wine_schemes.moc"
