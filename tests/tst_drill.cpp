/*
 * Drives the main window's card drill with mouse, keyboard and accessibility actions, and checks
 * the card shown and the two answer panels after each. Every test gets a fresh settings dialog and
 * main window from start(), with a fixed seed behind the random draws. Cards are numbered 1 to 52
 * in blocks of thirteen, from ace to king: clubs from 1, diamonds from 14, hearts from 27, spades
 * from 40. Most tests set a known card first, so that the expected number or text follows from it.
 */
#include "testmain.h"

#include "cardnames.h"
#include "mainwin.h"
#include "panel.h"
#include "playingcard.h"
#include "random.h"
#include "winsettings.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QObject>
#include <QRadioButton>
#include <QWindow>

#include <memory>

namespace {

// Unscoped, so that the values go into the int columns of the test data; the tests turn them back
// with Mouse(...).
enum Mouse { Click, DoubleClick, RightClick };

// Mouse input as a real mouse gives it: through the window, so a double click
// arrives as press, release, double click, release.
void mouse(QWidget* target, Mouse action) {
    // The handle exists only once the window has been created natively, so start() has to have
    // shown it before the first click.
    QWindow* window = target->window()->windowHandle();
    // The event goes to the window, not to the target, so the point must be in window coordinates
    // for Qt to find the child under it.
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    switch (action) {
    case Click:
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        break;
    case DoubleClick:
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        break;
    case RightClick:
        QTest::mouseClick(window, Qt::RightButton, {}, at);
        break;
    }
}

} // namespace

class TestDrill : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, so no row
    // sees the ticks or captions another one left.
    void init();
    void cleanup();

    void firstCardIsNeverTheLayoutsCard_data();
    void firstCardIsNeverTheLayoutsCard();
    void clickOnTheCard_data();
    void clickOnTheCard();
    void randomClicksStayInTickedSuits();
    void answerPanels_data();
    void answerPanels();
    void toggleComparesWholeStrings();
    void solutionRevealsWithEveryCard();
    void lastTickedSuitStays_data();
    void lastTickedSuitStays();
    void keyboardDrivesTheDrill();
    void assistiveTechnologyDrivesTheDrill();

private:
    void start(quint32 seed);
    void untick(const QList<QCheckBox*>& boxes);

    // Declared before the window, so that it is destroyed after it if cleanup() has not already
    // released both.
    std::unique_ptr<TWinSettings> m_settings;
    std::unique_ptr<TMainWin> m_window;
};

void TestDrill::init() {
    start(4711);
}

