#include "testmain.h"

#include "boxanswerer.h"

#include "application.h"
#include "eplayingcard.h"
#include "playingcard.h"
#include "programwindows.h"
#include "userclick.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A card whose own event override throws, as a widget of ours might.
class ThrowingCard : public TPlayingCard {
public:
    using TPlayingCard::TPlayingCard;
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (onPress)
            onPress();
        TPlayingCard::mousePressEvent(event);
    }
};

} // namespace

class TestErrorBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void handlerErrorIsShownAndTheProgramGoesOn_data();
    void handlerErrorIsShownAndTheProgramGoesOn();
    void errorFromAnEventOverrideIsShown();
    void cardSetterCalledFromAnEventOverrideIsShown();
    void errorInTheMainWindowIsShownOverItAndTheDrillGoesOn();

private:
    // Two of these in a row are two clicks: Qt Test spaces its mouse events'
    // timestamps so that they never make a double click.
    void click();

    QWidget* m_window = nullptr;
    ThrowingCard* m_card = nullptr;
    int m_handled = 0;
};

void TestErrorBox::init() {
    m_window = new QWidget;
    m_window->resize(120, 130);
    m_card = new ThrowingCard(m_window);
    m_card->move(10, 10);
    m_handled = 0;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestErrorBox::cleanup() {
    delete m_window;
    m_window = nullptr;
    m_card = nullptr;
}

// A real click through the window system, as the user's mouse makes it.
void TestErrorBox::click() {
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, m_card->geometry().center());
}

void TestErrorBox::handlerErrorIsShownAndTheProgramGoesOn_data() {
    QTest::addColumn<bool>("fromCard"); // the card's own range check raises
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("card face out of range gets a stop")
        << true << QString() << u"Face index out of range."_s;
    QTest::newRow("full stop kept") << false << u"Karte fehlt."_s << u"Karte fehlt."_s;
    QTest::newRow("exclamation mark sorts before the stop")
        << false << u"Achtung!"_s << u"Achtung!"_s;
    QTest::newRow("letter x sorts after it") << false << u"x"_s << u"x."_s;
    QTest::newRow("empty message stays empty") << false << QString() << QString();
}

// The card's click handler is bound the way the windows bind theirs.
void TestErrorBox::handlerErrorIsShownAndTheProgramGoesOn() {
    QFETCH(bool, fromCard);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    bool fail = true;
    connect(m_card, &TPlayingCard::OnClick, m_card, [&] {
        Guarded([&] {
            if (fail && fromCard)
                m_card->setFaceIndex(54);
            if (fail)
                throw EPlayingCard(message);
            ++m_handled;
        });
    });

    TBoxAnswerer box;
    click();
    QCOMPARE(box.count, 1);
    QCOMPARE(box.caption, QStringLiteral("Learn Tessaro"));
    QCOMPARE(box.text, shown);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(box.modal);
    QCOMPARE(m_handled, 0);

    // The next click is handled as usual.
    fail = false;
    click();
    QCOMPARE(m_handled, 1);
    QCOMPARE(box.count, 1);
}

// Caught by the application object, the last net behind every event.
void TestErrorBox::errorFromAnEventOverrideIsShown() {
    bool fail = true;
    m_card->onPress = [&fail] {
        if (fail)
            throw EPlayingCard(u"Pressed too hard"_s);
    };
    connect(m_card, &TPlayingCard::OnClick, m_card, [this] { ++m_handled; });

    TBoxAnswerer box;
    click();
    QCOMPARE(box.count, 1);
    QCOMPARE(box.text, QStringLiteral("Pressed too hard."));
    QCOMPARE(box.icon, QMessageBox::Critical);

    fail = false;
    click();
    QCOMPARE(m_handled, 1);
    QCOMPARE(box.count, 1);
}

// The card control's own range check, raised inside a mouse event.
void TestErrorBox::cardSetterCalledFromAnEventOverrideIsShown() {
    int face = 54;
    m_card->onPress = [this, &face] { m_card->setFaceIndex(face); };

    TBoxAnswerer box;
    click();
    QCOMPARE(box.count, 1);
    QCOMPARE(box.caption, QStringLiteral("Learn Tessaro"));
    QCOMPARE(box.text, QStringLiteral("Face index out of range."));
    QCOMPARE(m_card->FaceIndex(), 1);

    face = 40;
    click();
    QCOMPARE(m_card->FaceIndex(), 40);
    QCOMPARE(box.count, 1);
}

// In the program's own windows: a handler bound to the practice card the way
// the window binds its own sets a face the card does not have. The real
// click shows the error box over the main window, and after OK the drill goes
// on from the card that was shown.
void TestErrorBox::errorInTheMainWindowIsShownOverItAndTheDrillGoesOn() {
    const TProgramWindows windows;
    TMainWin* window = windows.window();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    userClick(window->rbSortiert);
    QVERIFY(window->rbSortiert->isChecked());
    bool fail = true;
    connect(window->pcTraining, &TPlayingCard::OnClick, window, [window, &fail] {
        Guarded([window, &fail] {
            if (fail)
                window->pcTraining->setFaceIndex(54);
        });
    });

    TBoxAnswerer box;
    const int before = window->pcTraining->FaceIndex();
    userClick(window->pcTraining);
    // The window's own handler ran first and drew the next card in deck order.
    const int shown = before % 52 + 1;
    QCOMPARE(box.count, 1);
    QCOMPARE(box.caption, QStringLiteral("Learn Tessaro"));
    QCOMPARE(box.text, QStringLiteral("Face index out of range."));
    QCOMPARE(box.parent, window);
    QCOMPARE(window->pcTraining->FaceIndex(), shown);
    QCOMPARE(window->pcTraining->Value(), (shown - 1) % 13 + 1);
    QCOMPARE(window->pcTraining->Suit(), (shown - 1) / 13);

    fail = false;
    userClick(window->pcTraining);
    QCOMPARE(window->pcTraining->FaceIndex(), shown % 52 + 1);
    QCOMPARE(box.count, 1);
}

TESSARO_TEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
