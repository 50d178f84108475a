/*
 * Drives the practice half of the main window with clicks, keys and accessibility actions, then
 * reads back the card and the two answer panels. init() opens fresh windows from a fixed seed for
 * each test or data row, so the first card is repeatable. Most tests then choose order and suits,
 * put a known face on the card and act from there. Faces run from 1 to 52 in blocks of 13: Kreuz
 * from 1, Karo from 14, Herz from 27, Pik from 40. Face 34 is therefore Herz 8, because 33 / 13 is
 * 2 with 7 left over.
 */
#include "testmain.h"

#include "cardnames.h"
#include "panel.h"
#include "playingcard.h"
#include "programwindows.h"
#include "random.h"
#include "userclick.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QObject>
#include <QRadioButton>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

class TestDrill : public QObject {
    Q_OBJECT
private slots:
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

    // Owns the windows; m_window is only a borrowed pointer into them and is valid from start()
    // until the next reset.
    std::unique_ptr<TProgramWindows> m_windows;
    TMainWin* m_window = nullptr;
};

void TestDrill::init() {
    start(4711);
}

// The order matters: the old windows go first, and the seed source is set before the new ones are
// built, because the first card is drawn during construction. Setting it later would leave that
// card to another seed.
void TestDrill::start(quint32 seed) {
    m_windows.reset();
    Rtl::SetSeedSource([seed] { return seed; });
    m_windows = std::make_unique<TProgramWindows>();
    m_window = m_windows->window();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestDrill::cleanup() {
    m_window = nullptr;
    m_windows.reset();
    // The seed source is program-wide state, so it is taken out again and the fixed seed does not
    // outlive the test.
    Rtl::SetSeedSource(nullptr);
}

// A click toggles, so the boxes passed in must be ticked beforehand. At least one suit has to be
// left out of the list, since the window refuses to untick the last one.
void TestDrill::untick(const QList<QCheckBox*>& boxes) {
    for (QCheckBox* box : boxes)
        userClick(box);
}

void TestDrill::firstCardIsNeverTheLayoutsCard_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {0u, 1u, 42u, 4711u, 43'200'000u, 86'399'999u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestDrill::firstCardIsNeverTheLayoutsCard() {
    QFETCH(quint32, seed);
    // init() has already opened windows with its own seed; this replaces them with windows seeded
    // from the row.
    start(seed);
    const int first = m_window->pcTraining->FaceIndex();
    QVERIFY(first >= 1 && first <= 52);
    // 27 is the face stored in the layout. Seeing it here would mean that no draw took place or
    // that the draw repeated the current card.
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
    QTest::addColumn<QStringList>("unticked");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("expected");
    const QStringList none;
    const int click = int(TMouse::Left);
    // What card comes next is the rule's own table (tst_nextcard); here each
    // control reaches it: the order buttons and every suit box.
    QTest::newRow("sorted: a click draws the next card") << true << none << 20 << click << 21;
    // With one suit ticked, the sorted order wraps inside that suit: from 52 the search passes the
    // end of the deck and stops at the suit's first face, 1, 14 or 27. From face 5 with only Pik
    // ticked it skips ahead to 40.
    QTest::newRow("sorted, only chbKreuz: from the last card")
        << true << QStringList{"chbKaro", "chbHerz", "chbPik"} << 52 << click << 1;
    QTest::newRow("sorted, only chbKaro: from the last card")
        << true << QStringList{"chbKreuz", "chbHerz", "chbPik"} << 52 << click << 14;
    QTest::newRow("sorted, only chbHerz: from the last card")
        << true << QStringList{"chbKreuz", "chbKaro", "chbPik"} << 52 << click << 27;
    QTest::newRow("sorted, only chbPik: from a club")
        << true << QStringList{"chbKreuz", "chbKaro", "chbHerz"} << 5 << click << 40;
    QTest::newRow("sorted: double click advances two")
        << true << none << 10 << int(TMouse::Double) << 12;
    QTest::newRow("sorted: right click draws nothing")
        << true << none << 10 << int(TMouse::Right) << 10;
    QTest::newRow("random: right click draws nothing")
        << false << none << 33 << int(TMouse::Right) << 33;
}

void TestDrill::clickOnTheCard() {
    QFETCH(bool, sorted);
    QFETCH(QStringList, unticked);
    QFETCH(int, from);
    QFETCH(int, action);
    QFETCH(int, expected);
    if (sorted)
        userClick(m_window->rbSortiert);
    // Rows with sorted false click no order button and so rely on the window starting in random
    // order; this confirms that start state as well.
    QCOMPARE(m_window->rbSortiert->isChecked(), sorted);
    for (const QString& name : unticked)
        userClick(m_window->findChild<QCheckBox*>(name));
    // Set after the order and suit clicks, so that the draw starts from this face whatever those
    // controls did to the card.
    m_window->pcTraining->setFaceIndex(from);

    userClick(m_window->pcTraining, TMouse(action));
    QCOMPARE(m_window->pcTraining->FaceIndex(), expected);
    QCOMPARE(m_window->pcTraining->accessibleName(), Cards::FaceName(expected));
}

void TestDrill::randomClicksStayInTickedSuits() {
    // Leaves only Herz ticked, faces 27 to 39. The card on show may still belong to another suit,
    // so the very first click already has to land in the range.
    untick({m_window->chbKaro, m_window->chbPik, m_window->chbKreuz});
    int previous = m_window->pcTraining->FaceIndex();
    for (int i = 0; i < 12; ++i) {
        // A double click draws twice, so it may come back to the card before.
        const bool twice = i % 3 == 0;
        userClick(m_window->pcTraining, twice ? TMouse::Double : TMouse::Left);
        const int card = m_window->pcTraining->FaceIndex();
        QVERIFY2(card >= 27 && card <= 39, qPrintable(QString::number(card)));
        // A single draw must change the card. Rounds 0, 3, 6 and 9 are double clicks and are
        // exempt; the other eight are checked.
        if (!twice)
            QVERIFY(card != previous);
        previous = card;
    }
}

void TestDrill::answerPanels_data() {
    // Targets index the widgets array in answerPanels(), and actions holds the mouse action for
    // the same step, so both lists in a row must have equal length.
    QTest::addColumn<QList<int>>("targets"); // 0 pBedeutung, 1 pGrund, 2 the card
    QTest::addColumn<QList<int>>("actions");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("reason");
    const QString image = u"Pulsierendes Herz"_s;
    const QString name = u"Herz 8"_s;
    const QString why = u"8 = zwei Herzkammern"_s;
    const int click = int(TMouse::Left);
    QTest::newRow("one click shows the image")
        << QList<int>{0} << QList<int>{click} << image << QString();
    QTest::newRow("second click shows the name")
        << QList<int>{0, 0} << QList<int>{click, click} << name << QString();
    QTest::newRow("third click the image again")
        << QList<int>{0, 0, 0} << QList<int>{click, click, click} << image << QString();
    QTest::newRow("double click toggles twice")
        << QList<int>{0} << QList<int>{int(TMouse::Double)} << name << QString();
    QTest::newRow("right click on the card toggles")
        << QList<int>{2} << QList<int>{int(TMouse::Right)} << image << QString();
    // The right click on the card and the click on the panel work on the same toggle: the first
    // shows the image, the second moves on to the name.
    QTest::newRow("right click then panel click")
        << QList<int>{2, 0} << QList<int>{int(TMouse::Right), click} << name << QString();
    QTest::newRow("reason click") << QList<int>{1} << QList<int>{click} << QString() << why;
    QTest::newRow("reason clicked again stays")
        << QList<int>{1, 1} << QList<int>{click, click} << QString() << why;
    QTest::newRow("new card empties both")
        << QList<int>{0, 1, 2} << QList<int>{click, click, click} << QString() << QString();
}

void TestDrill::answerPanels() {
    QFETCH(QList<int>, targets);
    QFETCH(QList<int>, actions);
    QFETCH(QString, meaning);
    QFETCH(QString, reason);
    // Face 34 is Herz 8, the card whose texts the rows expect. Both panels are still empty at this
    // point.
    m_window->pcTraining->setFaceIndex(34);
    QWidget* widgets[] = {m_window->pBedeutung, m_window->pGrund, m_window->pcTraining};
    for (qsizetype i = 0; i < targets.size(); ++i)
        userClick(widgets[targets[i]], TMouse(actions[i]));
    QCOMPARE(m_window->pBedeutung->Caption(), meaning);
    QCOMPARE(m_window->pGrund->Caption(), reason);
}

// The toggle keeps no state besides the caption: if the caption equals the card's image text, the
// name follows, otherwise the image. The stored image for face 7 begins with a blank, so a caption
// without it counts as something else and brings the image back, not the name.
void TestDrill::toggleComparesWholeStrings() {
    m_window->pcTraining->setFaceIndex(7);
    userClick(m_window->pBedeutung);
    QCOMPARE(m_window->pBedeutung->Caption(), u" Pistole"_s);
    userClick(m_window->pBedeutung);
    QCOMPARE(m_window->pBedeutung->Caption(), u"Kreuz 7"_s);
    // Without its leading blank the image is not the image.
    m_window->pBedeutung->setCaption(u"Pistole"_s);
    userClick(m_window->pBedeutung);
    QCOMPARE(m_window->pBedeutung->Caption(), u" Pistole"_s);
}

void TestDrill::solutionRevealsWithEveryCard() {
    // Sorted order makes the card after 34 predictable, so the texts expected for face 35 can be
    // written down.
    userClick(m_window->rbSortiert);
    m_window->pcTraining->setFaceIndex(34);
    userClick(m_window->pBedeutung); // the image is already showing
    // Ticking the box sets the name outright; a plain toggle from the image would give the same
    // name here, but the reason panel fills too, without a click of its own.
    userClick(m_window->chbLoesung);
    QCOMPARE(m_window->pBedeutung->Caption(), u"Herz 8"_s);
    QCOMPARE(m_window->pGrund->Caption(), u"8 = zwei Herzkammern"_s);

    userClick(m_window->pcTraining);
    QCOMPARE(m_window->pcTraining->FaceIndex(), 35);
    QCOMPARE(m_window->pBedeutung->Caption(), u"Tupfer"_s);
    QCOMPARE(m_window->pGrund->Caption(), u"Wegen der Form"_s);

    // Unticking empties both panels at once, and the next card must then arrive without its
    // solution.
    userClick(m_window->chbLoesung);
    QCOMPARE(m_window->pBedeutung->Caption(), QString());
    QCOMPARE(m_window->pGrund->Caption(), QString());
    userClick(m_window->pcTraining);
    QCOMPARE(m_window->pBedeutung->Caption(), QString());
}

void TestDrill::lastTickedSuitStays_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("byCode");
    for (const char* box : {"chbHerz", "chbKaro", "chbPik", "chbKreuz"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 clicked").arg(box))) << box << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 set by code").arg(box))) << box << true;
    }
}

