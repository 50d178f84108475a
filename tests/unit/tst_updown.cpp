/*
 * Drives a spinner and the line edit tied to it with keys, mouse clicks, plain text and the
 * accessibility interface, then reads the outcome from both. Every test row gets a fresh pair that
 * starts at 52, runs from 1 to 10000 and steps by 2; the expected numbers are counted from there.
 * Rows come from the function ending in _data, and its namesake runs once for each of them.
 * Expected texts such as 10.000 need the German number format to be in force when the row begins.
 */
#include "testmain.h"

#include "spinnerpair.h"
#include "updown.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QObject>
#include <QToolButton>
#include <QWidget>

#include <memory>

// A spinner tied to a plain edit, set up like the dialog's card count.
class TestUpDown : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tiedToEditSitsAtItsRightEdgeAndWritesPosition();
    void reportsPosition_data();
    void reportsPosition();
    void stepping_data();
    void stepping();
    void thousandsSeparator_data();
    void thousandsSeparator();
    void holdingAnArrowRepeatsAtConstantRate();
    void assistiveTechnologySeesASpinBox();

private:
    QToolButton* arrow(Qt::ArrowType type) const;

    std::unique_ptr<TSpinnerPair<QLineEdit>> m_pair;
    // Borrowed from m_pair, like m_upDown: valid from init() until cleanup() and not to be deleted
    // here.
    QLineEdit* m_edit = nullptr;
    TUpDown* m_upDown = nullptr;
};

// Runs before every row, so no row sees the text, range or wrap setting another one left behind.
// It waits until the window is exposed, because the geometry checks and mouse clicks need a window
// that is laid out on screen.
void TestUpDown::init() {
    m_pair = std::make_unique<TSpinnerPair<QLineEdit>>();
    m_edit = m_pair->edit;
    m_upDown = m_pair->upDown;
    QVERIFY(QTest::qWaitForWindowExposed(m_pair->host.get()));
}

void TestUpDown::cleanup() {
    m_pair.reset();
}

// Tells the arrows apart by the direction they show, not by their order among the children. Gives
// nullptr if no child button points that way.
QToolButton* TestUpDown::arrow(Qt::ArrowType type) const {
    for (QToolButton* button : m_upDown->findChildren<QToolButton*>())
        if (button->arrowType() == type)
            return button;
    return nullptr;
}

void TestUpDown::tiedToEditSitsAtItsRightEdgeAndWritesPosition() {
    // In the dialog the card count edit starts at x 8 and is 49 wide, so 57 is the first column to
    // its right.
    QCOMPARE(m_upDown->geometry(), QRect(57, 24, 15, 21));
    QCOMPARE(m_edit->text(), QStringLiteral("52"));
    QCOMPARE(m_upDown->Associate(), m_edit);

    // The arrows split the height between them, the up arrow on top.
    QToolButton* up = arrow(Qt::UpArrow);
    QToolButton* down = arrow(Qt::DownArrow);
    QVERIFY(up && down);
    // QRect::bottom() is the last row inside the rectangle, so the strict comparison also holds
    // for arrows that touch: ten rows from 0 end at 9, and the next arrow may start at 10.
    QVERIFY(up->geometry().bottom() < down->geometry().top());
    QCOMPARE(up->height() + down->height(), 21);
}

void TestUpDown::reportsPosition_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("plain number") << "1234" << 1234;
    QTest::newRow("number with the German group separator") << "1.234" << 1234;
    QTest::newRow("the range ends themselves") << "10000" << 10000;
    QTest::newRow("blanks around a number") << " 60 " << 60;
    QTest::newRow("above Max is brought down to Max") << "20000" << 10000;
    QTest::newRow("zero is brought up to Min") << "0" << 1;
    QTest::newRow("a pasted negative number is brought up to Min") << "-5" << 1;
    QTest::newRow("one above Max") << "10001" << 10000;
    // A count read into 16 bits would turn negative here, or to 0 below.
    QTest::newRow("just past 16 bits signed") << "32768" << 10000;
    QTest::newRow("a multiple of 65536") << "65536" << 10000;
    // Twenty digits are too many even for a 64-bit integer, so a plain conversion fails. The text
    // is still a number, and has to give Max instead of the last written position that unreadable
    // text gives.
    QTest::newRow("too many digits for an int still give Max") << "99999999999999999999" << 10000;
    QTest::newRow("empty gives the last written position") << "" << 52;
    QTest::newRow("letters give the last written position") << "abc" << 52;
    QTest::newRow("digits mixed with letters give the last written position") << "5x" << 52;
    // The comma is the German decimal sign, so this is twelve and a half, not a grouped number; it
    // is neither rounded nor cut to 12.
    QTest::newRow("a fraction gives the last written position") << "12,5" << 52;
    QTest::newRow("a separator alone gives the last written position") << "." << 52;
    QTest::newRow("a sign alone gives the last written position") << "-" << 52;
}

