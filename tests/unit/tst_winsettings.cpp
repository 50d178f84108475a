/*
 * Checks the settings dialog from outside: its layout and frame, the filter on typed characters,
 * the spinners and the ways to close it. Every test row gets a new, hidden dialog, built under the
 * German number format and with a known clipboard text. Tests that only read properties leave it
 * hidden; those that need focus, keys or the mouse call open() first, and the last one runs the
 * real modal loop instead. Input is sent as events, and the outcome is read from the edits, the
 * clipboard and the dialog's result.
 */
#include "testmain.h"

#include "defaultlocale.h"
#include "edit.h"
#include "updown.h"
#include "windowfont.h"
#include "winsettings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QScreen>
#include <QTestEventList>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

class TestWinSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void dialogFrame();
    void centredOnScreenAtEveryOpening();
    void spinners_data();
    void spinners();
    void tabOrder();
    void accessibleNames_data();
    void accessibleNames();

    void typedCharacters_data();
    void typedCharacters();
    // Key events with the text X11 gives them, where QTest's own differ.
    void typedAsTheWindowSystemSendsIt_data();
    void typedAsTheWindowSystemSendsIt();
    void undoAndRedoShortcutsDoNothing();
    void inputMethodCommitIsFiltered();
    void contextMenuPasteIsNotFiltered();
    void contextMenuReadsGerman();

    void stepping_data();
    void stepping();

    void closing_data();
    void closing();
    void closeBoxCancels();
    void valuesKeptAcrossOpenings();

private:
    void open();
    template <class T> T* named(const QString& name) const;

    // Optional, so that it can begin and end with each row. It is declared before m_dialog, so
    // even without cleanup() the dialog would be destroyed first.
    std::optional<TDefaultLocale> m_locale;
    std::unique_ptr<TWinSettings> m_dialog;
};

// Digits on purpose: the edits accept them, so a paste that should not happen would show. Letters
// dropped by a filter would look the same as no paste at all.
const QString Clipboard = QStringLiteral("123");

// The locale has to stand before the dialog is built, so that the dialog starts and works under
// one number format. The clipboard is set again for every row, because one of the tests puts its
// own text there.
void TestWinSettings::init() {
    m_locale.emplace(QLocale(QLocale::German, QLocale::Germany));
    QGuiApplication::clipboard()->setText(Clipboard);
    m_dialog = std::make_unique<TWinSettings>();
}

// The reverse order of init(): the dialog is gone before the locale it was built under ends.
void TestWinSettings::cleanup() {
    m_dialog.reset();
    m_locale.reset();
}