// Unticks the other three suits, then tries to clear the remaining one by a click or by
// setChecked(false). The second way sends no mouse event, so the rule has to hold for the state
// change itself.
void TestDrill::lastTickedSuitStays() {
    QFETCH(QString, last);
    QFETCH(bool, byCode);
    QList<QCheckBox*> others;
    for (QCheckBox* box :
         {m_window->chbHerz, m_window->chbKaro, m_window->chbPik, m_window->chbKreuz})
        if (box->objectName() != last)
            others << box;
    untick(others);
    for (QCheckBox* box : others)
        QVERIFY(!box->isChecked());

    auto* lastBox = m_window->findChild<QCheckBox*>(last);
    if (byCode)
        lastBox->setChecked(false);
    else
        userClick(lastBox);
    QVERIFY(lastBox->isChecked());
    // And a ticked box that is not the last can still be unticked.
    userClick(others[0]);
    // With two suits ticked again the rule no longer applies, so the following click may clear
    // this box.
    QVERIFY(others[0]->isChecked());
    userClick(others[0]);
    QVERIFY(!others[0]->isChecked());
}

void TestDrill::keyboardDrivesTheDrill() {
    userClick(m_window->rbSortiert);
    m_window->pcTraining->setFaceIndex(20);
    m_window->pcTraining->setFocus(Qt::TabFocusReason);
    // Space acts as a left click and moves from 20 to 21, which is Karo 8. The two menu keys then
    // step the same toggle, image first and name second.
    QTest::keyClick(m_window->pcTraining, Qt::Key_Space);
    QCOMPARE(m_window->pcTraining->FaceIndex(), 21);
    // The menu key does what the right button does.
    QTest::keyClick(m_window->pcTraining, Qt::Key_Menu);
    QCOMPARE(m_window->pBedeutung->Caption(), u"2 Jonglierbälle"_s);
    QTest::keyClick(m_window->pcTraining, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(m_window->pBedeutung->Caption(), u"Karo 8"_s);
    m_window->pGrund->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window->pGrund, Qt::Key_Space);
    QCOMPARE(m_window->pGrund->Caption(), u"8 = 2 fliegende Bälle"_s);
}

