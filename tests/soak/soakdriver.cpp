/*
 * Plays random user input on the main window and the settings dialog from one seeded generator and
 * tests fixed rules on the program's state as it goes. run() repeats mainAction(); a click that
 * opens the dialog stays inside the dialog's modal loop, so eventFilter() queues dialogSession(),
 * which plays on from within that loop. Both levels share the action counter, the limit and the
 * first failure, and either of the last two ends them. begin() records what is being played,
 * check() asks broken() for a violated rule, and fail() joins the two into the message. Qt's
 * warnings enter the same check through a message handler installed for the driver's lifetime.
 */
#include "soakdriver.h"

#include "cardtable.h"
#include "edit.h"
#include "mainwin.h"
#include "updown.h"
#include "userclick.h"
#include "winsettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>

namespace {

// Keys besides letters and digits; in the dialog Return and Enter are left
// to its closing actions, since they close it a moment later.
constexpr std::array<Qt::Key, 20> NamedKeys = {
    Qt::Key_Tab,      Qt::Key_Backtab,   Qt::Key_Space,  Qt::Key_Left,   Qt::Key_Right,
    Qt::Key_Up,       Qt::Key_Down,      Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Escape,
    Qt::Key_Menu,     Qt::Key_F1,        Qt::Key_F10,    Qt::Key_Return, Qt::Key_Enter};

// The text a key types as X11 reports it: Ctrl with a letter types its
// control character, and Delete types DEL.
QString keyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Ctrl is tested before Shift, so Ctrl+Shift+V types the same as Ctrl+V: Key_V is 0x56 and
        // Key_A 0x41, which gives 0x16.
        if (modifiers & Qt::ControlModifier)
            return QString(QChar(key - Qt::Key_A + 1));
        const QChar letter(key);
        return (modifiers & Qt::ShiftModifier) ? QString(letter) : QString(letter.toLower());
    }
    // Modifiers leave a digit's text alone: Shift+1 still types "1".
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(key));
    switch (key) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    // Arrows, paging and function keys carry no text; the key code alone tells the control what to
    // do.
    default:
        return {};
    }
}

// The portable form, such as "Ctrl+V", so a failure message reads the same on every platform.
QString describe(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return QKeySequence(QKeyCombination(modifiers, key)).toString();
}

// Climbs to the nearest ancestor with an object name: an unnamed QLabel inside a widget named box
// gives "QLabel in box". A chain without any name ends in "nothing".
QString name(const QWidget* widget) {
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    return QStringLiteral("%1 in %2")
        .arg(QString::fromLatin1(widget->metaObject()->className()),
             widget->parentWidget() ? name(widget->parentWidget()) : QStringLiteral("nothing"));
}

// Printable in a failure message: control characters as \x escapes.
QString printable(const QString& text) {
    // A tab comes out as \x09, padded to two hex digits. The quotes are part of the result, so the
    // texts expected of broken() contain them too.
    QString shown;
    for (QChar c : text)
        shown += c.unicode() < 0x20 || c.unicode() == 0x7f
                     ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                     : QString(c);
    return u'"' + shown + u'"';
}

// Qt's message handler is a plain function without a context argument, so it finds the driver
// through this pointer. Only one driver may exist at a time: a second would store messageHandler()
// itself as PreviousHandler, and the forwarding would call itself without end.
TSoakDriver* ActiveDriver = nullptr;
QtMessageHandler PreviousHandler = nullptr;

} // namespace

// Qt warns when something goes wrong that it can live with; during the soak
// that counts as broken too. The offscreen platform's notes that it cannot
// raise a window or grab the keyboard for a popup say nothing about us.
void TSoakDriver::messageHandler(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (message.startsWith(u"This plugin does not support"))
        return;
    // Only the first warning is kept, and it is never cleared, so the rule stays broken from then
    // on.
    if (type != QtDebugMsg && type != QtInfoMsg && ActiveDriver &&
        ActiveDriver->m_warnings.isEmpty())
        ActiveDriver->m_warnings << message;
    // The message still reaches the handler that was there before, so it shows in the test's
    // output as usual.
    PreviousHandler(type, context, message);
}

TSoakDriver::TSoakDriver(TMainWin* window, TWinSettings* settings, std::uint32_t seed)
    : m_window(window), m_settings(settings), m_seed(seed), m_random(seed) {
    // A filter on the application sees the events of its other objects too, so the dialog's Show
    // event arrives here without a filter on the dialog.
    qApp->installEventFilter(this);
    ActiveDriver = this;
    PreviousHandler = qInstallMessageHandler(&TSoakDriver::messageHandler);
    // Start is counted by its own signal, so a Start by keyboard counts too.
    connect(m_window->bStart, &QPushButton::clicked, this, [this] { m_started = true; });
}

