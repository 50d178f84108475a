#include "contrastchecks.h"
#include "kwin.h"
#include "layoutcontrast.h"
#include "plasmascheme.h"
#include "programlayout.h"
#include "testmain.h"
#include "titlebar.h"
#include "xtools.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>

// The real program as a native Wayland client of KDE's own compositor, as a
// Plasma session starts it, seen through KWin and given a seat's input.
class TestKdeProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void titleBarsAreKWinsOwnWithoutMaximize();
    void dialogKeepsTheFocusWhenTheMainWindowIsClicked();
    void dialogCaptionReadsInFull();
    void schliessenEndsTheProgram();
#ifdef TESSARO_PLASMA_THEME
    void plasmaSchemeSwitchedWhileRunning();
#endif

private:
    // Opens the dialog with a click on "Einstellungen" and finds it.
    TKWin::Window openDialog();
    TKWin::Window mainWindow() const {
        return m_kwin->window(MainCaption, m_program->pid());
    }

    std::unique_ptr<TKWin> m_kwin;
    std::optional<TSessionProgram> m_program;
    QRect m_mainClient;
};

void TestKdeProgram::initTestCase() {
    m_kwin = std::make_unique<TKWin>();
    QVERIFY2(m_kwin->ready(), qPrintable("kwin_wayland did not start:\n" + m_kwin->log()));
}

void TestKdeProgram::cleanupTestCase() {
    // The program a failed init() left: no cleanup() follows one.
    m_program.reset();
    m_kwin.reset();
}

void TestKdeProgram::init() {
    m_program.emplace(m_kwin->clientEnvironment());
    QVERIFY(m_program->started());
    QVERIFY2(!m_kwin->window(MainCaption, m_program->pid(), 20000).caption.isEmpty(),
             "no main window");
    // Input reaches it once KWin has placed and activated it.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow().active, 10000);
    m_mainClient = mainWindow().client;
}

void TestKdeProgram::cleanup() {
    m_program.reset();
}

TKWin::Window TestKdeProgram::openDialog() {
    if (!m_kwin->click(m_mainClient.topLeft() + QPoint(307, 156))) // "Einstellungen"
        return {};
    return m_kwin->window(DialogCaption, m_program->pid(), 10000);
}

// Qt asks for server-side title bars through xdg-decoration; KWin draws its
// own, Breeze, and offers maximise only to a window that can grow, which
// neither can.
void TestKdeProgram::titleBarsAreKWinsOwnWithoutMaximize() {
    const TKWin::Window dialog = openDialog();
    QVERIFY2(!dialog.caption.isEmpty(), "the dialog did not open");
    for (const TKWin::Window& window : {mainWindow(), dialog}) {
        // A title bar of Qt's own would lie inside what KWin takes for the
        // client area.
        QVERIFY2(window.decorated && window.client.top() - window.frame.top() > 10,
                 qPrintable(window.caption + QStringLiteral(": no title bar of KWin's own")));
        QVERIFY2(!window.maximizable, qPrintable(window.caption));
        QVERIFY2(!window.resizeable, qPrintable(window.caption));
    }
    QCOMPARE(mainWindow().client.size(), QSize(545, 294));
}

// Qt 6.8 tells KWin the dialog is modal (xdg-dialog), and KWin 6 then keeps
// the focus from the main window itself; KWin 5 hears only that the dialog
// belongs to the main window, gives the main window the focus, and Qt 6.4
// hands it straight back to the dialog. Either way the dialog keeps it.
void TestKdeProgram::dialogKeepsTheFocusWhenTheMainWindowIsClicked() {
    const TKWin::Window dialog = openDialog();
    QVERIFY2(!dialog.caption.isEmpty(), "the dialog did not open");
    QVERIFY2(dialog.transient, "KWin does not know the dialog belongs to the main window");
    QTRY_VERIFY(m_kwin->window(DialogCaption, m_program->pid()).active);
    const std::optional<QPoint> free = freeSpot(mainWindow().frame, dialog.frame);
    QVERIFY(free);
    QVERIFY2(m_kwin->click(*free), "KWin's pointer did not reach the main window");

    // KWin would activate and raise on the click itself; watch for a while
    // that it never does.
    const QDeadlineTimer watch(1500);
    while (!watch.hasExpired()) {
        const TKWin::Window now = m_kwin->window(DialogCaption, m_program->pid());
        QVERIFY2(!now.caption.isEmpty(), "the dialog closed");
        QVERIFY2(now.active && !mainWindow().active, "the main window took the focus");
        QVERIFY2(now.stacking > mainWindow().stacking, "the main window came above the dialog");
        QThread::msleep(100);
    }
    QVERIFY2(m_program->running(), qPrintable(m_program->ending()));
}

