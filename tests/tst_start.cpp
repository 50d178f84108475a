/*
 * Simulates clicks, keys and pastes to follow a card count from the edit in the settings dialog to
 * CardCount and MasterSequence in the main window. Every test function gets fresh windows from
 * init, which also points the global WinSettings at the dialog. A test changes the edit through
 * InSettings, and the new count reaches the main window when ClickStart follows, so the order of
 * these two calls matters.
 */
#include "testmain.h"

#include "edit.h"
#include "mainwin.h"
#include "panel.h"
#include "playingcard.h"
#include "updown.h"
#include "winsettings.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

// Start reads the card count from the settings dialog, as the program runs
// them: the main window first, then the hidden dialog, both kept throughout.
class TestStart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void withoutOpeningTheDialogStartTakes52();
    void stepUpAndAbbrechenStillCount();
    void smallerCountShortensTheSequence();
    void pastedCountStaysWithinRange_data();
    void pastedCountStaysWithinRange();

private:
    // Opens the dialog with "Einstellungen", runs the action inside its modal
    // loop, then closes it with the given button.
    void InSettings(const std::function<void()>& action, QPushButton* TWinSettings::*button);
    void ClickStart();
    void ChampionshipFieldUnchanged();

    std::unique_ptr<TMainWin> m_window;
    std::unique_ptr<TWinSettings> m_settings;
};

void TestStart::init() {
    // Set before the windows are built, so that they start out under German rules, where a dot
    // groups thousands and a comma marks the fraction; the pasted rows "1.234" and "12,5" depend
    // on it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_window = std::make_unique<TMainWin>();
    m_settings = std::make_unique<TWinSettings>();
    WinSettings = m_settings.get();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestStart::cleanup() {
    // Cleared before the dialog is destroyed, so the global never points at a dead object.
    WinSettings = nullptr;
    m_settings.reset();
    m_window.reset();
    QLocale::setDefault(QLocale::c());
}

void TestStart::InSettings(const std::function<void()>& action,
                           QPushButton* TWinSettings::*button) {
    bool ranModal = false;
    // Queued before the click below, because that click does not return until the modal loop ends;
    // the timer fires inside that loop.
    QTimer::singleShot(0, this, [&] {
        ranModal = QApplication::activeModalWidget() == WinSettings;
        action();
        QTest::mouseClick(WinSettings->*button, Qt::LeftButton);
    });
    QTest::mouseClick(m_window->bSettings, Qt::LeftButton);
    // Shows that the action ran while the dialog was the active modal widget, not before it
    // opened.
    QVERIFY(ranModal);
    QVERIFY(!WinSettings->isVisible());
}

void TestStart::ClickStart() {
    QTest::mouseClick(m_window->bStart, Qt::LeftButton);
}

// Start deals no card and measures no time.
void TestStart::ChampionshipFieldUnchanged() {
    QCOMPARE(m_window->pCardNr->Caption(), QStringLiteral("Karte #1"));
    QCOMPARE(m_window->pcMeister1->FaceIndex(), 1);
    QCOMPARE(m_window->pcMeister1->Show(), TPlayingCard::soFace);
    QVERIFY(m_window->pcMeister1->isVisible());
    QVERIFY(!m_window->pcMeister2->isVisible());
    QVERIFY(m_window->GroupBox3->children().isEmpty());
}

void TestStart::withoutOpeningTheDialogStartTakes52() {
    QCOMPARE(m_window->CardCount, 52);
    // Nothing fills the sequence before the first start; the click then creates 52 zeros.
    QVERIFY(m_window->MasterSequence.isEmpty());
    ClickStart();
    QCOMPARE(m_window->CardCount, 52);
    QCOMPARE(m_window->MasterSequence, QList<qint32>(52, 0));
    ChampionshipFieldUnchanged();
}

void TestStart::stepUpAndAbbrechenStillCount() {
    // One Up key adds the step of 2, 52 to 54, and leaving by Button2 does not take it back.
    InSettings([] { QTest::keyClick(WinSettings->eCards, Qt::Key_Up); }, &TWinSettings::Button2);
    QCOMPARE(m_window->CardCount, 52); // only Start takes the count over
    ClickStart();
    QCOMPARE(m_window->CardCount, 54);
    QCOMPARE(m_window->MasterSequence.size(), 54);
    ChampionshipFieldUnchanged();
}

void TestStart::smallerCountShortensTheSequence() {
    ClickStart();
    // Numbers the entries 1 to 52, so that the checks below can tell kept entries from new ones.
    for (int i = 0; i < m_window->MasterSequence.size(); ++i)
        m_window->MasterSequence[i] = i + 1;

    InSettings(
        [] {
            // Three steps of 2 down: 52 - 6 = 46.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(WinSettings->eCards, Qt::Key_Down);
        },
        &TWinSettings::Button1);
    ClickStart();
    QCOMPARE(m_window->CardCount, 46);
    QCOMPARE(m_window->MasterSequence.size(), 46);
    QCOMPARE(m_window->MasterSequence.first(), 1);
    QCOMPARE(m_window->MasterSequence.last(), 46);

    // Growing again keeps what is there and fills with 0.
    InSettings([] { QTest::keyClick(WinSettings->eCards, Qt::Key_Up); }, &TWinSettings::Button1);
    ClickStart();
    QCOMPARE(m_window->MasterSequence.size(), 48);
    // Entries 44 to 47: the last two kept numbers, then the two zeros added by growing from 46 to
    // 48.
    QCOMPARE(m_window->MasterSequence.mid(44), QList<qint32>({45, 46, 0, 0}));
}

void TestStart::pastedCountStaysWithinRange_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("count");
    QTest::newRow("a number in range") << "7" << 7;
    QTest::newRow("a number with a group separator") << "1.234" << 1234;
    QTest::newRow("the largest count") << "10000" << 10000;
    QTest::newRow("one above the largest") << "10001" << 10000;
    // Cut to 16 bits, 32768 would turn negative and 65536 would turn into 0, and both would end at
    // 1; expecting 10000 catches a count narrowed before it is limited.
    QTest::newRow("just past 16 bits signed") << "32768" << 10000;
    QTest::newRow("a multiple of 65536") << "65536" << 10000;
    QTest::newRow("more digits than any integer holds") << "99999999999999999999" << 10000;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("a negative number") << "-7" << 1;
    // Text that is no whole number leaves the count at 52 instead of being limited to an end of
    // the range.
    QTest::newRow("letters") << "zwei" << 52;
    QTest::newRow("digits and letters") << "12 Karten" << 52;
    QTest::newRow("a fraction") << "12,5" << 52;
}

void TestStart::pastedCountStaysWithinRange() {
    QFETCH(QString, pasted);
    QFETCH(int, count);
    QGuiApplication::clipboard()->setText(pasted);
    InSettings(
        [] {
            WinSettings->eCards->selectAll();
            WinSettings->eCards->paste(); // what the context menu's paste does
        },
        &TWinSettings::Button1);
    // The edit still holds the raw text after closing, so the limited count below does not come
    // from a corrected edit.
    QCOMPARE(WinSettings->eCards->text(), pasted);
    ClickStart();
    QCOMPARE(m_window->CardCount, count);
    QCOMPARE(m_window->MasterSequence.size(), count);
}

TESSARO_TEST_MAIN(TestStart)
#include "tst_start.moc"
