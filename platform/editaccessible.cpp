/*
 * Gives assistive technology the text, selection, cursor and character positions of an edit, and
 * lets it change them. When a spinner is tied to the edit, the same object also appears as a spin
 * box and passes value calls on to that spinner. Text is read from the widget on each call, so
 * offsets are good only until the text changes. The three offset queries share Unit for finding
 * boundaries, and the three editing calls meet in replaceText.
 */
#include "editaccessible.h"

#include "edit.h"
#include "updown.h"

#include <QFontMetrics>

TEditAccessible::TEditAccessible(TEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QAccessibleInterface* TEditAccessible::create(const QString& className, QObject* object) {
    if (className == QLatin1String("TEdit"))
        if (auto* edit = qobject_cast<TEdit*>(object))
            return new TEditAccessible(edit);
    return nullptr;
}

TEdit* TEditAccessible::Edit() const {
    return static_cast<TEdit*>(widget());
}

// Searched for on each call, since a spinner may be tied to the edit or released at any time. Only
// siblings of the edit are looked at; a spinner under another parent is not found.
TUpDown* TEditAccessible::Spinner() const {
    if (QWidget* parent = Edit()->parentWidget())
        for (TUpDown* spinner : parent->findChildren<TUpDown*>(Qt::FindDirectChildrenOnly))
            if (spinner->Associate() == Edit())
                return spinner;
    return nullptr;
}

void* TEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    case QAccessible::ValueInterface:
        // Null without a spinner, so that a plain edit does not claim to have a value.
        return Spinner() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QAccessible::Role TEditAccessible::role() const {
    return Spinner() ? QAccessible::SpinBox : QAccessible::EditableText;
}

QAccessible::State TEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString TEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return Edit()->text();
    return QAccessibleWidget::text(t);
}

void TEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so 0 is the only index; without a selection both
    // offsets stay 0.
    if (selectionIndex == 0 && Edit()->hasSelectedText()) {
        *startOffset = Edit()->selectionStart();
        *endOffset = *startOffset + int(Edit()->selectedText().size());
    }
}

int TEditAccessible::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

void TEditAccessible::addSelection(int startOffset, int endOffset) {
    // With room for a single selection, adding one replaces the present one.
    setSelection(0, startOffset, endOffset);
}

void TEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        Edit()->deselect();
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // QLineEdit wants a length, not an end: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int TEditAccessible::cursorPosition() const {
    return Edit()->cursorPosition();
}

void TEditAccessible::setCursorPosition(int position) {
    Edit()->setCursorPosition(position);
}

QString TEditAccessible::text(int startOffset, int endOffset) const {
    const QString all = Edit()->text();
    startOffset = qBound(0, startOffset, int(all.size()));
    // A negative end means the end of the text. The start is bounded first, so the end cannot fall
    // before it: in "Glocke", 2 to 99 gives "ocke".
    endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

// Finds the unit around offset as a range whose end is not part of it. In "Die Glocke" the word at
// offset 1 is 0 to 4, its blank included, and the one at offset 5 is 4 to 10.
void TEditAccessible::Unit(const QString& text, int offset,
                           QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) {
    const int size = int(text.size());
    // Keeps text[offset] below within bounds. An empty text always ends here, with the range 0 to
    // 0.
    if (offset < 0 || offset >= size) {
        *startOffset = *endOffset = qBound(0, offset, size);
        return;
    }
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        *startOffset = offset;
        *endOffset = offset + 1;
        return;
    case QAccessible::WordBoundary: {
        // A word with the blanks after it; a run of blanks alone between them.
        int start = offset;
        int end = offset;
        if (text[offset].isSpace()) {
            while (start > 0 && text[start - 1].isSpace())
                --start;
        } else {
            while (start > 0 && !text[start - 1].isSpace())
                --start;
            while (end < size && !text[end].isSpace())
                ++end;
        }
        // Serves both branches: it takes in the blanks after a word, or the rest of the run of
        // blanks that offset is in.
        while (end < size && text[end].isSpace())
            ++end;
        *startOffset = start;
        *endOffset = end;
        return;
    }
    // The edit is a single line, so line, sentence and paragraph are all the whole text.
    default:
        *startOffset = 0;
        *endOffset = size;
        return;
    }
}

QString TEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    const QString all = Edit()->text();
    // The end of the text counts as the last unit, as screen readers ask there.
    if (offset == all.size() && offset > 0 && boundaryType != QAccessible::CharBoundary)
        --offset;
    // At the end of "Glocke", offset 6, a word query was moved to 5 and yields 0 to 6, while a
    // character query keeps 6 and yields an empty range.
    Unit(all, offset, boundaryType, startOffset, endOffset);
    return all.mid(*startOffset, *endOffset - *startOffset);
}

