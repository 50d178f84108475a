#include "gnomeshell.h"
#include "programlayout.h"
#include "testmain.h"
#include "titlebar.h"
#include "xtools.h"

#include <QFileInfo>
#include <QObject>
#include <QProcess>

#include <memory>
#include <optional>

namespace {

// X keysyms for the shell's maximise shortcut.
constexpr uint SuperL = 0xffeb;
constexpr uint Up = 0xff52;

} // namespace

// The real program on GNOME's own compositor, as a user's GNOME session
// starts it (Wayland with XWayland beside it), seen through the shell.
class TestGnomeProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void titleBarsAreGnomesOwnWithoutMaximize();
    void dialogCaptionReadsInFull();
    void maximizeLeavesTheWindowAtItsSize_data();
    void maximizeLeavesTheWindowAtItsSize();
    void dialogKeepsTheFocusWhenTheMainWindowIsClicked();
    void schliessenEndsTheProgram();

private:
    // Opens the dialog with a click on "Einstellungen" and finds it.
    TGnomeShell::Window openDialog();
    TGnomeShell::Window mainWindow() const {
        return m_shell->window(MainCaption, m_program->pid());
    }

    std::unique_ptr<TGnomeShell> m_shell;
    std::optional<TSessionProgram> m_program;
    QRect m_mainClient;
};

void TestGnomeProgram::initTestCase() {
    m_shell = std::make_unique<TGnomeShell>();
    QVERIFY2(m_shell->ready(), qPrintable("gnome-shell did not start: " + m_shell->whyNotReady() +
                                          "\n" + m_shell->log()));
    // gnome-shell asks systemd about its own unit before it sets up X11, and
    // takes the answer for a failure where there is no sysfs to ask (a bare
    // chroot); a real machine always has one.
    if (!m_shell->xServerAnswers() && !QFileInfo::exists(QStringLiteral("/sys/fs/cgroup")))
        QSKIP("gnome-shell cannot start XWayland without /sys, so this desktop is not GNOME's");
    QVERIFY2(m_shell->xServerAnswers(),
             qPrintable("gnome-shell's XWayland does not answer:\n" + m_shell->log()));
}

void TestGnomeProgram::cleanupTestCase() {
    // The program a failed init() left: no cleanup() follows one.
    m_program.reset();
    m_shell.reset();
}

void TestGnomeProgram::init() {
    m_program.emplace(m_shell->clientEnvironment());
    QVERIFY(m_program->started());
    const TGnomeShell::Window main = m_shell->window(MainCaption, m_program->pid(), 20000);
    QVERIFY2(!main.title.isEmpty(), "no main window");
    // Input reaches it once the shell has placed and focused it.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow().focused, 10000);
    // Where Qt draws its own title bar, the client area is not where the
    // clicks below go.
    QVERIFY2(mainWindow().decorated, "the shell draws no title bar for the main window");
    m_mainClient = mainWindow().client;
}

void TestGnomeProgram::cleanup() {
    m_program.reset();
}

TGnomeShell::Window TestGnomeProgram::openDialog() {
    m_shell->click(m_mainClient.topLeft() + QPoint(307, 156)); // "Einstellungen"
    return m_shell->window(DialogCaption, m_program->pid(), 10000);
}

// GNOME draws no title bars for Wayland clients: the program goes through
// XWayland, where the shell draws its own, and offers maximise only to a
// window that can grow, which neither can.
void TestGnomeProgram::titleBarsAreGnomesOwnWithoutMaximize() {
    const TGnomeShell::Window dialog = openDialog();
    QVERIFY2(!dialog.title.isEmpty(), "the dialog did not open");
    for (const TGnomeShell::Window& window : {mainWindow(), dialog}) {
        QVERIFY2(window.x11 && window.decorated,
                 qPrintable(window.title + QStringLiteral(": no title bar of the shell's own")));
        QVERIFY2(!window.canMaximize, qPrintable(window.title));
    }
    QCOMPARE(mainWindow().client.size(), QSize(545, 294));
    QCOMPARE(dialog.client.size(), QSize(DialogWidth, 89));
}

void TestGnomeProgram::dialogCaptionReadsInFull() {
    const TGnomeShell::Window dialog = openDialog();
    QVERIFY2(!dialog.title.isEmpty(), "the dialog did not open");
    const QRect titleBar(dialog.frame.topLeft(),
                         QSize(dialog.frame.width(), dialog.client.top() - dialog.frame.top()));
    QVERIFY2(titleBar.height() > 10, "the dialog has no title bar");
    const QString read = readTitleBar(m_shell->screenshot().copy(titleBar));
    QVERIFY2(read.contains(DialogCaption), qPrintable(read));
}

void TestGnomeProgram::maximizeLeavesTheWindowAtItsSize_data() {
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("byKey"); // Super+Up, else a double click on the title bar
    QTest::newRow("main window, Super+Up") << false << true;
    QTest::newRow("main window, double click") << false << false;
    QTest::newRow("dialog, Super+Up") << true << true;
    QTest::newRow("dialog, double click") << true << false;
}

void TestGnomeProgram::maximizeLeavesTheWindowAtItsSize() {
    QFETCH(bool, dialog);
    QFETCH(bool, byKey);
    const TGnomeShell::Window before = dialog ? openDialog() : mainWindow();
    QVERIFY2(!before.title.isEmpty(), "no window");
    if (byKey) {
        QTRY_VERIFY(m_shell->window(before.title, m_program->pid()).focused);
        m_shell->keys({SuperL, Up});
    } else {
        const int titleBar = before.client.top() - before.frame.top();
        m_shell->click(before.frame.topLeft() + QPoint(20, titleBar / 2), 2);
    }
    QTest::qWait(1000);
    const TGnomeShell::Window after = m_shell->window(before.title, m_program->pid());
    QCOMPARE(after.maximized, 0);
    QCOMPARE(after.frame.size(), before.frame.size());
    QCOMPARE(after.client.size(), before.client.size());
    QVERIFY2(m_program->running(), qPrintable(m_program->ending()));
}

void TestGnomeProgram::dialogKeepsTheFocusWhenTheMainWindowIsClicked() {
    const TGnomeShell::Window dialog = openDialog();
    QVERIFY2(!dialog.title.isEmpty(), "the dialog did not open");
    const std::optional<QPoint> free = freeSpot(mainWindow().frame, dialog.frame);
    QVERIFY(free);
    m_shell->click(*free);
    QTest::qWait(1000);
    QVERIFY(!mainWindow().focused);
    QVERIFY(m_shell->window(DialogCaption, m_program->pid()).focused);
}

void TestGnomeProgram::schliessenEndsTheProgram() {
    m_shell->click(m_mainClient.topLeft() + QPoint(SchliessenX, SchliessenY));
    QVERIFY(m_program->process().waitForFinished(10000));
    QCOMPARE(m_program->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->process().exitCode(), 0);
}

TESSARO_TEST_MAIN(TestGnomeProgram)
#include "gnome_program.moc"