// Shown without a modal loop, so a test can drive it and look at it.
void TestWinSettings::open() {
    m_dialog->show();
    // Waits for the window to be active and not just visible, since only an active window gives
    // its controls the keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

// Looks for a control by type and object name together, so a control of the right name but another
// type counts as missing. A missing one ends the program through qFatal(), which is why callers
// use the result without a null check.
template <class T> T* TestWinSettings::named(const QString& name) const {
    T* control = m_dialog->findChild<T*>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

void TestWinSettings::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fillsBackground");
    // The rectangles are those of the stored layout, with x counted from its own left edge;
    // layout() shifts them to their place in the dialog. This label overlaps no other, so it may
    // fill its background.
    QTest::newRow("Label1") << "Label1" << QRect(8, 8, 66, 13) << "Anzahl Karten" << true;
    // Label2 covers rows 0 to 12 and Label3 rows 11 to 23, so they share rows 11 and 12. Label4
    // and Label5 share the same two.
    QTest::newRow("Label2") << "Label2" << QRect(80, 0, 59, 13) << "Memorierzeit" << false;
    QTest::newRow("Label3") << "Label3" << QRect(80, 11, 49, 13) << "in Minuten" << false;
    QTest::newRow("Label4") << "Label4" << QRect(152, 0, 74, 13) << "Wiedergabezeit" << false;
    QTest::newRow("Label5") << "Label5" << QRect(152, 11, 49, 13) << "in Minuten" << false;
    QTest::newRow("eCards") << "eCards" << QRect(8, 24, 49, 21) << "52" << false;
    QTest::newRow("udCards") << "udCards" << QRect(57, 24, 15, 21) << "" << false;
    QTest::newRow("eMemoTime") << "eMemoTime" << QRect(80, 24, 49, 21) << "5" << false;
    QTest::newRow("udMemoTime") << "udMemoTime" << QRect(129, 24, 15, 21) << "" << false;
    QTest::newRow("eReplayTime") << "eReplayTime" << QRect(152, 24, 49, 21) << "10" << false;
    QTest::newRow("udReplayTime") << "udReplayTime" << QRect(201, 24, 15, 21) << "" << false;
    QTest::newRow("Button1") << "Button1" << QRect(28, 56, 81, 25) << "&OK" << false;
    QTest::newRow("Button2") << "Button2" << QRect(124, 56, 81, 25) << "Abbrechen" << false;
}

void TestWinSettings::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, fillsBackground);
    const QWidget* control = named<QWidget>(name);
    // The controls have to be direct children of the dialog, or their positions would be counted
    // from some other widget.
    QCOMPARE(control->parentWidget(), m_dialog.get());
    // The stored layout, centred in the wider dialog.
    geometry.translate(TWinSettings::LayoutLeft, 0);
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A label keeps its place and height; it grows only when a
        // substitute font needs more room for the caption, and only that far.
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(label->height(), geometry.height());
        const int captionWidth = label->fontMetrics().horizontalAdvance(label->text());
        // For a stored width of 66 and a caption of 70 pixels, widths from 70 to 72 pass. For a
        // caption of 60 only 66 itself passes, since a label that grew without need fails the
        // check below.
        QVERIFY(label->width() >= std::max(geometry.width(), captionWidth));
        if (label->width() > geometry.width())
            QVERIFY(label->width() <= captionWidth + 2);
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    // Read as a property, so that one line serves labels, edits, buttons and spinners. A control
    // without such a property gives an invalid value, which turns into the empty text.
    QCOMPARE(control->property("text").toString(), text);
    // Label2 to Label5 overlap in pairs; left transparent, neither hides the other.
    QCOMPARE(control->autoFillBackground(), fillsBackground);
}

void TestWinSettings::dialogFrame() {
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Einstellungen Meisterschaft"));
    // Wide enough for the whole caption in every title bar, the same on every
    // platform; the stored layout is centred in it.
    QCOMPARE(m_dialog->size(), QSize(TWinSettings::Width, 89));
    // Minimum and maximum both equal to the size mean that the user cannot resize the dialog.
    QCOMPARE(m_dialog->minimumSize(), QSize(TWinSettings::Width, 89));
    QCOMPARE(m_dialog->maximumSize(), QSize(TWinSettings::Width, 89));
    const Qt::WindowFlags flags = m_dialog->windowFlags();
    QCOMPARE(m_dialog->windowType(), Qt::Dialog);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(m_dialog->font(), WindowFont());
    // The edit has to end up with this font size too; checking the dialog's own font does not
    // prove that for its children.
    QCOMPARE(m_dialog->eCards->font().pixelSize(), 11);
    QVERIFY(m_dialog->Button1->isDefault());
    QVERIFY(!m_dialog->Button2->isDefault());
    // Building the dialog must not show it; it appears only when it is opened.
    QVERIFY(m_dialog->isHidden());
}

void TestWinSettings::centredOnScreenAtEveryOpening() {
    open();
    // The centre of the whole screen, not of the area that panels leave free. It is compared with
    // the frame, so the title bar counts as part of the dialog.
    const QPoint centre = m_dialog->screen()->geometry().center();
    QCOMPARE(m_dialog->frameGeometry().center(), centre);
    m_dialog->Button2->click();
    // Moved away while hidden. A dialog centred only at its first opening would come back here and
    // fail the last check.
    m_dialog->move(3, 4);
    open();
    QCOMPARE(m_dialog->frameGeometry().center(), centre);
}

