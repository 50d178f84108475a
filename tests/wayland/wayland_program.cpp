#include "cardpixels.h"
#include "desktopsession.h"
#include "pixelchecks.h"
#include "programlayout.h"
#include "testmain.h"
#include "weston.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// The real program as a native Wayland client of weston.
class TClient : public TSessionProgram {
public:
    explicit TClient(const TWeston& weston)
        : TSessionProgram(weston.clientEnvironment()), m_weston(weston) {}

    // The window of the program captioned caption, waiting up to timeoutMs.
    QRect window(const QString& caption, int timeoutMs = 0) const {
        return m_weston.window(caption, pid(), timeoutMs);
    }

    // Finds the main window, and where its client area begins: Qt draws a
    // title bar above it and a border around it, which the dialog has too.
    bool findMain() {
        surface = window(MainCaption, 20000);
        const QSize frame = surface.size() - QSize(545, 294);
        inset = QPoint(frame.width() / 2, frame.height() - frame.width() / 2);
        origin = surface.topLeft() + inset;
        return !surface.isEmpty() && inset.x() > 0 && inset.y() > inset.x();
    }
    // What findMain() found: the main window's whole surface, where its
    // client area begins within it, and that on the output.
    QRect surface;
    QPoint inset;
    QPoint origin;

private:
    const TWeston& m_weston;
};

// Where Qt's title bar on Wayland has its maximise button: 18 pixels wide,
// 5 apart, 8 from the right end; its middle 40 pixels left of that end.
QPoint maximizeButton(const QRect& surface) {
    return QPoint(surface.right() + 1 - 40, surface.top() + 15);
}

} // namespace

// The real program, native on a Wayland compositor, seen from outside.
class TestWaylandProgram : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cardShowsTheGroupBoxAtItsCorners();
    void clickDrawsAnotherCardAndSchliessenEnds();
    void dialogStaysAboveTheMainWindow();
    void maximizeLeavesTheProgramWorking_data();
    void maximizeLeavesTheProgramWorking();
    void withoutWaylandPluginItSaysSoInOneLine();

private:
    // Opens the dialog from the main window and finds it.
    bool openDialog(QRect& dialog, QPoint& origin);
    // Shows the program still answers after the maximize request.
    void goesOn(bool dialog, const QPoint& origin);

    std::unique_ptr<TWeston> m_weston;
    // The program on it, its main window found.
    std::unique_ptr<TClient> m_client;
};

void TestWaylandProgram::init() {
    // Pixels from the headless backend, input through the X11 one.
    const bool pixels = QByteArray(QTest::currentTestFunction()) ==
                        QByteArrayLiteral("cardShowsTheGroupBoxAtItsCorners");
    if (QByteArray(QTest::currentTestFunction()) ==
        QByteArrayLiteral("withoutWaylandPluginItSaysSoInOneLine"))
        return;
    m_weston = std::make_unique<TWeston>(pixels ? TWeston::Headless : TWeston::X11);
    QVERIFY2(m_weston->ready(), qPrintable("weston did not start:\n" + m_weston->log()));
    m_client = std::make_unique<TClient>(*m_weston);
    QVERIFY2(m_client->findMain(), "no main window");
}

void TestWaylandProgram::cleanup() {
    m_client.reset();
    m_weston.reset();
}

void TestWaylandProgram::cardShowsTheGroupBoxAtItsCorners() {
    const QRect surface = m_client->surface;
    const QPoint origin = m_client->origin;
    QVERIFY2(surface.width() > 545 && surface.height() > 294, "Qt drew no title bar");

    // The practice card at (8, 16) of the client area: its edges black, its
    // three corner pixels at each corner the group box's colour.
    const QRect card = QRect(8, 16, 71, 96).translated(origin);
    const auto outline = {QPoint(card.center().x(), card.top()),
                          QPoint(card.center().x(), card.bottom()),
                          QPoint(card.left(), card.center().y()),
                          QPoint(card.right(), card.center().y()), card.topLeft() + QPoint(1, 1)};
    QImage shot;
    const auto drawn = [&] {
        shot = m_weston->screenshot();
        if (shot.isNull() || !shot.rect().contains(card))
            return false;
        for (const QPoint& p : outline)
            if (shot.pixel(p) != qRgb(0, 0, 0))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn(), 10000);
    const QRgb groupBox = shot.pixel(origin + QPoint(83, 60)); // between card and panels
    QVERIFY(groupBox != qRgb(0, 0, 0) && groupBox != qRgb(255, 255, 255));
    for (const QPoint& p : {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight(),
                            card.topLeft() + QPoint(1, 0), card.bottomRight() - QPoint(0, 1)})
        QCOMPARE(shot.pixel(p), groupBox);
    const int face = shownFace(shot, card.topLeft());
    QVERIFY2(face >= 1 && face <= 52 && face != 27, qPrintable(QString::number(face)));
    QVERIFY2(m_client->running(), qPrintable(m_client->ending()));
}

void TestWaylandProgram::clickDrawsAnotherCardAndSchliessenEnds() {
    const QPoint origin = m_client->origin;
    const QPoint card = origin + QPoint(8, 16);
    int first = -1;
    QTRY_VERIFY_WITH_TIMEOUT((first = shownFace(m_weston->screenshot(), card), first >= 1), 10000);

    m_weston->click(origin + QPoint(43, 64));
    int next = first;
    QTRY_VERIFY_WITH_TIMEOUT(
        (next = shownFace(m_weston->screenshot(), card), next >= 1 && next != first), 10000);

    m_weston->click(origin + QPoint(SchliessenX, SchliessenY));
    QVERIFY(m_client->process().waitForFinished(10000));
    QCOMPARE(m_client->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_client->process().exitCode(), 0);
}