void TestDrill::assistiveTechnologyDrivesTheDrill() {
    userClick(m_window->rbSortiert);
    m_window->pcTraining->setFaceIndex(1);
    // Qt's accessibility cache owns the interfaces returned here, so the test does not delete
    // them.
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(m_window->pcTraining);
    QVERIFY(card && card->actionInterface());
    QCOMPARE(card->role(), QAccessible::Graphic);
    // Press draws the next card as a left click does, and the show-menu action below reveals the
    // image as a right click does. The accessible names must follow: a filled panel reads as field
    // name plus caption, an empty one as the field name alone.
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_window->pcTraining->FaceIndex(), 2);
    QCOMPARE(card->text(QAccessible::Name), u"Kreuz 2"_s);
    card->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QCOMPARE(m_window->pBedeutung->Caption(), u"Kirchenglocke"_s);
    QAccessibleInterface* meaning = QAccessible::queryAccessibleInterface(m_window->pBedeutung);
    QCOMPARE(meaning->text(QAccessible::Name), u"Bild: Kirchenglocke"_s);
    QAccessibleInterface* reason = QAccessible::queryAccessibleInterface(m_window->pGrund);
    QCOMPARE(reason->text(QAccessible::Name), u"Grund"_s);
}

TESSARO_TEST_MAIN(TestDrill)
#include "tst_drill.moc"
