/*
 * Starts a window manager on the test's X server, runs the program under it and checks from
 * outside that neither window can be maximised, that the dialog's caption is legible and that the
 * dialog keeps the focus. The session bus and the window manager start once for all tests, the bus
 * first. The program starts afresh for each test function and data row, so no test inherits an
 * open dialog. Tests act through xdotool and wmctrl and judge by X properties, placement() and a
 * screen grab, so each must let the window manager settle before it measures.
 */
#include "desktopsession.h"
#include "programlayout.h"
#include "testmain.h"
#include "titlebar.h"
#include "xtools.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QObject>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <memory>

namespace {

// The window managers this test knows, each with its maximise shortcut.
// TESSARO_WINDOW_MANAGER names the one to run under, mutter when unset; the
// test command runs mutter and kwin_x11, xfwm4 and openbox are for a check
// by hand.
struct TWindowManager {
    QString name;
    // The program first, then its arguments; initTestCase() calls first() on it, so it must not be
    // empty.
    QStringList command;
    // In xdotool's notation; left empty, the "by key" rows are skipped.
    QString maximizeKey;
};

TWindowManager chosenWindowManager() {
    const QList<TWindowManager> known = {
        {"mutter", {"mutter", "--x11", "--replace", "--sm-disable"}, "super+Up"},
        {"kwin_x11", {"kwin_x11", "--replace"}, "super+Prior"},
        {"xfwm4", {"xfwm4", "--replace"}, "alt+F10"},
        {"openbox", {"openbox", "--replace"}, ""},
    };
    const QString wanted = qEnvironmentVariable("TESSARO_WINDOW_MANAGER", QStringLiteral("mutter"));
    for (const TWindowManager& manager : known)
        if (manager.name == wanted)
            return manager;
    // A name not in the table is run as a command of that name with --replace, and without a known
    // shortcut.
    return {wanted, {wanted, "--replace"}, ""};
}

QString windowProperty(WId window, const QString& name) {
    return tool(QStringLiteral("xprop"), {"-id", QString::number(window), name});
}

// Where a window's client area is on the screen, and how far its frame
// reaches around it (left, right, top, bottom).
struct TPlacement {
    QRect client;
    // Empty until the window manager has framed the window, then four numbers; waiting code takes
    // a size of 4 as the sign of a frame.
    QList<int> extents;
    QRect frame() const {
        // adjusted() wants left, top, right, bottom, hence the indices 0, 2, 1, 3. A 545 x 294
        // client at (100, 100) with extents 1, 1, 30, 1 has a 547 x 325 frame at (99, 70). Missing
        // extents count as 0.
        return client.adjusted(-extents.value(0), -extents.value(2), extents.value(1),
                               extents.value(3));
    }
};

TPlacement placement(WId window) {
    const QString info = tool(QStringLiteral("xwininfo"), {"-id", QString::number(window)});
    TPlacement p;
    p.client = QRect(number(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")),
                     number(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")),
                     number(info, QStringLiteral("Width: (\\d+)")),
                     number(info, QStringLiteral("Height: (\\d+)")));
    // xprop prints "NAME(TYPE) = 1, 1, 30, 1". For an unset property it prints no equals sign, so
    // the section is empty and so is the list.
    const QString extents =
        windowProperty(window, QStringLiteral("_NET_FRAME_EXTENTS")).section(u'=', 1);
    for (const QString& value : extents.split(u',', Qt::SkipEmptyParts))
        p.extents << value.trimmed().toInt();
    return p;
}

// The pause gives the window manager time to act on one input before the next arrives.
void xdotool(const QStringList& arguments) {
    tool(QStringLiteral("xdotool"), arguments);
    QThread::msleep(300);
}

} // namespace

// The real program under an X11 window manager of the desktops Debian users
// run, on the test's X server, seen as the window manager shows it.
class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void titleBarsOfferNoMaximize();
    void dialogCaptionReadsInFull();
    void maximizeLeavesTheWindowAtItsSize_data();
    void maximizeLeavesTheWindowAtItsSize();
    void dialogKeepsTheFocusWhenTheMainWindowIsClicked();
    void schliessenEndsTheProgram();

private:
    WId openDialog();

    TWindowManager m_manager;
    std::unique_ptr<TDesktopSession> m_session;
    QProcess m_program;
    WId m_main = 0;
};

void TestWindowManager::initTestCase() {
    m_manager = chosenWindowManager();
    m_session = std::make_unique<TDesktopSession>();
    QProcessEnvironment environment = m_session->environment();
    // A session bus of its own: mutter and KWin want one.
    QVERIFY(m_session->startBus(environment));
    QVERIFY2(
        m_session->startServer(m_manager.command.first(), m_manager.command.mid(1), environment),
        qPrintable(m_manager.name));
    // A window manager sets this root property once it is in charge; a started process alone does
    // not show that.
    QTRY_VERIFY2_WITH_TIMEOUT(
        tool(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains(u"window id"),
        qPrintable(m_manager.name + QStringLiteral(" did not start:\n") + m_session->log()), 20000);
}

void TestWindowManager::cleanupTestCase() {
    m_session.reset();
}

void TestWindowManager::init() {
    m_main = startProgram(m_program);
    QVERIFY2(m_main != 0, "no main window");
    // Framed and placed by the window manager before the test looks at it.
    QTRY_VERIFY_WITH_TIMEOUT(placement(m_main).extents.size() == 4, 10000);
    // The extents show that a frame exists, not that the window has stopped moving.
    QTest::qWait(500);
}

void TestWindowManager::cleanup() {
    stopProgram(m_program);
}

// Returns 0 if no dialog appears, which callers must check. The wait for the frame is a plain loop
// because the QTRY macros return without a value; when it expires, the dialog is returned
// unframed.
WId TestWindowManager::openDialog() {
    clickAt(m_main, 307, 156); // "Einstellungen"
    const WId dialog = findWindow(DialogCaption, m_program.processId(), 10000);
    const QDeadlineTimer framed(10000);
    while (dialog && placement(dialog).extents.size() != 4 && !framed.hasExpired())
        QTest::qWait(100);
    QTest::qWait(500);
    return dialog;
}

// The window manager draws a maximise button where it allows maximising;
// neither window can grow, so neither may offer it.
void TestWindowManager::titleBarsOfferNoMaximize() {
    const WId dialog = openDialog();
    QVERIFY2(dialog, "the dialog did not open");
    for (const WId window : {m_main, dialog}) {
        const QString actions = windowProperty(window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        // Shows that the property is really set; without it, a missing list would pass the next
        // check.
        QVERIFY2(actions.contains(u"_NET_WM_ACTION_CLOSE"), qPrintable(actions));
        QVERIFY2(!actions.contains(u"MAXIMIZE"), qPrintable(actions));
        // An undecorated window has no maximise button either, which would prove nothing.
        QVERIFY2(placement(window).extents.value(2) > 10, "no title bar");
    }
    QCOMPARE(placement(m_main).client.size(), QSize(545, 294));
    QCOMPARE(placement(dialog).client.size(), QSize(DialogWidth, 89));
}

void TestWindowManager::dialogCaptionReadsInFull() {
    const WId dialog = openDialog();
    QVERIFY2(dialog, "the dialog did not open");
    const TPlacement p = placement(dialog);
    const QRect titleBar(p.frame().topLeft(), QSize(p.frame().width(), p.extents.value(2)));
    // The title bar belongs to the window manager's frame, not to the dialog's own window, so the
    // whole screen is grabbed and cropped.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString read = readTitleBar(screen.copy(titleBar));
    QVERIFY2(read.contains(DialogCaption), qPrintable(read));
}

void TestWindowManager::maximizeLeavesTheWindowAtItsSize_data() {
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("how");
    for (const bool dialog : {false, true}) {
        const QString window = dialog ? QStringLiteral("dialog") : QStringLiteral("main window");
        QTest::addRow("%s, by key", qPrintable(window)) << dialog << "key";
        QTest::addRow("%s, double click", qPrintable(window)) << dialog << "double click";
        QTest::addRow("%s, asked of the window manager", qPrintable(window)) << dialog << "wmctrl";
    }
}

void TestWindowManager::maximizeLeavesTheWindowAtItsSize() {
    QFETCH(bool, dialog);
    QFETCH(QString, how);
    const WId window = dialog ? openDialog() : m_main;
    QVERIFY2(window, "no window");
    const TPlacement before = placement(window);
    if (how == u"key") {
        if (m_manager.maximizeKey.isEmpty())
            QSKIP("this window manager has no maximise key");
        // The shortcut goes to the active window, so --sync waits until this one is.
        xdotool({"windowactivate", "--sync", QString::number(window)});
        xdotool({"key", m_manager.maximizeKey});
    } else if (how == u"double click") {
        // On the title bar, halfway down it: a frame at (99, 70) with a top extent of 30 gives
        // (129, 85).
        const QPoint spot = before.frame().topLeft() + QPoint(30, before.extents.value(2) / 2);
        xdotool({"mousemove", QString::number(spot.x()), QString::number(spot.y())});
        // Both clicks go in one call; the pause in xdotool() would otherwise fall between them.
        xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    } else {
        tool(QStringLiteral("wmctrl"),
             {"-i", "-r", QString::number(window), "-b", "add,maximized_vert,maximized_horz"});
    }
    // A refused request gives no event to wait for, so a fixed time has to do.
    QTest::qWait(1000);
    const TPlacement after = placement(window);
    QCOMPARE(after.client.size(), before.client.size());
    QCOMPARE(after.frame().size(), before.frame().size());
    // Checked besides the size, as a window may be marked maximised without having grown.
    QVERIFY(!windowProperty(window, QStringLiteral("_NET_WM_STATE")).contains(u"MAXIMIZED"));
    QCOMPARE(m_program.state(), QProcess::Running);
}

void TestWindowManager::dialogKeepsTheFocusWhenTheMainWindowIsClicked() {
    const WId dialog = openDialog();
    QVERIFY2(dialog, "the dialog did not open");
    const QRect main = placement(m_main).client;
    const QRect covered = placement(dialog).frame();
    const QList<QPoint> spots = {
        main.bottomRight() - QPoint(20, 20), main.bottomLeft() + QPoint(20, -20),
        main.topRight() + QPoint(-20, 20), main.topLeft() + QPoint(20, 20)};
    // The first spot outside the dialog's frame; a click on a covered one would land on the dialog
    // and prove nothing.
    const auto free = std::find_if(spots.begin(), spots.end(),
                                   [&](const QPoint& p) { return !covered.contains(p); });
    QVERIFY(free != spots.end());
    xdotool({"mousemove", QString::number(free->x()), QString::number(free->y())});
    xdotool({"click", "1"});
    QTest::qWait(1000);
    // The window manager's active window and the X server's input focus are separate things, and
    // both must name the dialog. xprop prints the window in hexadecimal, xdotool in decimal.
    const QString active = tool(QStringLiteral("xprop"), {"-root", "_NET_ACTIVE_WINDOW"});
    QVERIFY2(active.contains(QStringLiteral("0x%1").arg(dialog, 0, 16)), qPrintable(active));
    QCOMPARE(tool(QStringLiteral("xdotool"), {"getwindowfocus"}).trimmed().toULongLong(), dialog);
}

void TestWindowManager::schliessenEndsTheProgram() {
    clickAt(m_main, SchliessenX, SchliessenY);
    // The program must end by itself here, before cleanup() calls stopProgram().
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

TESSARO_TEST_MAIN(TestWindowManager)
#include "x11_windowmanager.moc"