void TestWinSettings::spinners_data() {
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("increment");
    QTest::addColumn<int>("position");
    QTest::newRow("card count") << "udCards"
                                << "eCards" << 1 << 10000 << 2 << 52;
    QTest::newRow("memorisation time") << "udMemoTime"
                                       << "eMemoTime" << 1 << 600 << 1 << 5;
    QTest::newRow("recall time") << "udReplayTime"
                                 << "eReplayTime" << 1 << 600 << 1 << 10;
}

void TestWinSettings::spinners() {
    QFETCH(QString, spinner);
    QFETCH(QString, edit);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, increment);
    QFETCH(int, position);
    const TUpDown* upDown = named<TUpDown>(spinner);
    QCOMPARE(upDown->Associate(), named<TEdit>(edit));
    QCOMPARE(upDown->Min(), min);
    QCOMPARE(upDown->Max(), max);
    QCOMPARE(upDown->Increment(), increment);
    // The dialog has not been shown yet, so the starting positions must already be there once it
    // is built.
    QCOMPARE(upDown->Position(), position);
    QVERIFY(!upDown->Wrap());
}

void TestWinSettings::tabOrder() {
    open();
    m_dialog->eCards->setFocus();
    // The focus may arrive with a later event, so it is waited for before the first Tab is sent.
    QTRY_VERIFY(m_dialog->eCards->hasFocus());
    // The spinners leave the focus with their edits, where Up and Down step them.
    const QList<QWidget*> order = {m_dialog->eMemoTime, m_dialog->eReplayTime, m_dialog->Button1,
                                   m_dialog->Button2, m_dialog->eCards};
    // Each Tab goes to the control that has the focus at that moment, as it would for a user. The
    // list ends at the card count, where the walk began, which closes the circle; a spinner that
    // took the focus would show up as a wrong stop.
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_dialog->Button2);
}

void TestWinSettings::accessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QAccessible::Role>("role");
    const QString count = QStringLiteral("Anzahl Karten");
    const QString memo = QStringLiteral("Memorierzeit in Minuten");
    const QString replay = QStringLiteral("Wiedergabezeit in Minuten");
    // An edit with its spinner is a spin box too: it has the focus when stepped.
    QTest::newRow("eCards") << "eCards" << count << QAccessible::SpinBox;
    QTest::newRow("udCards") << "udCards" << count << QAccessible::SpinBox;
    QTest::newRow("eMemoTime") << "eMemoTime" << memo << QAccessible::SpinBox;
    QTest::newRow("udMemoTime") << "udMemoTime" << memo << QAccessible::SpinBox;
    QTest::newRow("eReplayTime") << "eReplayTime" << replay << QAccessible::SpinBox;
    QTest::newRow("udReplayTime") << "udReplayTime" << replay << QAccessible::SpinBox;
    // The button's text is "&OK"; the mark for the access key must not become part of the name
    // that is read out.
    QTest::newRow("Button1") << "Button1"
                             << "OK" << QAccessible::Button;
    QTest::newRow("Button2") << "Button2"
                             << "Abbrechen" << QAccessible::Button;
}

void TestWinSettings::accessibleNames() {
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    QFETCH(QAccessible::Role, role);
    // The interface belongs to Qt's accessibility cache, so it is not deleted here.
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(named<QWidget>(name));
    QVERIFY(control);
    QCOMPARE(control->text(QAccessible::Name), accessibleName);
    QCOMPARE(control->role(), role);
}