void TestDrill::start(quint32 seed) {
    // A test may call this again after init(), so the old window goes first, before the dialog
    // that WinSettings points to is replaced. The seed source and WinSettings are both set before
    // the new main window is built.
    m_window.reset();
    // Captured by value, because the source stays in use after start() has returned.
    Rtl::SetSeedSource([seed] { return seed; });
    m_settings = std::make_unique<TWinSettings>();
    WinSettings = m_settings.get();
    m_window = std::make_unique<TMainWin>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestDrill::cleanup() {
    // The reverse of start(): the window goes first, then the global pointer is cleared before its
    // dialog is deleted, so it never points to a dead one.
    m_window.reset();
    WinSettings = nullptr;
    m_settings.reset();
    Rtl::SetSeedSource(nullptr);
}

// Each click toggles, so the boxes must be ticked beforehand, as they are in a new window. At
// least one other suit has to stay ticked, since the last one cannot be unticked.
void TestDrill::untick(const QList<QCheckBox*>& boxes) {
    for (QCheckBox* box : boxes)
        mouse(box, Click);
}

void TestDrill::firstCardIsNeverTheLayoutsCard_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {0u, 1u, 42u, 4711u, 43'200'000u, 86'399'999u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestDrill::firstCardIsNeverTheLayoutsCard() {
    QFETCH(quint32, seed);
    // Replaces the window that init() made with its own fixed seed.
    start(seed);
    const int first = m_window->pcTraining->FaceIndex();
    QVERIFY(first >= 1 && first <= 52);
    // 27 is the ace of hearts, the one card a start must not show, whatever the seed.
    QVERIFY(first != 27);
    QCOMPARE(m_window->pBedeutung->Caption(), QString());
    QCOMPARE(m_window->pGrund->Caption(), QString());
    QCOMPARE(m_window->pcTraining->accessibleName(), Cards::FaceName(first));
    // The injected seed makes the start repeatable.
    start(seed);
    QCOMPARE(m_window->pcTraining->FaceIndex(), first);
}

void TestDrill::clickOnTheCard_data() {
    QTest::addColumn<bool>("sorted");
    // Object names rather than pointers, because the data is built apart from the window that each
    // row gets in init().
    QTest::addColumn<QStringList>("unticked");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("expected");
    const QStringList none;
    const QStringList heartsOnly{"chbKaro", "chbPik", "chbKreuz"};
    QTest::newRow("sorted: king of clubs to ace of diamonds")
        << true << none << 13 << int(Click) << 14;
    QTest::newRow("sorted: last card wraps to the first") << true << none << 52 << int(Click) << 1;
    QTest::newRow("sorted, hearts only: king to ace")
        << true << heartsOnly << 39 << int(Click) << 27;
    // The starting card need not belong to a ticked suit: from 5, the six of clubs onwards and all
    // diamonds are passed over up to 27.
    QTest::newRow("sorted, hearts only: from a club")
        << true << heartsOnly << 5 << int(Click) << 27;
    // Both presses of a double click count, so the card goes from 10 over 11 to 12.
    QTest::newRow("sorted: double click advances two")
        << true << none << 10 << int(DoubleClick) << 12;
    QTest::newRow("sorted: right click draws nothing")
        << true << none << 10 << int(RightClick) << 10;
    QTest::newRow("random: right click draws nothing")
        << false << none << 33 << int(RightClick) << 33;
}

void TestDrill::clickOnTheCard() {
    QFETCH(bool, sorted);
    QFETCH(QStringList, unticked);
    QFETCH(int, from);
    QFETCH(int, action);
    QFETCH(int, expected);
    if (sorted)
        mouse(m_window->rbSortiert, Click);
    // For the random rows nothing was clicked, so this checks that a new window does not start in
    // sorted order.
    QCOMPARE(m_window->rbSortiert->isChecked(), sorted);
    for (const QString& name : unticked)
        mouse(m_window->findChild<QCheckBox*>(name), Click);
    // Set after the boxes are clicked, so that the step under test starts from this card whatever
    // the clicks did.
    m_window->pcTraining->setFaceIndex(from);

    mouse(m_window->pcTraining, Mouse(action));
    QCOMPARE(m_window->pcTraining->FaceIndex(), expected);
    QCOMPARE(m_window->pcTraining->accessibleName(), Cards::FaceName(expected));
}

void TestDrill::randomClicksStayInTickedSuits() {
    // Leaves only hearts, cards 27 to 39.
    untick({m_window->chbKaro, m_window->chbPik, m_window->chbKreuz});
    int previous = m_window->pcTraining->FaceIndex();
    for (int i = 0; i < 12; ++i) {
        // A double click draws twice, so it may come back to the card before.
        const bool twice = i % 3 == 0;
        // Rounds 0, 3, 6 and 9 are double clicks and the other eight single ones, which makes
        // sixteen draws in all.
        mouse(m_window->pcTraining, twice ? DoubleClick : Click);
        const int card = m_window->pcTraining->FaceIndex();
        QVERIFY2(card >= 27 && card <= 39, qPrintable(QString::number(card)));
        if (!twice)
            QVERIFY(card != previous);
        previous = card;
    }
}

void TestDrill::answerPanels_data() {
    QTest::addColumn<QList<int>>("targets"); // 0 pBedeutung, 1 pGrund, 2 the card
    QTest::addColumn<QList<int>>("actions");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("reason");
    // The texts of card 34, the eight of hearts (26 + 8), which answerPanels() sets before it
    // plays a row. Another card there needs other texts here.
    const QString image = u"Pulsierendes Herz"_qs;
    const QString name = u"Herz 8"_qs;
    const QString why = u"8 = zwei Herzkammern"_qs;
    QTest::newRow("one click shows the image")
        << QList<int>{0} << QList<int>{Click} << image << QString();
    QTest::newRow("second click shows the name")
        << QList<int>{0, 0} << QList<int>{Click, Click} << name << QString();
    QTest::newRow("third click the image again")
        << QList<int>{0, 0, 0} << QList<int>{Click, Click, Click} << image << QString();
    QTest::newRow("double click toggles twice")
        << QList<int>{0} << QList<int>{DoubleClick} << name << QString();
    QTest::newRow("right click on the card toggles")
        << QList<int>{2} << QList<int>{RightClick} << image << QString();
    QTest::newRow("right click then panel click")
        << QList<int>{2, 0} << QList<int>{RightClick, Click} << name << QString();
    QTest::newRow("reason click") << QList<int>{1} << QList<int>{Click} << QString() << why;
    QTest::newRow("reason clicked again stays")
        << QList<int>{1, 1} << QList<int>{Click, Click} << QString() << why;
    // The first two clicks fill both panels, so the empty captions at the end come from the draw
    // and not from the start.
    QTest::newRow("new card empties both")
        << QList<int>{0, 1, 2} << QList<int>{Click, Click, Click} << QString() << QString();
}

void TestDrill::answerPanels() {
    QFETCH(QList<int>, targets);
    QFETCH(QList<int>, actions);
    QFETCH(QString, meaning);
    QFETCH(QString, reason);
    m_window->pcTraining->setFaceIndex(34);
    // The order is that of the target numbers in the data: 0, 1, 2.
    QWidget* widgets[] = {m_window->pBedeutung, m_window->pGrund, m_window->pcTraining};
    for (qsizetype i = 0; i < targets.size(); ++i)
        mouse(widgets[targets[i]], Mouse(actions[i]));
    QCOMPARE(m_window->pBedeutung->Caption(), meaning);
    QCOMPARE(m_window->pGrund->Caption(), reason);
}

void TestDrill::toggleComparesWholeStrings() {
    m_window->pcTraining->setFaceIndex(7);
    mouse(m_window->pBedeutung, Click);
    // The image text of this card begins with a blank, which is what the last step relies on.
    QCOMPARE(m_window->pBedeutung->Caption(), u" Pistole"_qs);
    mouse(m_window->pBedeutung, Click);
    QCOMPARE(m_window->pBedeutung->Caption(), u"Kreuz 7"_qs);
    // Without its leading blank the image is not the image.
    m_window->pBedeutung->setCaption(u"Pistole"_qs);
    // A caption that is not exactly the image leads to the image. A comparison that ignored blanks
    // would take it for the image and show "Kreuz 7" instead.
    mouse(m_window->pBedeutung, Click);
    QCOMPARE(m_window->pBedeutung->Caption(), u" Pistole"_qs);
}

void TestDrill::solutionRevealsWithEveryCard() {
    // Sorted order makes the next card predictable: 34 is followed by 35.
    mouse(m_window->rbSortiert, Click);
    m_window->pcTraining->setFaceIndex(34);
    mouse(m_window->pBedeutung, Click); // the image is already showing
    mouse(m_window->chbLoesung, Click);
    // Ticking the box moves the meaning on as a click would: the image was showing, so the name
    // comes.
    QCOMPARE(m_window->pBedeutung->Caption(), u"Herz 8"_qs);
    QCOMPARE(m_window->pGrund->Caption(), u"8 = zwei Herzkammern"_qs);

    mouse(m_window->pcTraining, Click);
    QCOMPARE(m_window->pcTraining->FaceIndex(), 35);
    // The new card starts from an empty panel, so here it is the image that is revealed, not the
    // name.
    QCOMPARE(m_window->pBedeutung->Caption(), u"Tupfer"_qs);
    QCOMPARE(m_window->pGrund->Caption(), u"Wegen der Form"_qs);

    mouse(m_window->chbLoesung, Click);
    // Unticking empties both panels at once, and the card drawn after that stays unrevealed.
    QCOMPARE(m_window->pBedeutung->Caption(), QString());
    QCOMPARE(m_window->pGrund->Caption(), QString());
    mouse(m_window->pcTraining, Click);
    QCOMPARE(m_window->pBedeutung->Caption(), QString());
}

void TestDrill::lastTickedSuitStays_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("byCode");
    // Four boxes, each unticked by a click and by setChecked(), give eight rows. The rule has to
    // hold for both ways.
    for (const char* box : {"chbHerz", "chbKaro", "chbPik", "chbKreuz"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 clicked").arg(box))) << box << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 set by code").arg(box))) << box << true;
    }
}