// Finds the unit at offset, then the one holding the character just before its start. By
// characters in "Glocke", offset 3 starts at 3, so the answer is 2 to 3, "o".
QString TEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    const QString all = Edit()->text();
    int start = 0;
    int end = 0;
    Unit(all, qBound(0, offset, int(all.size())), boundaryType, &start, &end);
    // The unit at offset begins the text, so nothing comes before it.
    if (start <= 0 || offset > all.size()) {
        *startOffset = *endOffset = 0;
        return {};
    }
    Unit(all, start - 1, boundaryType, startOffset, endOffset);
    return all.mid(*startOffset, *endOffset - *startOffset);
}

// The mirror of textBeforeOffset: the end of one unit is the first character of the next. By words
// in "Die Glocke", offset 1 ends at 4, and the unit there is 4 to 10, "Glocke".
QString TEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const QString all = Edit()->text();
    int start = 0;
    int end = 0;
    Unit(all, offset, boundaryType, &start, &end);
    // Also catches an empty text, where end and size are both 0.
    if (offset < 0 || end >= all.size()) {
        *startOffset = *endOffset = int(all.size());
        return {};
    }
    Unit(all, end, boundaryType, startOffset, endOffset);
    return all.mid(*startOffset, *endOffset - *startOffset);
}

int TEditAccessible::characterCount() const {
    return int(Edit()->text().size());
}

QRect TEditAccessible::characterRect(int offset) const {
    const QString all = Edit()->text();
    if (offset < 0 || offset > all.size())
        return {};
    // Measured from the left of the text area: the fields are short enough
    // never to scroll.
    const QFontMetrics metrics = Edit()->fontMetrics();
    const QRect area = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
    const int x = area.left() + 2 + metrics.horizontalAdvance(all.left(offset));
    // The place after the last character is valid too, as the cursor can stand there; it is one
    // pixel wide.
    const int width = offset < all.size() ? metrics.horizontalAdvance(all[offset]) : 1;
    const QRect rect(x, area.top() + (area.height() - metrics.height()) / 2, width,
                     metrics.height());
    // Callers work in screen coordinates, here and in offsetAtPoint.
    return QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
}

int TEditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Edit()->mapFromGlobal(point);
    if (!Edit()->rect().contains(local))
        return -1;
    return Edit()->cursorPositionAt(local);
}

void TEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The end first, then the start: both are brought into view, and the start wins if they do not
    // fit together. The cursor stays at the start.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

// One run over the whole text: the edit has a single font and colour.
QString TEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int size = characterCount();
    // The offset just after the last character still belongs to the run.
    if (offset < 0 || offset > size) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = size;
    return {};
}

void TEditAccessible::deleteText(int startOffset, int endOffset) {
    // Deleting is replacing with nothing, and inserting is replacing an empty range, so both get
    // the read-only check and the bounds of replaceText.
    replaceText(startOffset, endOffset, QString());
}

void TEditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // setText would change a read-only edit as well, since that setting stops only the user's
    // typing.
    if (Edit()->isReadOnly())
        return;
    QString all = Edit()->text();
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = qBound(startOffset, endOffset, int(all.size()));
    // Sets the whole text anew, which moves the cursor to the end and clears the selection and the
    // undo history. Replacing 2 to 4 of "Glocke" with nothing leaves "Glke".
    Edit()->setText(all.replace(startOffset, endOffset - startOffset, text));
}

QVariant TEditAccessible::currentValue() const {
    const TUpDown* spinner = Spinner();
    // An invalid QVariant says there is no value, which 0 would not.
    return spinner ? QVariant(spinner->Position()) : QVariant();
}

void TEditAccessible::setCurrentValue(const QVariant& value) {
    // The spinner bounds the value and writes it into this edit; without a spinner the call does
    // nothing.
    if (TUpDown* spinner = Spinner())
        spinner->setPosition(value.toInt());
}

QVariant TEditAccessible::maximumValue() const {
    const TUpDown* spinner = Spinner();
    return spinner ? QVariant(spinner->Max()) : QVariant();
}

QVariant TEditAccessible::minimumValue() const {
    const TUpDown* spinner = Spinner();
    return spinner ? QVariant(spinner->Min()) : QVariant();
}

QVariant TEditAccessible::minimumStepSize() const {
    const TUpDown* spinner = Spinner();
    // The same step the Up and Down keys take in this edit.
    return spinner ? QVariant(spinner->Increment()) : QVariant();
}