void TestWinSettings::typedCharacters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("expected");
    // Takes any number of key and modifier pairs and adds one click for each, from left to right,
    // so a row can select first and then press a shortcut.
    const auto keys = [](auto... clicks) {
        QTestEventList list;
        (list.addKeyClick(clicks.first, clicks.second), ...);
        return list;
    };
    const auto typed = [](const QString& text) {
        QTestEventList list;
        list.addKeyClicks(text);
        return list;
    };
    using Click = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    const Qt::KeyboardModifiers none;

    // The digits are added behind the 52 already there. The result is far above the card maximum,
    // so typing itself is not held to the range.
    QTest::newRow("digits are kept") << "eCards" << typed("0123456789") << "520123456789";
    QTest::newRow("keypad digits are kept")
        << "eMemoTime" << keys(Click{Qt::Key_7, Qt::KeypadModifier}) << "57";
    QTest::newRow("backspace deletes")
        << "eReplayTime" << keys(Click{Qt::Key_Backspace, none}) << "1";
    QTest::newRow("letters are discarded") << "eCards" << typed("abcXYZ") << "52";
    QTest::newRow("blanks are discarded") << "eReplayTime" << typed("  ") << "10";
    QTest::newRow("signs are discarded") << "eCards" << typed("+-") << "52";
    QTest::newRow("separators are discarded") << "eMemoTime" << typed(".,'") << "5";
    // A paste would leave 52123 here.
    QTest::newRow("Ctrl+V does not paste")
        << "eCards" << keys(Click{Qt::Key_V, Qt::ControlModifier}) << "52";
    // Shift+Home selects everything from the end back to the start, so a cut would leave the edit
    // empty.
    QTest::newRow("Ctrl+X does not cut the selection")
        << "eReplayTime"
        << keys(Click{Qt::Key_Home, Qt::ShiftModifier}, Click{Qt::Key_X, Qt::ControlModifier})
        << "10";
    // A copy would leave the edit as it is, so the text alone proves nothing in this row. The
    // clipboard check in typedCharacters() does: it would find "52" in place of "123".
    QTest::newRow("Ctrl+C does not copy the selection")
        << "eCards"
        << keys(Click{Qt::Key_Home, Qt::ShiftModifier}, Click{Qt::Key_C, Qt::ControlModifier})
        << "52";
    // The digit shows whether anything was selected: with a selection it would replace the text
    // and leave "7", without one it is added at the end.
    QTest::newRow("Ctrl+A does not select all")
        << "eCards" << keys(Click{Qt::Key_A, Qt::ControlModifier}, Click{Qt::Key_7, none}) << "527";
    // Keys that type no character keep working.
    QTest::newRow("Delete still deletes")
        << "eCards" << keys(Click{Qt::Key_Home, none}, Click{Qt::Key_Delete, none}) << "2";
    // The cursor goes from the end to between 5 and 2, and the 9 lands there.
    QTest::newRow("cursor keys still move")
        << "eCards" << keys(Click{Qt::Key_Left, none}, Click{Qt::Key_9, none}) << "592";
    QTest::newRow("a selection is replaced by a digit")
        << "eReplayTime" << keys(Click{Qt::Key_Home, Qt::ShiftModifier}, Click{Qt::Key_3, none})
        << "3";
}

void TestWinSettings::typedCharacters() {
    QFETCH(QString, field);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, expected);
    open();
    auto* edit = named<TEdit>(field);
    // The rows count on the cursor being behind the text and nothing being selected after this;
    // otherwise the first digit would replace the number.
    edit->setFocus();
    keys.simulate(edit);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), Clipboard);
    QVERIFY(m_dialog->isVisible());
}

void TestWinSettings::typedAsTheWindowSystemSendsIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");
    QTest::newRow("umlaut") << int(Qt::Key_Adiaeresis) << "ä" << 0 << 2 << "52";
    QTest::newRow("sharp s") << int(Qt::Key_ssharp) << "ß" << 0 << 2 << "52";
    // Qt gives a character without a named key its Unicode value as the key code, so the code
    // itself is written here.
    QTest::newRow("euro sign") << 0x20AC << "€" << 0 << 2 << "52";
    QTest::newRow("superscript two") << int(Qt::Key_twosuperior) << "²" << 0 << 2 << "52";
    // Unicode counts this as a decimal digit, and the next one too, so a filter built on
    // QChar::isDigit() would let both in. The edit has to keep to 0 to 9.
    QTest::newRow("Arabic-Indic digit three") << 0x663 << "٣" << 0 << 2 << "52";
    QTest::newRow("Devanagari digit seven") << 0x96D << "७" << 0 << 2 << "52";
    // With Ctrl held, a letter types its place in the alphabet as a control character: V is the
    // 22nd letter, 0x16.
    QTest::newRow("Ctrl+V typing its control character")
        << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << 2 << "52";
    // Backspace comes with a control character as its text, yet it has to work as a key: it takes
    // the 2 away.
    QTest::newRow("Backspace typing BS") << int(Qt::Key_Backspace) << "\b" << 0 << 2 << "5";
    QTest::newRow("Delete with DEL as its text, a key and not a character")
        << int(Qt::Key_Delete) << "\x7f" << 0 << 0 << "2";
}