void TestDrill::lastTickedSuitStays() {
    QFETCH(QString, last);
    QFETCH(bool, byCode);
    QList<QCheckBox*> others;
    for (QCheckBox* box :
         {m_window->chbHerz, m_window->chbKaro, m_window->chbPik, m_window->chbKreuz})
        if (box->objectName() != last)
            others << box;
    // Three clicks leave last as the only ticked box.
    untick(others);
    for (QCheckBox* box : others)
        QVERIFY(!box->isChecked());

    auto* lastBox = m_window->findChild<QCheckBox*>(last);
    if (byCode)
        lastBox->setChecked(false);
    else
        mouse(lastBox, Click);
    QVERIFY(lastBox->isChecked());
    // And a ticked box that is not the last can still be unticked.
    mouse(others[0], Click);
    // The first click ticks a second suit, so the next one may untick it again: last is still
    // there.
    QVERIFY(others[0]->isChecked());
    mouse(others[0], Click);
    QVERIFY(!others[0]->isChecked());
}

void TestDrill::keyboardDrivesTheDrill() {
    mouse(m_window->rbSortiert, Click);
    m_window->pcTraining->setFaceIndex(20);
    m_window->pcTraining->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window->pcTraining, Qt::Key_Space);
    // Space draws as a left click does, so sorted order goes from 20 to 21, the eight of diamonds
    // (13 + 8).
    QCOMPARE(m_window->pcTraining->FaceIndex(), 21);
    // The menu key does what the right button does.
    QTest::keyClick(m_window->pcTraining, Qt::Key_Menu);
    QCOMPARE(m_window->pBedeutung->Caption(), u"2 Jonglierbälle"_qs);
    // Shift+F10 is the second reveal on the same card, so it turns the image into the name.
    QTest::keyClick(m_window->pcTraining, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(m_window->pBedeutung->Caption(), u"Karo 8"_qs);
    m_window->pGrund->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window->pGrund, Qt::Key_Space);
    QCOMPARE(m_window->pGrund->Caption(), u"8 = 2 fliegende Bälle"_qs);
}

