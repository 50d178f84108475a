/*
 * Tests a TPlayingCard in a small window: how its face index, value and suit keep in step, which
 * changes repaint it, and what its mouse and menu key signals report. init builds a new card for
 * each test function and data row, so every one starts from the ace of clubs; cleanup deletes the
 * window and the card with it. stateOf gathers the card's properties into a CardState, so that
 * whole states can be compared at once. Tests that count paints or send input show the window
 * first, and settle gives pending events time to arrive.
 */
#include "testmain.h"

#include "eplayingcard.h"
#include "paintcounter.h"
#include "playingcard.h"

#include <QContextMenuEvent>
#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The order of the fields matters: stateOf and the expected values in the tests fill the struct by
// position. The defaulted comparison covers every field.
struct CardState {
    int face, tool, back, value, suit;
    TShowOption show;
    bool selected;
    bool operator==(const CardState&) const = default;
};

CardState stateOf(const TPlayingCard& card) {
    return {card.FaceIndex(), card.ToolIndex(), card.BackIndex(), card.Value(),
            card.Suit(),      card.Show(),      card.Selected()};
}

// Runs the event loop for a short while, so that pending paints are delivered before a count
// begins, or an unwanted one has the chance to show up before the count is read.
void settle() {
    QCoreApplication::processEvents();
    QTest::qWait(30);
    QCoreApplication::processEvents();
}

} // namespace

class TestPlayingCard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newCardIsAceOfClubs();
    void faceIndexSetsValueAndSuit_data();
    void faceIndexSetsValueAndSuit();
    void valueAndSuitSetFaceIndex_data();
    void valueAndSuitSetFaceIndex();
    void outOfRangeRaisesAndKeepsState_data();
    void outOfRangeRaisesAndKeepsState();
    void repaintsOnlyWhatIsShown_data();
    void repaintsOnlyWhatIsShown();
    void storedLayoutOrderYieldsAceOfHearts();
    void mouseClicks();
    void mouseUpIsAReleaseOverTheCard_data();
    void mouseUpIsAReleaseOverTheCard();
    void menuKeyIsOneRightButton_data();
    void menuKeyIsOneRightButton();

private:
    // Becomes null by itself when cleanup deletes the window; m_card does not, and is valid only
    // until then.
    QPointer<QWidget> m_window;
    TPlayingCard* m_card = nullptr;
};

void TestPlayingCard::init() {
    m_window = new QWidget;
    m_window->resize(120, 140);
    m_card = new TPlayingCard(m_window);
    m_card->move(10, 10);
}

void TestPlayingCard::cleanup() {
    delete m_window;
}

void TestPlayingCard::newCardIsAceOfClubs() {
    QCOMPARE(stateOf(*m_card), (CardState{1, 0, 0, 1, 0, TPlayingCard::soFace, false}));
    // The size is the card's own, since init only moves it.
    QCOMPARE(m_card->size(), QSize(71, 96));
    QCOMPARE(m_card->accessibleName(), QStringLiteral("Kreuz As"));
}

void TestPlayingCard::faceIndexSetsValueAndSuit_data() {
    QTest::addColumn<int>("startFace");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("suit");
    QTest::addColumn<QString>("name");
    // Faces 1 to 52 run through clubs, diamonds, hearts and spades with 13 values each: face = 13
    // * suit + value, so 31 = 13 * 2 + 5 is the five of hearts. Faces 0 and 53 are the black and
    // the red joker, both with value 0.
    QTest::newRow("five of hearts") << 1 << 31 << 5 << 2 << "Herz 5";
    QTest::newRow("king of clubs") << 1 << 13 << 13 << 0 << "Kreuz König";
    QTest::newRow("ace of diamonds") << 1 << 14 << 1 << 1 << "Karo As";
    QTest::newRow("ten of spades") << 1 << 49 << 10 << 3 << "Pik 10";
    // A joker keeps a suit of its own colour, else takes clubs or diamonds.
    QTest::newRow("black joker from a spade") << 45 << 0 << 0 << 3 << "Schwarzer Joker";
    // Face 30 is a heart, so the black joker can't keep its suit and takes clubs, 0. From face 5,
    // a club, the red joker takes diamonds, 1.
    QTest::newRow("black joker from a heart") << 30 << 0 << 0 << 0 << "Schwarzer Joker";
    QTest::newRow("red joker from a heart") << 30 << 53 << 0 << 2 << "Roter Joker";
    QTest::newRow("red joker from a club") << 5 << 53 << 0 << 1 << "Roter Joker";
}

