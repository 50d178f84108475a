#include "testmain.h"

#include "edit.h"
#include "spinnerpair.h"
#include "updown.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

// A number field of the settings dialog: a TEdit with a TUpDown tied to it,
// as assistive technology sees it.
class TestNumberField : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void textQueriesAnswerAtEveryOffset_data();
    void textQueriesAnswerAtEveryOffset();
    void characterSitsWhereItIsDrawn_data();
    void characterSitsWhereItIsDrawn();
    void isASpinBoxWithTheSpinnersValue();

private:
    std::unique_ptr<TSpinnerPair<TEdit>> m_pair;
    TEdit* m_edit = nullptr;
    TUpDown* m_upDown = nullptr;
};

void TestNumberField::init() {
    m_pair = std::make_unique<TSpinnerPair<TEdit>>();
    m_edit = m_pair->edit;
    m_upDown = m_pair->upDown;
    QVERIFY(QTest::qWaitForWindowExposed(m_pair->host.get()));
}

void TestNumberField::cleanup() {
    m_pair.reset();
}

void TestNumberField::textQueriesAnswerAtEveryOffset_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastWord");
    QTest::newRow("two digits") << u"52"_s << u"52"_s;
    QTest::newRow("group separator") << u"1.234"_s << u"1.234"_s;
    QTest::newRow("two words") << u"12 34"_s << u"34"_s;
    QTest::newRow("empty") << QString() << QString();
}

// Qt's line edit (6.4 and 6.8 alike) loops for ever on the word at the end of the text and
// gives attribute runs of no length; screen readers ask both.
void TestNumberField::textQueriesAnswerAtEveryOffset() {
    QFETCH(QString, text);
    QFETCH(QString, lastWord);
    m_edit->setText(text);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(m_edit);
    QVERIFY(field);
    QAccessibleTextInterface* textInterface = field->textInterface();
    QVERIFY(textInterface);
    const int size = int(text.size());
    QCOMPARE(textInterface->characterCount(), size);
    // What Orca asks on Ctrl+Right at the end (where Qt's own line edit never returns).
    {
        int start = 0;
        int end = 0;
        QCOMPARE(textInterface->textAtOffset(size, QAccessible::WordBoundary, &start, &end),
                 lastWord);
        QCOMPARE(textInterface->textAtOffset(size, QAccessible::LineBoundary, &start, &end), text);
    }
    QCOMPARE(textInterface->text(0, size), text);
    for (int offset = -1; offset <= size + 1; ++offset) {
        for (QAccessible::TextBoundaryType type :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            int start = -2;
            int end = -2;
            const QString at = textInterface->textAtOffset(offset, type, &start, &end);
            QVERIFY(start >= 0 && start <= end && end <= size);
            QCOMPARE(at, text.mid(start, end - start));
            textInterface->textBeforeOffset(offset, type, &start, &end);
            QVERIFY(start >= 0 && start <= end && end <= size);
            textInterface->textAfterOffset(offset, type, &start, &end);
            QVERIFY(start >= 0 && start <= end && end <= size);
        }
        if (offset >= 0 && offset <= size) {
            int start = -2;
            int end = -2;
            textInterface->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, size);
        }
    }
}

void TestNumberField::characterSitsWhereItIsDrawn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::newRow("first digit") << u"52"_s << 0;
    QTest::newRow("last digit") << u"52"_s << 1;
    QTest::newRow("group separator") << u"1.234"_s << 1;
    QTest::newRow("digit after the separator") << u"1.234"_s << 4;
}

// A screen magnifier follows the reading by the character's box: it is the
// box the edit highlights when that character alone is selected, inside the
// field's frame. The line begins on a whole pixel, so its top and the text's
// left match exactly; elsewhere the highlight takes in the pixel that a
// fraction of one reaches.
void TestNumberField::characterSitsWhereItIsDrawn() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    // Unfocused, so no text cursor is drawn over the highlight.
    m_edit->clearFocus();
    m_edit->setText(text);
    m_edit->setSelection(offset, 1);
    const QImage shot = m_edit->grab().toImage();
    const QRgb highlight = m_edit->palette().color(QPalette::Highlight).rgb();
    QRect highlighted;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == highlight)
                highlighted |= QRect(x, y, 1, 1);
    QVERIFY2(!highlighted.isEmpty(), "the selection is not drawn");

    QAccessibleTextInterface* textInterface =
        QAccessible::queryAccessibleInterface(m_edit)->textInterface();
    QRect box = textInterface->characterRect(offset);
    box.moveTopLeft(m_edit->mapFromGlobal(box.topLeft()));
    QCOMPARE(box.top(), highlighted.top());
    if (offset == 0)
        QCOMPARE(box.left(), highlighted.left());
    QVERIFY2(std::abs(box.left() - highlighted.left()) <= 1 &&
                 std::abs(box.right() - highlighted.right()) <= 1 &&
                 std::abs(box.bottom() - highlighted.bottom()) <= 1,
             qPrintable(u"box (%1, %2)..(%3, %4), highlighted (%5, %6)..(%7, %8)"_s.arg(box.left())
                            .arg(box.top())
                            .arg(box.right())
                            .arg(box.bottom())
                            .arg(highlighted.left())
                            .arg(highlighted.top())
                            .arg(highlighted.right())
                            .arg(highlighted.bottom())));
}

// The edit has the focus, so the edit is what a screen reader reads: a spin
// box with the spinner's value.
void TestNumberField::isASpinBoxWithTheSpinnersValue() {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(m_edit);
    QCOMPARE(field->role(), QAccessible::SpinBox);
    QVERIFY(field->valueInterface());
    QCOMPARE(field->valueInterface()->currentValue().toInt(), 52);
    QCOMPARE(field->text(QAccessible::Value), u"52"_s);

    // Offscreen there is no bridge to send events to; the test with the
    // real screen reader hears the step.
    m_edit->setFocus();
    QTest::keyClick(m_edit, Qt::Key_Up);
    QCOMPARE(m_edit->text(), u"54"_s);
    QCOMPARE(field->valueInterface()->currentValue().toInt(), 54);
}

TESSARO_TEST_MAIN(TestNumberField)
#include "tst_numberfield.moc"