void TestKdeProgram::dialogCaptionReadsInFull() {
    const TKWin::Window dialog = openDialog();
    QVERIFY2(!dialog.caption.isEmpty(), "the dialog did not open");
    const QRect titleBar(dialog.frame.topLeft(),
                         QSize(dialog.frame.width(), dialog.client.top() - dialog.frame.top()));
    QVERIFY2(titleBar.height() > 10, "the dialog has no title bar");
    // Read once KWin shows it active and drawn: two shots alike.
    QTRY_VERIFY(m_kwin->window(DialogCaption, m_program->pid()).active);
    QImage strip = m_kwin->screenshot().copy(titleBar);
    const auto settled = [&] {
        const QImage before = std::exchange(strip, m_kwin->screenshot().copy(titleBar));
        return before == strip;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 5000);
    const QString read = readTitleBar(strip);
    QVERIFY2(read.contains(DialogCaption),
             qPrintable(
                 QStringLiteral("%1 (title bar %2 pixels wide)").arg(read).arg(titleBar.width())));
}

void TestKdeProgram::schliessenEndsTheProgram() {
    QVERIFY2(m_kwin->click(m_mainClient.topLeft() + QPoint(SchliessenX, SchliessenY)),
             "KWin's pointer did not reach \"Schliessen\"");
    QVERIFY(m_program->process().waitForFinished(10000));
    QCOMPARE(m_program->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->process().exitCode(), 0);
}

#ifdef TESSARO_PLASMA_THEME
// In a Plasma session KDE's platform theme gives the program the colour
// scheme of kdeglobals, and Plasma's colour settings tell the running
// program of a new one over the session bus: it is to show it at once.
void TestKdeProgram::plasmaSchemeSwitchedWhileRunning() {
    using namespace Qt::StringLiterals;
    const QString light = PlasmaScheme(u"BreezeLight"_s), dark = PlasmaScheme(u"BreezeDark"_s);
    QVERIFY(!light.isEmpty() && !dark.isEmpty());
    const QColor darkFace = PlasmaFace(dark);
    QTemporaryDir config;
    QVERIFY(WriteKdeglobals(config.path(), light));
    QProcessEnvironment environment = m_kwin->clientEnvironment();
    environment.insert(u"QT_QPA_PLATFORMTHEME"_s, u"kde"_s);
    environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
    m_program.emplace(environment);
    QVERIFY(m_program->started());
    QVERIFY2(!m_kwin->window(MainCaption, m_program->pid(), 20000).caption.isEmpty(),
             "no main window");
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow().active, 10000);
    m_mainClient = mainWindow().client;
    const QRect face(450, 100, 60, 60); // the time table's empty face: the window's colour
    QImage shot;
    const auto showing = [&](const QColor& colour) {
        shot = m_kwin->screenshot().copy(m_mainClient);
        return MainWindowPainted(shot) && commonest(shot, face) == colour;
    };
    QTRY_VERIFY_WITH_TIMEOUT(showing(PlasmaFace(light)), 10000);

    QVERIFY(WriteKdeglobals(config.path(), dark));
    QDBusMessage changed = QDBusMessage::createSignal(
        u"/KGlobalSettings"_s, u"org.kde.KGlobalSettings"_s, u"notifyChange"_s);
    changed << 0 << 0; // the palette changed; no further argument
    QVERIFY(m_kwin->bus()->send(changed));
    QTRY_VERIFY_WITH_TIMEOUT(showing(darkFace), 1000);
    TFindings findings;
    const std::unique_ptr<QStyle> breeze(QStyleFactory::create(u"Breeze"_s));
    QVERIFY(breeze);
    MeasureMainWindow(findings, shot, darkFace, false,
                      breeze->pixelMetric(QStyle::PM_IndicatorWidth));

    const TKWin::Window dialog = openDialog();
    QVERIFY2(!dialog.caption.isEmpty(), "the dialog did not open");
    QTRY_VERIFY_WITH_TIMEOUT((shot = m_kwin->screenshot().copy(dialog.client),
                              DialogPainted(shot) && commonest(shot, {0, 60, 20, 20}) == darkFace),
                             5000);
    MeasureDialog(findings, shot, darkFace, false);
    qInfo("face %s: %s", qPrintable(darkFace.name()), qPrintable(findings.report.join(u", "_s)));
    QVERIFY2(findings.failures.isEmpty(), qPrintable(findings.failures.join(u"; "_s)));
}
#endif

TESSARO_TEST_MAIN(TestKdeProgram)
#include "kde_program.moc"
