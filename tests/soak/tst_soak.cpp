/*
 * Runs the random driver on the program's windows and shows that its rules really fail on a broken
 * state. init() builds fresh windows and cleanup() destroys them, so nothing a test breaks reaches
 * the next one. The long test plays a number of actions and then looks at the tally; the table
 * test plays none, but damages the window in one way per row and compares what broken() says. One
 * seed feeds both the driver and the program's own random generator, which is what makes a run
 * repeatable.
 */
#include "testmain.h"

#include "application.h"
#include "playingcard.h"
#include "programwindows.h"
#include "random.h"
#include "soakdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QObject>
#include <QSignalBlocker>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The normal test run plays this many; the soak target sets far more.
constexpr qint64 DefaultActions = 5000;
// Fixed, so that a run without the environment variable plays the same sequence each time.
constexpr std::uint32_t DefaultSeed = 20240611;

std::uint32_t soakSeed() {
    bool ok = false;
    // An unset variable, text that is no number and a value beyond 32 bits all clear ok and give
    // the default. 0 is accepted as a seed.
    const uint seed = qEnvironmentVariable("TESSARO_SOAK_SEED").toUInt(&ok);
    return ok ? seed : DefaultSeed;
}

qint64 soakActions() {
    bool ok = false;
    const qint64 count = qEnvironmentVariable("TESSARO_SOAK_ACTIONS").toLongLong(&ok);
    // Here 0 and negative counts fall back as well, since such a run would play nothing and pass.
    return ok && count > 0 ? count : DefaultActions;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these two by name and calls them around each test function, and around each
    // data row of brokenStateIsCaught().
    void init();
    void cleanup();

    void randomUserActionsKeepTheRules();
    void brokenStateIsCaught_data();
    void brokenStateIsCaught();

private:
    std::unique_ptr<TProgramWindows> m_windows;
};

// The program's windows with its own random generator seeded for
// repeatability.
void TestSoak::init() {
    // Set before the windows are built, so that numbers drawn during their construction come from
    // the seed too.
    Rtl::SetSeedSource([] { return soakSeed(); });
    m_windows = std::make_unique<TProgramWindows>();
    m_windows->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_windows->window()));
}

void TestSoak::cleanup() {
    // The windows go first and so keep the seeded source for as long as they live.
    m_windows.reset();
    Rtl::SetSeedSource(nullptr);
}

void TestSoak::randomUserActionsKeepTheRules() {
    const std::uint32_t seed = soakSeed();
    const qint64 count = soakActions();
    TSoakDriver driver(m_windows->window(), m_windows->settings(), seed);
    QElapsedTimer clock;
    clock.start();
    const bool kept = driver.run(count);
    // A run shorter than a millisecond counts as one, which avoids dividing by zero below.
    const double seconds = std::max<qint64>(clock.elapsed(), 1) / 1000.0;
    qInfo("seed %u: %lld actions in %.1f s, %.0f actions/s", seed, driver.Actions(), seconds,
          driver.Actions() / seconds);
    // The message gives the actions played, not the count asked for: a rule broken at action 312
    // of 5000 is repeated with 312.
    QVERIFY2(kept,
             qPrintable(driver.failure() + QStringLiteral("\nRepeat with TESSARO_SOAK_SEED=%1 "
                                                          "TESSARO_SOAK_ACTIONS=%2")
                                               .arg(seed)
                                               .arg(driver.Actions())));

    // Every kind of action came up, so the run tried what it claims to.
    const QStringList kinds = {"left click",
                               "right click",
                               "double click",
                               "key",
                               "Start",
                               "Einstellungen",
                               "dialog opened",
                               "dialog left click",
                               "dialog right click",
                               "dialog double click",
                               "typed text",
                               "composed text",
                               "context-menu paste",
                               "context menu entry",
                               "close with OK",
                               "close with Abbrechen",
                               "close with Enter",
                               "Escape does not close",
                               "close with the close box",
                               "main window shown again"};
    // A shorter run may miss a rare kind by chance, so it isn't held to this. The texts must equal
    // the kinds passed to begin().
    if (count >= DefaultActions)
        for (const QString& kind : kinds)
            QVERIFY2(driver.Tally().count(kind) > 0, qPrintable(kind));
}

// The rules the soak checks do fail on a state a fault would leave behind.
void TestSoak::brokenStateIsCaught_data() {
    QTest::addColumn<std::function<void(TMainWin*)>>("breakIt");
    // The exact text broken() must return, so each row also proves that the intended rule spoke
    // and not an earlier one.
    QTest::addColumn<QString>("broken");
    // 53 is the first index above the range of 1 to 52.
    QTest::newRow("a joker on the practice card")
        << std::function<void(TMainWin*)>([](TMainWin* w) { w->pcTraining->setFaceIndex(53); })
        << "the practice card is 53";
    QTest::newRow("another card's image") << std::function<void(TMainWin*)>([](TMainWin* w) {
        w->pcTraining->setFaceIndex(34);
        w->pBedeutung->setCaption(w->CardTable[35].Bedeutung);
    }) << "pBedeutung shows \"Tupfer\" for card 34";
    QTest::newRow("another card's reason") << std::function<void(TMainWin*)>([](TMainWin* w) {
        w->pcTraining->setFaceIndex(35);
        w->pGrund->setCaption(w->CardTable[34].Grund);
    }) << "pGrund shows \"8 = zwei Herzkammern\" for card 35";
    QTest::newRow("no suit ticked") << std::function<void(TMainWin*)>([](TMainWin* w) {
        for (QCheckBox* box : {w->chbHerz, w->chbKaro, w->chbPik, w->chbKreuz}) {
            // Keeps the window from hearing of the change, so it can't react and tick a box again.
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
    }) << "no suit box is ticked";
    QTest::newRow("a sequence of the wrong length")
        << std::function<void(TMainWin*)>([](TMainWin* w) {
               // A real click, so the driver counts a Start and applies the rule for afterwards;
               // one entry is then taken off the 52.
               w->bStart->click();
               w->MasterSequence.removeLast();
           })
        << "after Start CardCount is 52 and MasterSequence has 51 entries";
    QTest::newRow("an error box") << std::function<void(TMainWin*)>([](TMainWin* w) {
        // The driver's box answerer closes the error box and keeps its text, so the test doesn't
        // wait for a user.
        Guarded([w] { w->pcTraining->setFaceIndex(-1); });
    }) << "the error box showed \"Face index out of range.\"";
}

void TestSoak::brokenStateIsCaught() {
    QFETCH(std::function<void(TMainWin*)>, breakIt);
    QFETCH(QString, broken);
    // Must exist before breakIt runs, as it has to notice the Start click and the error box.
    TSoakDriver driver(m_windows->window(), m_windows->settings(), soakSeed());
    // The fresh windows keep all rules, so what is reported afterwards comes from breakIt alone.
    QCOMPARE(driver.broken(), QString());
    breakIt(m_windows->window());
    QCOMPARE(driver.broken(), broken);
}

TESSARO_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