// The dialog's origin is where its stored layout begins: where Qt draws the
// title bar, the dialog may be wider than the layout, which is centred in it.
bool TestWaylandProgram::openDialog(QRect& dialog, QPoint& origin) {
    m_weston->click(m_client->origin + QPoint(307, 156)); // "Einstellungen"
    dialog = m_client->window(DialogCaption, 10000);
    const QPoint inset = m_client->inset;
    const int width = dialog.width() - 2 * inset.x();
    origin = dialog.topLeft() + inset + QPoint((width - 234) / 2, 0);
    return !dialog.isEmpty();
}

void TestWaylandProgram::dialogStaysAboveTheMainWindow() {
    const QPoint origin = m_client->origin;
    QRect dialog;
    QPoint dialogOrigin;
    QVERIFY2(openDialog(dialog, dialogOrigin), "the dialog did not open");

    // A click on the blocked main window, where the dialog does not cover it.
    const QList<QPoint> spots = {origin + QPoint(500, 280), origin + QPoint(20, 280),
                                 origin + QPoint(500, 10), origin + QPoint(20, 10)};
    const auto free = std::find_if(spots.begin(), spots.end(),
                                   [&](const QPoint& p) { return !dialog.contains(p); });
    QVERIFY(free != spots.end());
    m_weston->click(*free);

    // The compositor raises on the click itself; watch for a while that it
    // never shows the main window above the dialog.
    const QDeadlineTimer watch(1500);
    while (!watch.hasExpired()) {
        const QList<TWeston::View> views = m_weston->views(m_client->pid());
        QCOMPARE(views.size(), 2);
        QCOMPARE(views.first().caption, DialogCaption);
        QThread::msleep(100);
    }
    QVERIFY2(m_client->running(), qPrintable(m_client->ending()));
}

void TestWaylandProgram::maximizeLeavesTheProgramWorking_data() {
    QTest::addColumn<bool>("dialog");
    QTest::newRow("main window") << false;
    QTest::newRow("settings dialog") << true;
}

void TestWaylandProgram::maximizeLeavesTheProgramWorking() {
    QFETCH(bool, dialog);
    const QRect surface = m_client->surface;
    const QPoint origin = m_client->origin;
    QRect target = surface;
    QPoint dialogOrigin;
    if (dialog)
        QVERIFY2(openDialog(target, dialogOrigin), "the dialog did not open");
    const QString caption = dialog ? DialogCaption : MainCaption;

    // The request goes out; whatever the compositor answers, the window ends
    // up at its own size again and the program goes on.
    m_weston->click(maximizeButton(target));
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_client->running() || m_client->window(caption).size() == target.size(), 10000);
    QVERIFY2(m_client->running(), qPrintable(m_client->ending()));
    const QRect now = m_client->window(caption);

    const QPoint moved = now.topLeft() - target.topLeft();
    goesOn(dialog, (dialog ? dialogOrigin : origin) + moved);
    if (QTest::currentTestFailed())
        return;

    const QRect main = m_client->window(MainCaption);
    QCOMPARE(main.size(), surface.size());
    m_weston->click(main.topLeft() + m_client->inset + QPoint(SchliessenX, SchliessenY));
    QVERIFY(m_client->process().waitForFinished(10000));
    QCOMPARE(m_client->process().exitCode(), 0);
}

// On the main window a click draws another card, in the dialog "Abbrechen"
// closes it; origin is the window's client area as it is now.
void TestWaylandProgram::goesOn(bool dialog, const QPoint& origin) {
    if (dialog) {
        m_weston->click(origin + QPoint(164, 68));
        QTRY_VERIFY_WITH_TIMEOUT(!m_client->running() || m_client->window(DialogCaption).isEmpty(),
                                 10000);
        QVERIFY2(m_client->running(), qPrintable(m_client->ending()));
        return;
    }
    const QPoint card = origin + QPoint(8, 16);
    // The window may still be returning from the maximise request: its card
    // is read once the compositor shows it whole again.
    int first = -1;
    QTRY_VERIFY_WITH_TIMEOUT((first = shownFace(m_weston->screenshot(), card)) >= 1, 10000);
    m_weston->click(origin + QPoint(43, 64));
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_client->running() || shownFace(m_weston->screenshot(), card) != first, 10000);
    QVERIFY2(m_client->running(), qPrintable(m_client->ending()));
}

void TestWaylandProgram::withoutWaylandPluginItSaysSoInOneLine() {
    // As without the Wayland plugin's package: Qt's platform plugin folder
    // with all of its plugins but Wayland's, put in place of the real one in
    // a mount namespace of the program's own.
    const QString platforms =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    QTemporaryDir copy;
    QDir installed(platforms);
    for (const QString& name : installed.entryList(QDir::Files))
        if (!name.startsWith(u"libqwayland"))
            QVERIFY(QFile::copy(installed.filePath(name), copy.filePath(name)));
    QVERIFY2(!installed.entryList({QStringLiteral("libqwayland*")}).isEmpty(),
             "the Wayland plugin is not installed, so hiding it shows nothing");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {"-rm", "true"});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        QSKIP("no mount namespace for this user (unshare -rm fails)");

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral("unshare"),
                  {"-rm", "sh", "-c", "mount --bind \"$0\" \"$1\" && exec \"$2\"", copy.path(),
                   platforms, TrainerProgram});
    QVERIFY(program.waitForFinished(10000));
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(error.count(u'\n'), 1);
    QVERIFY2(error.startsWith(u"learn-tessaro: ") && error.contains(u"Wayland") &&
                 error.contains(u"qt6-wayland"),
             qPrintable(error));
}

TESSARO_TEST_MAIN(TestWaylandProgram)
#include "wayland_program.moc"