TSoakDriver::~TSoakDriver() {
    // The handler goes first, while the members still exist, so no message can reach a driver that
    // is being destroyed.
    qInstallMessageHandler(PreviousHandler);
    ActiveDriver = nullptr;
    qApp->removeEventFilter(this);
}

// range must be at least 1; draw(3) gives 0, 1 or 2, as the distribution includes both ends. Each
// call advances the one generator, so adding, removing or moving a draw changes everything a given
// seed plays afterwards.
int TSoakDriver::draw(int range) {
    return std::uniform_int_distribution<int>(0, range - 1)(m_random);
}

bool TSoakDriver::run(qint64 count) {
    // Counted from the actions already played, so a second run() continues the sequence. The total
    // can end a little above the limit, since one mainAction() may also count popup answers and
    // the window being shown again.
    m_limit = m_action + count;
    while (m_action < m_limit && m_failure.isEmpty())
        mainAction();
    return m_failure.isEmpty();
}

// The dialog's modal loop runs inside the click that opened it, so its
// actions are played from there.
bool TSoakDriver::eventFilter(QObject* watched, QEvent* event) {
    // Show arrives before the dialog's loop has started. The zero timer fires once that loop
    // handles events; playing the session right here would hold up the opening itself.
    if (event->type() == QEvent::Show && watched == m_settings)
        QTimer::singleShot(0, this, &TSoakDriver::dialogSession);
    // The event is only observed: the base class returns false, so it goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

// The tally counts by kind alone, while the detail goes only into the message: a Ctrl+V adds to
// "key" and is reported as "key Ctrl+V". The soak test looks these kinds up by their exact text.
void TSoakDriver::begin(const QString& kind, const QString& detail) {
    ++m_action;
    ++m_tally[kind];
    m_current = detail.isEmpty() ? kind : kind + u' ' + detail;
}

void TSoakDriver::fail(const QString& what) {
    // Later failures are often consequences of the first, so they don't replace it. The last two
    // texts go into one arg() call, so a percent sign with a digit in the action's text is not
    // taken for a placeholder.
    if (m_failure.isEmpty())
        m_failure = QStringLiteral("seed %1, action %2 (%3): %4")
                        .arg(m_seed)
                        .arg(m_action)
                        .arg(m_current, what);
}

void TSoakDriver::check() {
    const QString rule = broken();
    if (!rule.isEmpty())
        fail(rule);
}

// Reports the first violated rule in this order. It draws no random number and changes nothing, so
// a test can call it at any point without shifting the sequence.
QString TSoakDriver::broken() const {
    if (!m_warnings.isEmpty())
        return QStringLiteral("Qt warned %1").arg(printable(m_warnings.first()));
    if (m_errorBoxes.count > 0)
        return QStringLiteral("the error box showed %1").arg(printable(m_errorBoxes.text));
    if (QString drill = brokenDrill(); !drill.isEmpty())
        return drill;
    return brokenSettings();
}

// The practice card, the suit boxes and the two captions.
QString TSoakDriver::brokenDrill() const {
    // The range is tested first because n indexes CardTable further down.
    const int n = m_window->pcTraining->FaceIndex();
    if (n < 1 || n > 52)
        return QStringLiteral("the practice card is %1").arg(n);
    // Faces run suit by suit, 13 to each: card 35 must have value 34 % 13 + 1 = 9 and suit 34 / 13
    // = 2.
    if (m_window->pcTraining->Value() != (n - 1) % 13 + 1 ||
        m_window->pcTraining->Suit() != (n - 1) / 13)
        return QStringLiteral("card %1 has value %2 and suit %3")
            .arg(n)
            .arg(m_window->pcTraining->Value())
            .arg(m_window->pcTraining->Suit());
    if (!m_window->chbHerz->isChecked() && !m_window->chbKaro->isChecked() &&
        !m_window->chbPik->isChecked() && !m_window->chbKreuz->isChecked())
        return QStringLiteral("no suit box is ticked");

    // An empty caption passes. Otherwise it must be the table's text or the name built for this
    // very card, so a caption left over from the card before is caught.
    const QString meaning = m_window->pBedeutung->Caption();
    if (!meaning.isEmpty() && meaning != m_window->CardTable[n].Bedeutung &&
        meaning != CardName(m_window->ValueNames, m_window->SuitNames, n))
        return QStringLiteral("pBedeutung shows %1 for card %2").arg(printable(meaning)).arg(n);
    const QString reason = m_window->pGrund->Caption();
    if (!reason.isEmpty() && reason != m_window->CardTable[n].Grund)
        return QStringLiteral("pGrund shows %1 for card %2").arg(printable(reason)).arg(n);
    return {};
}

// The championship's card count and sequence, and the three spinners.
QString TSoakDriver::brokenSettings() const {
    const qint32 count = m_window->CardCount;
    const qsizetype length = m_window->MasterSequence.size();
    // The driver sees only the Starts made after its construction, so it must be given a window on
    // which Start was not yet used. Before the first Start the count has to stay 52, whatever is
    // confirmed in the dialog.
    if (m_started && (count < 1 || count > 10000 || count != length))
        return QStringLiteral("after Start CardCount is %1 and MasterSequence has %2 entries")
            .arg(count)
            .arg(length);
    if (!m_started && (count != 52 || length != 0))
        return QStringLiteral("before any Start CardCount is %1 and MasterSequence has %2")
            .arg(count)
            .arg(length);

    // Both limits are allowed positions.
    for (const TUpDown* upDown :
         {m_settings->udCards, m_settings->udMemoTime, m_settings->udReplayTime})
        if (upDown->Position() < upDown->Min() || upDown->Position() > upDown->Max())
            return QStringLiteral("%1 reports %2")
                .arg(upDown->objectName())
                .arg(upDown->Position());
    return {};
}

// Somewhere on target, through its window as a real mouse clicks.
void TSoakDriver::click(QWidget* target, TMouse mouse) {
    // For a control 80 wide the offsets are 0 to 79, so the click stays inside. An empty control
    // would call draw() with 0.
    const QRect area = target->rect();
    userClick(target, mouse,
              QPoint(area.left() + draw(area.width()), area.top() + draw(area.height())));
}

// Any button on any control of window; the kind is counted after prefix.
void TSoakDriver::anyClick(QWidget* window, const QString& prefix) {
    QWidget* target = anyControl(window);
    // The number serves both as the TMouse value and as the index into names, so the two orders
    // must agree.
    const auto mouse = TMouse(draw(3));
    static const char* const names[] = {"left click", "right click", "double click"};
    // With the prefix "dialog " the same click is tallied apart, as "dialog left click".
    begin(prefix + QString::fromLatin1(names[int(mouse)]), QStringLiteral("on ") + name(target));
    click(target, mouse);
}

QWidget* TSoakDriver::anyControl(QWidget* window) {
    // The window itself is a candidate, which lets clicks hit its bare background and keeps the
    // list from being empty for draw(). Children that are windows of their own are left out, as
    // they are not part of this one.
    QList<QWidget*> controls{window};
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->isVisible() && !control->isWindow())
            controls << control;
    return controls[draw(int(controls.size()))];
}