void TestPlayingCard::faceIndexSetsValueAndSuit() {
    QFETCH(int, startFace);
    QFETCH(int, face);
    QFETCH(int, value);
    QFETCH(int, suit);
    QFETCH(QString, name);
    m_card->setFaceIndex(startFace);
    m_card->setFaceIndex(face);
    QCOMPARE(m_card->FaceIndex(), face);
    QCOMPARE(m_card->Value(), value);
    QCOMPARE(m_card->Suit(), suit);
    QCOMPARE(m_card->accessibleName(), name);
    // Value and Suit lead back to the same face.
    m_card->setValue(value == 13 ? 12 : value + 1);
    // Comes from a neighbouring value, so that this is a real change and the face has to be worked
    // out anew. A black joker with suit 3 goes to value 1, face 40, and back to face 0. The king
    // steps down to 12, because 14 would be out of range.
    m_card->setValue(value);
    QCOMPARE(m_card->FaceIndex(), face);
}

void TestPlayingCard::valueAndSuitSetFaceIndex_data() {
    QTest::addColumn<int>("startFace");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("face");
    // Setting the value first makes the king of clubs, face 13; suit 3 then gives 13 * 3 + 13 =
    // 52.
    QTest::newRow("king then spades") << 1 << 13 << 3 << 52;
    // Value 0 picks the joker by the colour of the suit: diamonds and hearts give 53, clubs and
    // spades 0.
    QTest::newRow("joker on a diamond card") << 20 << 0 << 1 << 53;
    QTest::newRow("joker on a heart card") << 30 << 0 << 2 << 53;
    QTest::newRow("joker on a spade card") << 45 << 0 << 3 << 0;
    QTest::newRow("joker on a club card") << 3 << 0 << 0 << 0;
}

void TestPlayingCard::valueAndSuitSetFaceIndex() {
    QFETCH(int, startFace);
    QFETCH(int, value);
    QFETCH(int, suit);
    QFETCH(int, face);
    m_card->setFaceIndex(startFace);
    m_card->setValue(value);
    // In the joker rows this is the suit the card already has, and setting it must leave the joker
    // alone.
    m_card->setSuit(suit);
    QCOMPARE(m_card->FaceIndex(), face);
    QCOMPARE(m_card->Value(), value);
    QCOMPARE(m_card->Suit(), suit);
}

void TestPlayingCard::outOfRangeRaisesAndKeepsState_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    // 54, 14 and 4 lie one past the highest face, value and suit that the tests above set; -1
    // tries the lower end.
    QTest::newRow("face 54") << "FaceIndex" << 54 << "Face index out of range";
    QTest::newRow("face -1") << "FaceIndex" << -1 << "Face index out of range";
    QTest::newRow("value 14") << "Value" << 14 << "Value out of range";
    QTest::newRow("value -1") << "Value" << -1 << "Value out of range";
    QTest::newRow("suit 4") << "Suit" << 4 << "Suit out of range";
    QTest::newRow("back 11") << "BackIndex" << 11 << "Back index out of range";
    QTest::newRow("tool 5") << "ToolIndex" << 5 << "Tool index out of range";
}

void TestPlayingCard::outOfRangeRaisesAndKeepsState() {
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(QString, message);
    // Values other than the defaults, so that a failing setter that reset the card would be
    // noticed too.
    m_card->setFaceIndex(31);
    m_card->setToolIndex(2);
    m_card->setBackIndex(4);
    const CardState before = stateOf(*m_card);
    try {
        if (property == QLatin1String("FaceIndex"))
            m_card->setFaceIndex(value);
        else if (property == QLatin1String("Value"))
            m_card->setValue(value);
        else if (property == QLatin1String("Suit"))
            m_card->setSuit(value);
        else if (property == QLatin1String("BackIndex"))
            m_card->setBackIndex(value);
        else
            m_card->setToolIndex(value);
        // Reached only if the setter accepted the value. QFAIL leaves the function, and an
        // exception of another type would pass the handler below, so either way the test fails.
        QFAIL("no EPlayingCard raised");
    } catch (const EPlayingCard& e) {
        QCOMPARE(e.Message(), message);
    }
    // A refused value must not leave half a change behind, such as a new suit with the old face.
    QCOMPARE(stateOf(*m_card), before);
}

