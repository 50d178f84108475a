#include "testmain.h"

#include "defaultlocale.h"
#include "edit.h"
#include "panel.h"
#include "playingcard.h"
#include "programwindows.h"
#include "updown.h"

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
#include <optional>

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
    void inSettings(const std::function<void()>& action, QPushButton* TWinSettings::*button);
    void clickStart();
    void championshipFieldUnchanged();

    std::optional<TDefaultLocale> m_locale;
    std::unique_ptr<TProgramWindows> m_windows;
    TMainWin* m_window = nullptr;
};

void TestStart::init() {
    m_locale.emplace(QLocale(QLocale::German, QLocale::Germany));
    m_windows = std::make_unique<TProgramWindows>();
    m_window = m_windows->window();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestStart::cleanup() {
    m_window = nullptr;
    m_windows.reset();
    m_locale.reset();
}

void TestStart::inSettings(const std::function<void()>& action,
                           QPushButton* TWinSettings::*button) {
    bool ranModal = false;
    QTimer::singleShot(0, this, [&] {
        ranModal = QApplication::activeModalWidget() == WinSettings;
        action();
        QTest::mouseClick(WinSettings->*button, Qt::LeftButton);
    });
    QTest::mouseClick(m_window->bSettings, Qt::LeftButton);
    QVERIFY(ranModal);
    QVERIFY(!WinSettings->isVisible());
}

void TestStart::clickStart() {
    QTest::mouseClick(m_window->bStart, Qt::LeftButton);
}

// Start deals no card and measures no time.
void TestStart::championshipFieldUnchanged() {
    QCOMPARE(m_window->pCardNr->Caption(), QStringLiteral("Karte #1"));
    QCOMPARE(m_window->pcMeister1->FaceIndex(), 1);
    QCOMPARE(m_window->pcMeister1->Show(), TPlayingCard::soFace);
    QVERIFY(m_window->pcMeister1->isVisible());
    QVERIFY(!m_window->pcMeister2->isVisible());
    QVERIFY(m_window->GroupBox3->children().isEmpty());
}

void TestStart::withoutOpeningTheDialogStartTakes52() {
    QCOMPARE(m_window->CardCount, 52);
    QVERIFY(m_window->MasterSequence.isEmpty());
    clickStart();
    QCOMPARE(m_window->CardCount, 52);
    QCOMPARE(m_window->MasterSequence, QList<qint32>(52, 0));
    championshipFieldUnchanged();
}

void TestStart::stepUpAndAbbrechenStillCount() {
    inSettings([] { QTest::keyClick(WinSettings->eCards, Qt::Key_Up); }, &TWinSettings::Button2);
    QCOMPARE(m_window->CardCount, 52); // only Start takes the count over
    clickStart();
    QCOMPARE(m_window->CardCount, 54);
    QCOMPARE(m_window->MasterSequence.size(), 54);
    championshipFieldUnchanged();
}

void TestStart::smallerCountShortensTheSequence() {
    clickStart();
    for (int i = 0; i < m_window->MasterSequence.size(); ++i)
        m_window->MasterSequence[i] = i + 1;

    inSettings(
        [] {
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(WinSettings->eCards, Qt::Key_Down);
        },
        &TWinSettings::Button1);
    clickStart();
    QCOMPARE(m_window->CardCount, 46);
    QCOMPARE(m_window->MasterSequence.size(), 46);
    QCOMPARE(m_window->MasterSequence.first(), 1);
    QCOMPARE(m_window->MasterSequence.last(), 46);

    // Growing again keeps what is there and fills with 0.
    inSettings([] { QTest::keyClick(WinSettings->eCards, Qt::Key_Up); }, &TWinSettings::Button1);
    clickStart();
    QCOMPARE(m_window->MasterSequence.size(), 48);
    QCOMPARE(m_window->MasterSequence.mid(44), QList<qint32>({45, 46, 0, 0}));
}

void TestStart::pastedCountStaysWithinRange_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("count");
    // How the spinner reads any text is its own table (tst_updown); here the
    // count it reports reaches Start: a number, the largest, and the last
    // written position for text that is no number.
    QTest::newRow("a number with a group separator") << "1.234" << 1234;
    QTest::newRow("the largest count") << "10000" << 10000;
    QTest::newRow("letters") << "zwei" << 52;
}

void TestStart::pastedCountStaysWithinRange() {
    QFETCH(QString, pasted);
    QFETCH(int, count);
    QGuiApplication::clipboard()->setText(pasted);
    inSettings(
        [] {
            WinSettings->eCards->selectAll();
            WinSettings->eCards->paste(); // what the context menu's paste does
        },
        &TWinSettings::Button1);
    QCOMPARE(WinSettings->eCards->text(), pasted);
    clickStart();
    QCOMPARE(m_window->CardCount, count);
    QCOMPARE(m_window->MasterSequence.size(), count);
}

TESSARO_TEST_MAIN(TestStart)
#include "tst_start.moc"