void TestUpDown::reportsPosition() {
    QFETCH(QString, text);
    QFETCH(int, position);
    // The text goes in past the spinner, so Position() can only be right if it works from what the
    // edit holds now.
    m_edit->setText(text);
    QCOMPARE(m_upDown->Position(), position);
}

enum TStepInput { UpKey, DownKey, UpArrow, DownArrow };

void TestUpDown::stepping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Up key steps by the increment")
        << "52" << 10000 << false << int(UpKey) << 1 << "54";
    QTest::newRow("Down key steps by the increment")
        << "52" << 10000 << false << int(DownKey) << 3 << "46";
    QTest::newRow("up arrow steps by the increment")
        << "52" << 10000 << false << int(UpArrow) << 2 << "56";
    QTest::newRow("down arrow steps by the increment")
        << "52" << 10000 << false << int(DownArrow) << 1 << "50";
    // 4 goes to 2, the second step would reach 0 and is held at 1, and the third stays there.
    QTest::newRow("a step past Min stops at Min")
        << "4" << 10000 << false << int(DownKey) << 3 << "1";
    // 9997 goes to 9999, then 10001 is held at 10000, and the third step changes nothing.
    QTest::newRow("a step past Max stops at Max")
        << "9997" << 10000 << false << int(UpArrow) << 3 << "10.000";
    QTest::newRow("from a typed number") << "123" << 10000 << false << int(UpKey) << 1 << "125";
    // The start is brought into the range before the step: 20000 becomes 10000, and one step down
    // gives 9998.
    QTest::newRow("from a number above Max")
        << "20000" << 10000 << false << int(DownKey) << 1 << "9.998";
    QTest::newRow("from letters, from the last written position")
        << "abc" << 10000 << false << int(UpArrow) << 1 << "54";
    // The program's spinners never wrap; these hold the control to its own
    // Wrap property, which the layouts set.
    QTest::newRow("Wrap carries a step past Max to Min")
        << "600" << 600 << true << int(UpKey) << 1 << "1";
    // 2 less the increment of 2 is 0, which is below Min, so the step lands on 600 and is not held
    // at 1.
    QTest::newRow("Wrap carries a step past Min to Max")
        << "2" << 600 << true << int(DownArrow) << 1 << "600";
}

void TestUpDown::stepping() {
    QFETCH(QString, start);
    QFETCH(int, max);
    QFETCH(bool, wrap);
    QFETCH(int, input);
    QFETCH(int, times);
    QFETCH(QString, expected);
    // Range and wrap are set before the start text, so the edit holds exactly the row's text when
    // the first step comes.
    m_upDown->setMax(max);
    m_upDown->setWrap(wrap);
    m_edit->setText(start);
    for (int i = 0; i < times; ++i) {
        switch (input) {
        case UpKey:
            // The key is sent to the edit, not to the spinner, which has to pick up Up and Down
            // from there.
            QTest::keyClick(m_edit, Qt::Key_Up);
            break;
        case DownKey:
            QTest::keyClick(m_edit, Qt::Key_Down);
            break;
        case UpArrow:
            QTest::mouseClick(arrow(Qt::UpArrow), Qt::LeftButton);
            break;
        case DownArrow:
            QTest::mouseClick(arrow(Qt::DownArrow), Qt::LeftButton);
            break;
        }
    }
    QCOMPARE(m_edit->text(), expected);
}

void TestUpDown::thousandsSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German below 1000") << german << 999 << "999";
    QTest::newRow("German at 1000") << german << 1000 << "1.000";
    QTest::newRow("German at the card maximum") << german << 10000 << "10.000";
    QTest::newRow("English at 1000") << english << 1000 << "1,000";
    QTest::newRow("English above 1000") << english << 2468 << "2,468";
}

void TestUpDown::thousandsSeparator() {
    QFETCH(QLocale, locale);
    QFETCH(int, position);
    QFETCH(QString, text);
    // Has to come before the step, which writes the text with the separator of the locale in
    // force.
    QLocale::setDefault(locale);
    // Reached by a step, and read back as the same position.
    m_upDown->setPosition(position - 2);
    QTest::keyClick(m_edit, Qt::Key_Up);
    QCOMPARE(m_edit->text(), text);
    // Reading must use the same locale as writing: "1,000" is 1000 in English, but would be a
    // fraction in German.
    QCOMPARE(m_upDown->Position(), position);
}