void TestPlayingCard::repaintsOnlyWhatIsShown_data() {
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("repaints");
    // Show 0 is the face, 1 the tool and 2 the back. The new card has face 1, value 1 and suit 0,
    // which decides whether a row's value is a change: suit 3 turns face 1 into 40, value 1 alters
    // nothing.
    QTest::newRow("face shown, face changes") << 0 << "FaceIndex" << 30 << true;
    QTest::newRow("face shown, same face") << 0 << "FaceIndex" << 1 << false;
    QTest::newRow("face shown, same value") << 0 << "Value" << 1 << false;
    QTest::newRow("face shown, suit changes") << 0 << "Suit" << 3 << true;
    QTest::newRow("face shown, tool changes") << 0 << "ToolIndex" << 3 << false;
    QTest::newRow("back shown, face changes") << 2 << "FaceIndex" << 30 << false;
    QTest::newRow("back shown, back changes") << 2 << "BackIndex" << 7 << true;
    QTest::newRow("tool shown, tool changes") << 1 << "ToolIndex" << 3 << true;
    QTest::newRow("tool shown, value changes") << 1 << "Value" << 9 << false;
    QTest::newRow("selected changes") << 0 << "Selected" << 1 << true;
    QTest::newRow("same selected") << 0 << "Selected" << 0 << false;
    QTest::newRow("show changes") << 0 << "Show" << 2 << true;
    QTest::newRow("same show") << 2 << "Show" << 2 << false;
}

void TestPlayingCard::repaintsOnlyWhatIsShown() {
    QFETCH(int, show);
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(bool, repaints);
    m_card->setShow(TShowOption(show));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The paints caused by showing the window must be over before counting starts, or they would
    // pass for repaints by the property.
    settle();
    PaintCounter counter(m_card);

    // setProperty returns false for a name the class does not declare, so a misspelt row fails
    // here. Show is passed as its enum type and Selected as a bool.
    QVERIFY(m_card->setProperty(property.toLatin1().constData(),
                                property == QLatin1String("Show")
                                    ? QVariant::fromValue(TShowOption(value))
                                : property == QLatin1String("Selected") ? QVariant(value != 0)
                                                                        : QVariant(value)));
    // An expected repaint ends the wait as soon as it comes, but its absence can be judged only
    // after a fixed time.
    if (repaints) {
        QTRY_VERIFY(counter.count > 0);
    } else {
        settle();
        QCOMPARE(counter.count, 0);
    }
}

void TestPlayingCard::storedLayoutOrderYieldsAceOfHearts() {
    // A stored layout applies every card property in declaration order.
    const QList<std::pair<const char*, QVariant>> layout = {
        {"FaceIndex", 27},  {"ToolIndex", 0}, {"BackIndex", 0},
        {"Value", 1},       {"Suit", 2},      {"Show", QVariant::fromValue(TPlayingCard::soFace)},
        {"Selected", false}};
    // Face 27 = 13 * 2 + 1 already means value 1 and suit 2, so the Value and Suit that follow
    // must agree with it and leave the face as it is.
    for (const auto& [name, value] : layout)
        QVERIFY(m_card->setProperty(name, value));
    QCOMPARE(stateOf(*m_card), (CardState{27, 0, 0, 1, 2, TPlayingCard::soFace, false}));
    QCOMPARE(m_card->accessibleName(), QStringLiteral("Herz As"));
}

// The click rule itself is tested on the panel, which shares it; here only
// that the card hands its events over to it.
void TestPlayingCard::mouseClicks() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QWindow* window = m_window->windowHandle();
    const QPoint centre = m_card->geometry().center();
    QSignalSpy clicks(m_card, &TPlayingCard::OnClick);
    QSignalSpy doubleClicks(m_card, &TPlayingCard::OnDblClick);
    QSignalSpy ups(m_card, &TPlayingCard::OnMouseUp);

    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(doubleClicks.count(), 0);
    QCOMPARE(ups.count(), 1);

    clicks.clear();
    ups.clear();
    QTest::mouseDClick(window, Qt::LeftButton, {}, centre);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(doubleClicks.count(), 1);
    // One for each release: the gesture has two, though it makes only one click.
    QCOMPARE(ups.count(), 2);
}