void TestWinSettings::typedAsTheWindowSystemSendsIt() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(int, cursor);
    QFETCH(QString, expected);
    open();
    TEdit* edit = m_dialog->eCards;
    edit->setFocus();
    // Position 2 is behind both digits. The Delete row uses 0, because Delete needs a character to
    // the right of the cursor.
    edit->setCursorPosition(cursor);
    // Sends press and release with the row's own text, where keyClick() would work out a text from
    // the key.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), Clipboard);
}

void TestWinSettings::undoAndRedoShortcutsDoNothing() {
    open();
    TEdit* edit = m_dialog->eCards;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_7);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("527"));

    // Undone as from the context menu, the redo shortcuts cannot bring it back.
    edit->undo();
    // The direct call does undo, so the edit had something to undo when Ctrl+Z was pressed above.
    // It also leaves a step to redo, without which the shortcuts below would prove nothing.
    QCOMPARE(edit->text(), QStringLiteral("52"));
    // The redo shortcut differs between platforms, so both usual forms are tried.
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("52"));
}

void TestWinSettings::inputMethodCommitIsFiltered() {
    open();
    TEdit* edit = m_dialog->eMemoTime;
    edit->setFocus();
    QInputMethodEvent composed;
    // Text from an input method arrives as one string and not as key presses, so a filter on keys
    // alone would miss it. The letter, the blank and the superscript go, and 1 and 2 are added
    // behind the 5.
    composed.setCommitString(QStringLiteral("a1 ²2"));
    QApplication::sendEvent(edit, &composed);
    QCOMPARE(edit->text(), QStringLiteral("512"));
}

void TestWinSettings::contextMenuPasteIsNotFiltered() {
    open();
    TEdit* edit = m_dialog->eCards;
    edit->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("x1 2y"));
    // Selects the 52, so the pasted text replaces it and the edit ends up with the clipboard text
    // alone.
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);

    // Through the window, as the window system delivers it, so the right
    // button opens the edit's context menu.
    QTest::mouseClick(m_dialog->windowHandle(), Qt::RightButton, {},
                      edit->mapTo(m_dialog.get(), edit->rect().center()));
    QMenu* menu = nullptr;
    // The menu opens some time after the click, so this tries again until the active popup is a
    // menu, and keeps the pointer it found.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    // Found by its shortcut hint, which does not depend on the translation.
    const QString pasteHint = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().endsWith(u'\t' + pasteHint))
            paste = action;
    QVERIFY(paste);
    // The action's rectangle is in the menu's own coordinates, which are also those the click is
    // given in.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    QCOMPARE(edit->text(), QStringLiteral("x1 2y"));
}

// Qt's own texts are German too, under the tests' C.UTF-8 locale as under
// any other.
void TestWinSettings::contextMenuReadsGerman() {
    // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr. It
    // is only read, never shown, so the dialog can stay hidden.
    const std::unique_ptr<QMenu> menu(m_dialog->eCards->createStandardContextMenu());
    QStringList texts;
    // Separators have no text worth comparing, and the access key marks are taken out, so the
    // expected texts need not know which letter carries one.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().remove(u'&');
    // Only these five entries are asked for, in any order; others in the menu do not matter. On
    // failure the message lists all the texts found.
    for (const QString& expected :
         {QStringLiteral("Rückgängig\tStrg+Z"), QStringLiteral("Ausschneiden\tStrg+X"),
          QStringLiteral("Kopieren\tStrg+C"), QStringLiteral("Einfügen\tStrg+V"),
          QStringLiteral("Alles auswählen\tStrg+A")})
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(u" | ")));
}