TEdit* TSoakDriver::anyEdit() {
    const std::array<TEdit*, 3> edits = {m_settings->eCards, m_settings->eMemoTime,
                                         m_settings->eReplayTime};
    return edits[draw(3)];
}

QString TSoakDriver::randomText(int maxLength) {
    // The digits stand in the pool four times, 40 of its 67 characters, so about three picks in
    // five are digits. The rest tries what a number field should survive: letters, signs, digits
    // outside ASCII and control characters.
    static const QString pool = QStringLiteral("0123456789012345678901234567890123456789"
                                               "abcXYZäöüß€²٣ +-.,'\t\b\x01\x03\x16\x1a\x1b\x7f");
    QString text;
    // The length runs from 0 to maxLength inclusive, so callers must cope with an empty text.
    for (int i = draw(maxLength + 1); i > 0; --i)
        text += pool[draw(int(pool.size()))];
    return text;
}

void TSoakDriver::key(QWindow* window, bool inDialog) {
    // NoModifier is listed twice, so two keys in five come plain.
    static const std::array<Qt::KeyboardModifiers, 5> modifiers = {
        Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifier;
    do {
        // With 20 named keys, picks 0 to 19 are those, 20 to 45 the letters and 46 to 55 the
        // digits: 25 gives Key_F, 46 gives Key_0.
        const int pick = draw(int(NamedKeys.size()) + 36);
        key = pick < int(NamedKeys.size()) ? NamedKeys[pick]
              : pick < int(NamedKeys.size()) + 26
                  ? Qt::Key(Qt::Key_A + pick - int(NamedKeys.size()))
                  : Qt::Key(Qt::Key_0 + pick - int(NamedKeys.size()) - 26);
        modifier = modifiers[draw(int(modifiers.size()))];
        // In the dialog these close it a moment later, which only its own
        // closing actions wait for.
    } while (inDialog && (key == Qt::Key_Return || key == Qt::Key_Enter ||
                          ((modifier & Qt::AltModifier) && key == Qt::Key_O)));
    // Whatever the key sets off runs inside sendKeyEvent(), so the action has to be recorded
    // before.
    begin(QStringLiteral("key"), describe(key, modifier));
    QTest::sendKeyEvent(QTest::Click, window, key, keyText(key, modifier), modifier);
}

// Character by character, each as the key that types it.
void TSoakDriver::typeText(TEdit* edit) {
    // The keys below go to the window, which passes them to the focused control, so the edit needs
    // the focus first. The click also puts the cursor at a random place.
    click(edit, TMouse::Left);
    QWindow* window = m_settings->windowHandle();
    const QString text = randomText(8);
    begin(QStringLiteral("typed text"), printable(text) + QStringLiteral(" into ") + name(edit));
    // A Tab among the characters can move the focus, and the rest then goes to another control.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 1 && u <= 26 && u != 8 && u != 9)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key(Qt::Key_A + u - 1), QString(c),
                                Qt::ControlModifier);
        else if (u == 8)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Backspace, QString(c), {});
        else if (u == 9)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Tab, QString(c), {});
        else if (u == 0x1b)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Escape, QString(c), {});
        else if (u == 0x7f)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Delete, QString(c), {});
        else
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key(c.toUpper().unicode()), QString(c),
                                {});
        // A space can press a button that got the focus through a Tab. Once the dialog is gone,
        // the remaining keys have no one to go to.
        if (!m_settings->isVisible())
            break;
    }
}