void TestPlayingCard::mouseUpIsAReleaseOverTheCard_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("pressOnCard");
    QTest::addColumn<bool>("releaseOnCard");
    QTest::addColumn<int>("mouseUps");
    QTest::addColumn<int>("clicks");
    QTest::newRow("right, on the card") << int(Qt::RightButton) << true << true << 1 << 0;
    QTest::newRow("right, released beside it") << int(Qt::RightButton) << true << false << 0 << 0;
    // Mouse-up depends on where the button is released, not on where it was pressed. A click also
    // needs the left button and a press on the card.
    QTest::newRow("right, pressed beside it") << int(Qt::RightButton) << false << true << 1 << 0;
    QTest::newRow("left, pressed beside it") << int(Qt::LeftButton) << false << true << 1 << 0;
    QTest::newRow("left, released beside it") << int(Qt::LeftButton) << true << false << 0 << 0;
}

// Through the window, where Qt sends the release to the widget that got the
// press.
void TestPlayingCard::mouseUpIsAReleaseOverTheCard() {
    QFETCH(int, button);
    QFETCH(bool, pressOnCard);
    QFETCH(bool, releaseOnCard);
    QFETCH(int, mouseUps);
    QFETCH(int, clicks);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QWindow* window = m_window->windowHandle();
    const QPoint onCard = m_card->geometry().center();
    // The card spans x 10 to 80, so this is (90, 5): inside the window, but to the right of the
    // card and above it.
    const QPoint beside(m_card->geometry().right() + 10, 5);
    QSignalSpy ups(m_card, &TPlayingCard::OnMouseUp);
    QSignalSpy clickSpy(m_card, &TPlayingCard::OnClick);
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(window, mouseButton, {}, pressOnCard ? onCard : beside);
    QTest::mouseRelease(window, mouseButton, {}, releaseOnCard ? onCard : beside);
    QCOMPARE(ups.count(), mouseUps);
    QCOMPARE(clickSpy.count(), clicks);
    // Without a signal there are no arguments to read. Argument 0 is the button and argument 2 the
    // position in the card's own coordinates: (45, 57) in the window becomes (35, 47).
    if (mouseUps == 1) {
        QCOMPARE(ups.at(0).at(0).value<Qt::MouseButton>(), mouseButton);
        QCOMPARE(ups.at(0).at(2).toPoint(), m_card->mapFrom(m_window, onCard));
    }
}

void TestPlayingCard::menuKeyIsOneRightButton_data() {
    // Each character one event: 'k' the menu key, 'r' the keyboard context
    // menu request X11 sends for it (first under a screen reader).
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("rightButtons");
    QTest::newRow("key alone") << u"k"_s << 1;
    QTest::newRow("request alone") << u"r"_s << 1;
    // Key and request stem from one press, so whichever comes second must not count again.
    QTest::newRow("key, then its request") << u"kr"_s << 1;
    QTest::newRow("request, then its key") << u"rk"_s << 1;
    QTest::newRow("two presses") << u"krkr"_s << 2;
    QTest::newRow("two presses under a screen reader") << u"rkrk"_s << 2;
    // No request comes between these keys, so the second is a press of its own and must not be
    // taken for the partner of the first.
    QTest::newRow("two keys alone") << u"kk"_s << 2;
}

void TestPlayingCard::menuKeyIsOneRightButton() {
    QFETCH(QString, events);
    QFETCH(int, rightButtons);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_card->setFocusPolicy(Qt::StrongFocus);
    m_card->setFocus();
    QSignalSpy ups(m_card, &TPlayingCard::OnMouseUp);
    for (QChar event : events) {
        if (event == u'k') {
            QTest::keyClick(m_card, Qt::Key_Menu);
        } else {
            const QPoint centre = m_card->rect().center();
            // Lives on the stack because sendEvent delivers it at once and takes no ownership. The
            // reason Keyboard sets it apart from a request made with the mouse.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, centre,
                                      m_card->mapToGlobal(centre));
            QApplication::sendEvent(m_card, &request);
        }
    }
    QCOMPARE(ups.count(), rightButtons);
}

TESSARO_TEST_MAIN(TestPlayingCard)
#include "tst_playingcard.moc"