enum TStepInput { UpKey, DownKey, UpArrow, DownArrow };

void TestWinSettings::stepping_data() {
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("expected");
    QTest::newRow("card count, Up key") << "udCards"
                                        << "52" << int(UpKey) << 1 << "54";
    QTest::newRow("card count, Down key") << "udCards"
                                          << "52" << int(DownKey) << 2 << "48";
    QTest::newRow("card count, up arrow") << "udCards"
                                          << "52" << int(UpArrow) << 1 << "54";
    QTest::newRow("card count, down arrow") << "udCards"
                                            << "52" << int(DownArrow) << 3 << "46";
    // The first step goes from 3 to 1, and the second would reach -1 and is held at 1.
    QTest::newRow("card count stops at 1") << "udCards"
                                           << "3" << int(DownArrow) << 2 << "1";
    QTest::newRow("card count stops at 10000") << "udCards"
                                               << "9998" << int(UpKey) << 2 << "10.000";
    QTest::newRow("card count at 1000 gets a separator") << "udCards"
                                                         << "998" << int(UpArrow) << 1 << "1.000";
    QTest::newRow("memorisation time, up arrow") << "udMemoTime"
                                                 << "5" << int(UpArrow) << 1 << "6";
    QTest::newRow("memorisation time stops at 600") << "udMemoTime"
                                                    << "599" << int(UpKey) << 3 << "600";
    // 2 goes to 1, and the two steps after that stay there: the times step by 1, unlike the card
    // count.
    QTest::newRow("recall time stops at 1") << "udReplayTime"
                                            << "2" << int(DownKey) << 3 << "1";
}

void TestWinSettings::stepping() {
    QFETCH(QString, spinner);
    QFETCH(QString, start);
    QFETCH(int, input);
    QFETCH(int, times);
    QFETCH(QString, expected);
    open();
    auto* upDown = named<TUpDown>(spinner);
    QLineEdit* edit = upDown->Associate();
    edit->setText(start);
    edit->setFocus();
    // Matters only for the two arrow inputs; the key rows find a button here too, but never click
    // it.
    QToolButton* arrow = nullptr;
    for (QToolButton* button : upDown->findChildren<QToolButton*>())
        if (button->arrowType() == (input == UpArrow ? Qt::UpArrow : Qt::DownArrow))
            arrow = button;
    for (int i = 0; i < times; ++i) {
        if (input == UpKey || input == DownKey)
            QTest::keyClick(edit, input == UpKey ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(arrow, Qt::LeftButton);
    }
    QCOMPARE(edit->text(), expected);
    QCOMPARE(QApplication::focusWidget(), edit); // typing goes on where the number is
}

void TestWinSettings::closing_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<int>("result"); // 0: the dialog stays open
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTestEventList list;
        list.addKeyClick(k, modifiers);
        return list;
    };
    // No position is given, so the click lands in the middle of the target.
    QTestEventList click;
    click.addMouseClick(Qt::LeftButton);

    QTest::newRow("OK clicked") << "Button1" << click << 1;
    QTest::newRow("Abbrechen clicked") << "Button2" << click << 2;
    // An edit has no use for Enter itself, so the key goes on to the default button.
    QTest::newRow("Enter on the card count presses OK") << "eCards" << key(Qt::Key_Return) << 1;
    QTest::newRow("Enter on the recall time presses OK")
        << "eReplayTime" << key(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter on an edit presses OK")
        << "eMemoTime" << key(Qt::Key_Enter, Qt::KeypadModifier) << 1;
    // The focused button comes before the default one: Enter here must give 2, although OK is the
    // default.
    QTest::newRow("Enter on Abbrechen presses it") << "Button2" << key(Qt::Key_Return) << 2;
    QTest::newRow("Enter on OK presses it") << "Button1" << key(Qt::Key_Return) << 1;
    QTest::newRow("Space on Abbrechen presses it") << "Button2" << key(Qt::Key_Space) << 2;
    QTest::newRow("Alt+O from an edit presses OK")
        << "eCards" << key(Qt::Key_O, Qt::AltModifier) << 1;
    // A plain QDialog is rejected by Escape. This one has to stay open, whichever control has the
    // focus.
    QTest::newRow("Escape on an edit") << "eCards" << key(Qt::Key_Escape) << 0;
    QTest::newRow("Escape on OK") << "Button1" << key(Qt::Key_Escape) << 0;
    QTest::newRow("Escape on Abbrechen") << "Button2" << key(Qt::Key_Escape) << 0;
}