// Text an input method composes arrives in one piece.
void TSoakDriver::composeText(TEdit* edit) {
    const QString text = randomText(8);
    begin(QStringLiteral("composed text"), printable(text) + QStringLiteral(" into ") + name(edit));
    edit->setFocus();
    // Only a commit string and no key events, so the text gets past whatever the edit filters on
    // key presses.
    QInputMethodEvent composed;
    composed.setCommitString(text);
    QApplication::sendEvent(edit, &composed);
}

void TSoakDriver::pasteFromContextMenu(TEdit* edit) {
    const QString text = randomText(12);
    begin(QStringLiteral("context-menu paste"),
          printable(text) + QStringLiteral(" into ") + name(edit));
    // The text stays on the clipboard, so a later Ctrl+V pastes it too.
    QGuiApplication::clipboard()->setText(text);
    click(edit, TMouse::Right);
    // The menu has to be open without blocking when click() returns; in a loop of its own it would
    // hold up this function.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return fail(QStringLiteral("no context menu opened"));
    // Found by its shortcut hint, which does not depend on the translation.
    const QString hint = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions())
        if (action->text().endsWith(u'\t' + hint)) {
            if (!action->isEnabled())
                break;
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                              menu->actionGeometry(action).center());
            // The text must be there whole, letters and control characters included; what the edit
            // held around it may remain.
            if (!edit->text().contains(text))
                fail(QStringLiteral("the paste did not arrive: %1").arg(printable(edit->text())));
            return;
        }
    // Paste may be disabled when the clipboard text is empty, so that case just dismisses the
    // menu.
    if (!text.isEmpty())
        fail(QStringLiteral("the context menu has no enabled paste"));
    QTest::keyClick(menu, Qt::Key_Escape);
}

// A context menu a click opened is used like any other control: an entry is
// chosen, or it is dismissed.
void TSoakDriver::answerPopups() {
    // Choosing an entry can leave a menu open, so up to eight are answered in turn; the last round
    // always dismisses.
    for (int round = 0; round < 8; ++round) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QList<QAction*> entries;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible())
                entries << action;
        // A disabled entry leaves the menu open; in the end it is dismissed.
        if (entries.isEmpty() || draw(3) == 0 || round == 7) {
            begin(QStringLiteral("context menu dismissed"));
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            QAction* entry = entries[draw(int(entries.size()))];
            // The part before the tab is the label, without the shortcut hint.
            begin(QStringLiteral("context menu entry"), entry->text().section(u'\t', 0, 0));
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                              menu->actionGeometry(entry).center());
        }
        check();
    }
    // The last round sent Escape, so a popup found here ignored it. It is closed so that it can't
    // hold back the windows while the run ends.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        fail(QStringLiteral("a popup stays open: %1").arg(name(popup)));
        popup->close();
    }
}