void TestDrill::assistiveTechnologyDrivesTheDrill() {
    mouse(m_window->rbSortiert, Click);
    m_window->pcTraining->setFaceIndex(1);
    // Qt keeps and owns the interface, so it is not deleted here.
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(m_window->pcTraining);
    QVERIFY(card && card->actionInterface());
    QCOMPARE(card->role(), QAccessible::Graphic);
    // The press action stands for the left click and the menu action below for the right one: the
    // first draws card 2, the second reveals its image.
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_window->pcTraining->FaceIndex(), 2);
    QCOMPARE(card->text(QAccessible::Name), u"Kreuz 2"_qs);
    card->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QCOMPARE(m_window->pBedeutung->Caption(), u"Kirchenglocke"_qs);
    QAccessibleInterface* meaning = QAccessible::queryAccessibleInterface(m_window->pBedeutung);
    QCOMPARE(meaning->text(QAccessible::Name), u"Bild: Kirchenglocke"_qs);
    QAccessibleInterface* reason = QAccessible::queryAccessibleInterface(m_window->pGrund);
    // The reason has not been revealed, so the name is the bare label; the meaning above has its
    // caption after the label.
    QCOMPARE(reason->text(QAccessible::Name), u"Grund"_qs);
}

// The main() made here has the picture store and the application object ready before TestDrill is
// constructed, which its windows depend on.
TESSARO_TEST_MAIN(TestDrill)
#include "tst_drill.moc"