void TestUpDown::holdingAnArrowRepeatsAtConstantRate() {
    QToolButton* up = arrow(Qt::UpArrow);
    QList<qint64> stepTimes;
    QStringList texts;
    QElapsedTimer clock;
    connect(m_edit, &QLineEdit::textChanged, this, [&](const QString& text) {
        stepTimes << clock.elapsed();
        texts << text;
    });

    clock.start();
    QTest::mousePress(up, Qt::LeftButton);
    // Leaves time for the start delay and about eight repeats. Far fewer steps are asked for
    // below, so late timers on a busy machine do not fail the test.
    QTest::qWait(TUpDown::RepeatDelayMs + 8 * TUpDown::RepeatIntervalMs);
    QTest::mouseRelease(up, Qt::LeftButton);
    const qsizetype stepsWhileHeld = texts.size();
    QTest::qWait(3 * TUpDown::RepeatIntervalMs);
    QCOMPARE(texts.size(), stepsWhileHeld); // neither the release nor a timer adds a step

    // Four steps also guard the lines below: stepTimes[1] exists, and repeats is at least 2, so
    // the mean never divides by zero.
    QVERIFY2(stepsWhileHeld >= 4, qPrintable(QString::number(stepsWhileHeld)));
    // The press steps at once, well before the first repeat.
    QVERIFY(stepTimes.first() < TUpDown::RepeatDelayMs / 2);
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(texts[i], QString::number(54 + 2 * i)); // each repeat one increment
    // The first gap is the start delay and not a repeat, so it is checked alone and kept out of
    // the mean.
    QVERIFY(stepTimes[1] - stepTimes[0] >= TUpDown::RepeatDelayMs * 9 / 10);
    // A late timer may shorten the gap after it, so the rate is taken over all
    // repeats: a repeat that sped up would bring the mean gap down.
    const qsizetype repeats = stepTimes.size() - 2;
    // With five steps, the times from index 1 to 4 span three gaps, which is the size less 2.
    const qint64 meanGap = (stepTimes.last() - stepTimes[1]) / repeats;
    // Bounded on both sides, loosely above: timers only ever come late.
    QVERIFY2(meanGap >= TUpDown::RepeatIntervalMs * 9 / 10 &&
                 meanGap <= TUpDown::RepeatIntervalMs * 2,
             qPrintable(QStringLiteral("%1 repeats, %2 ms apart").arg(repeats).arg(meanGap)));
}

void TestUpDown::assistiveTechnologySeesASpinBox() {
    m_upDown->setAccessibleName(QStringLiteral("Anzahl Karten"));
    QAccessibleInterface* spinner = QAccessible::queryAccessibleInterface(m_upDown);
    QVERIFY(spinner);
    QCOMPARE(spinner->role(), QAccessible::SpinBox);
    QCOMPARE(spinner->text(QAccessible::Name), QStringLiteral("Anzahl Karten"));

    QAccessibleValueInterface* value = spinner->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 52);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 10000);
    QCOMPARE(value->minimumStepSize().toInt(), 2);
    // A value set by assistive technology takes the spinner's own rules: it is written with the
    // separator, and the next one, 99999, is held at Max.
    value->setCurrentValue(1500);
    QCOMPARE(m_edit->text(), QStringLiteral("1.500"));
    value->setCurrentValue(99999);
    QCOMPARE(m_edit->text(), QStringLiteral("10.000"));

    // The two arrows are named buttons that assistive technology can press.
    m_edit->setText(QStringLiteral("52"));
    QCOMPARE(spinner->childCount(), 2);
    QStringList names;
    for (int i = 0; i < spinner->childCount(); ++i) {
        QAccessibleInterface* arrow = spinner->child(i);
        QCOMPARE(arrow->role(), QAccessible::Button);
        names << arrow->text(QAccessible::Name);
        if (arrow->text(QAccessible::Name) == QStringLiteral("Verringern"))
            arrow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(names, QStringList({QStringLiteral("Erhöhen"), QStringLiteral("Verringern")}));
    // Only the arrow named "Verringern" was pressed, so 52 drops by one increment. The press may
    // take effect a little later, hence the wait.
    QTRY_COMPARE(m_edit->text(), QStringLiteral("50"));
}

TESSARO_TEST_MAIN(TestUpDown)
#include "tst_updown.moc"