void TSoakDriver::mainAction() {
    // Out of 100: 55 clicks anywhere, 25 keys, 8 Starts and 12 openings of the dialog. The last
    // two are picked on purpose, since random clicks rarely hit one given button.
    const int pick = draw(100);
    if (pick < 55) {
        anyClick(m_window, QString());
    } else if (pick < 80) {
        key(m_window->windowHandle(), false);
    } else if (pick < 88) {
        begin(QStringLiteral("Start"));
        click(m_window->bStart, TMouse::Left);
    } else {
        begin(QStringLiteral("Einstellungen"));
        click(m_window->bSettings, TMouse::Left);
        // The click returns only when the dialog's modal loop has ended, with a whole
        // dialogSession() played in between.
        if (m_settings->isVisible())
            fail(QStringLiteral("the dialog is still open"));
    }
    check();
    answerPopups();

    // "Schliessen" (by mouse or key) ends a real run; here the window is shown
    // again and the run goes on with what it held.
    if (!m_window->isVisible()) {
        begin(QStringLiteral("main window shown again"));
        m_window->show();
        m_window->activateWindow();
        // Waits until the window is on screen, as the next action clicks into it.
        if (!QTest::qWaitForWindowExposed(m_window))
            fail(QStringLiteral("the main window does not show again"));
        check();
    }
}

void TSoakDriver::dialogSession() {
    begin(QStringLiteral("dialog opened"));
    // If it were not modal, the main window would still take input behind it.
    if (QApplication::activeModalWidget() != m_settings)
        fail(QStringLiteral("the dialog is not modal"));
    check();
    while (m_settings->isVisible()) {
        if (!m_failure.isEmpty() || m_action >= m_limit) {
            // Out of actions or broken: close it, so the run can end.
            m_settings->done(TWinSettings::mrCancel);
            return;
        }
        // One turn in six tries to close. One of the five ways is Escape, which leaves the dialog
        // open and the loop going.
        if (draw(6) == 0)
            closeDialog();
        else
            dialogAction();
        check();
        answerPopups();
    }
}

void TSoakDriver::dialogAction() {
    // Out of 100: 50 clicks, 25 keys, 12 typed texts, 5 composed ones and 8 pastes.
    const int pick = draw(100);
    if (pick < 50) {
        anyClick(m_settings, QStringLiteral("dialog "));
    } else if (pick < 75) {
        key(m_settings->windowHandle(), true);
    } else if (pick < 87) {
        typeText(anyEdit());
    } else if (pick < 92) {
        composeText(anyEdit());
    } else {
        pasteFromContextMenu(anyEdit());
    }
}

// One of the ways a user closes the dialog; Escape is the one that must not.
void TSoakDriver::closeDialog() {
    QWindow* window = m_settings->windowHandle();
    switch (draw(5)) {
    case 0:
        begin(QStringLiteral("close with OK"));
        click(m_settings->Button1, TMouse::Left);
        break;
    case 1:
        begin(QStringLiteral("close with Abbrechen"));
        click(m_settings->Button2, TMouse::Left);
        break;
    case 2:
        // Enter may act on the focused control, so the message names it.
        begin(QStringLiteral("close with Enter"),
              QApplication::focusWidget()
                  ? QStringLiteral("on ") + name(QApplication::focusWidget())
                  : QString());
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Return, QStringLiteral("\r"), {});
        // The default button is pressed visibly, so the dialog closes a moment later.
        if (!QTest::qWaitFor([this] { return !m_settings->isVisible(); }, 2000))
            fail(QStringLiteral("Enter did not close the dialog"));
        // The wait above has already judged the result.
        return;
    case 3:
        begin(QStringLiteral("Escape does not close"));
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Escape, QStringLiteral("\x1b"), {});
        if (!m_settings->isVisible())
            fail(QStringLiteral("Escape closed the dialog"));
        // Returns early, because the check at the end would take the open dialog for a failure.
        return;
    case 4:
        begin(QStringLiteral("close with the close box"));
        window->close();
        break;
    }
    // OK, Abbrechen and the close box take effect at once, so no waiting is needed.
    if (m_settings->isVisible())
        fail(QStringLiteral("the dialog is still open"));
}