void TestWinSettings::closing() {
    QFETCH(QString, target);
    QFETCH(QTestEventList, events);
    QFETCH(int, result);
    open();
    auto* control = named<QWidget>(target);
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    events.simulate(control);
    if (result == 0) {
        // A button pressed by a key clicks up to 100 ms later (animateClick):
        // wait until no button is down any more, then look.
        const auto buttons = m_dialog->findChildren<QAbstractButton*>();
        QTRY_VERIFY(std::none_of(buttons.begin(), buttons.end(),
                                 [](const QAbstractButton* b) { return b->isDown(); }));
        // The click of a button that has just come up may still have events waiting. They are
        // handled first, so a dialog about to close is not taken for one that stays open.
        QCoreApplication::processEvents();
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), 0);
    } else {
        // Waited for, because a button pressed by a key clicks only after a short delay.
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), result);
    }
}

void TestWinSettings::closeBoxCancels() {
    open();
    // Closes the window itself and not through a button, so the dialog's handling of the close
    // event has to supply the result.
    m_dialog->windowHandle()->close();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), TWinSettings::mrCancel);
}

void TestWinSettings::valuesKeptAcrossOpenings() {
    // Both openings go through the modal loop, as "Einstellungen" opens it.
    QWidget* modal = nullptr;
    // Set up before exec(), which does not return until the dialog closes; the timer then fires
    // inside the modal loop. The click at the end of the lambda is what lets exec() return.
    QTimer::singleShot(0, this, [&] {
        modal = QApplication::activeModalWidget();
        QTest::keyClick(m_dialog->eCards, Qt::Key_Up);
        // Takes away the starting 5, so that the digits typed next give 45 and not 545.
        QTest::keyClick(m_dialog->eMemoTime, Qt::Key_Backspace);
        QTest::keyClicks(m_dialog->eMemoTime, QStringLiteral("45"));
        QTest::mouseClick(m_dialog->Button2, Qt::LeftButton);
    });
    // The dialog is cancelled, yet the changed numbers have to be there at the next opening:
    // cancelling does not bring the old ones back.
    QCOMPARE(m_dialog->exec(), TWinSettings::mrCancel);
    QCOMPARE(modal, m_dialog.get());

    QString cards, memo, replay;
    QTimer::singleShot(0, this, [&] {
        // Only copied here and compared after exec() has returned, because a failed QCOMPARE would
        // leave the lambda before the click that closes the dialog.
        cards = m_dialog->eCards->text();
        memo = m_dialog->eMemoTime->text();
        replay = m_dialog->eReplayTime->text();
        QTest::mouseClick(m_dialog->Button1, Qt::LeftButton);
    });
    QCOMPARE(m_dialog->exec(), TWinSettings::mrOk);
    QCOMPARE(cards, QStringLiteral("54"));
    QCOMPARE(memo, QStringLiteral("45"));
    QCOMPARE(replay, QStringLiteral("10"));
    // The spinners must agree with the edits: one number was stepped and the other typed, and both
    // have to be read back.
    QCOMPARE(m_dialog->udCards->Position(), 54);
    QCOMPARE(m_dialog->udMemoTime->Position(), 45);
}

TESSARO_TEST_MAIN(TestWinSettings)
#include "tst_winsettings.moc"
