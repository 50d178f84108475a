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

TEdit* TEditAccessible::edit() const {
    return static_cast<TEdit*>(widget());
}

TUpDown* TEditAccessible::tiedSpinner() const {
    if (QWidget* parent = edit()->parentWidget())
        for (TUpDown* spinner : parent->findChildren<TUpDown*>(Qt::FindDirectChildrenOnly))
            if (spinner->Associate() == edit())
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
        return tiedSpinner() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QAccessible::Role TEditAccessible::role() const {
    return tiedSpinner() ? QAccessible::SpinBox : QAccessible::EditableText;
}

QAccessible::State TEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString TEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(t);
}

void TEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + int(edit()->selectedText().size());
    }
}

int TEditAccessible::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void TEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        edit()->deselect();
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int TEditAccessible::cursorPosition() const {
    return edit()->cursorPosition();
}

void TEditAccessible::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

QString TEditAccessible::text(int startOffset, int endOffset) const {
    const QString all = edit()->text();
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

void TEditAccessible::unit(const QString& text, int offset,
                           QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) {
    const int size = int(text.size());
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
        while (end < size && text[end].isSpace())
            ++end;
        *startOffset = start;
        *endOffset = end;
        return;
    }
    default:
        *startOffset = 0;
        *endOffset = size;
        return;
    }
}

QString TEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    const QString all = edit()->text();
    // The end of the text counts as the last unit, as screen readers ask there.
    if (offset == all.size() && offset > 0 && boundaryType != QAccessible::CharBoundary)
        --offset;
    unit(all, offset, boundaryType, startOffset, endOffset);
    return all.mid(*startOffset, *endOffset - *startOffset);
}

QString TEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    const QString all = edit()->text();
    int start = 0;
    int end = 0;
    unit(all, qBound(0, offset, int(all.size())), boundaryType, &start, &end);
    if (start <= 0 || offset > all.size()) {
        *startOffset = *endOffset = 0;
        return {};
    }
    unit(all, start - 1, boundaryType, startOffset, endOffset);
    return all.mid(*startOffset, *endOffset - *startOffset);
}

QString TEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const QString all = edit()->text();
    int start = 0;
    int end = 0;
    unit(all, offset, boundaryType, &start, &end);
    if (offset < 0 || end >= all.size()) {
        *startOffset = *endOffset = int(all.size());
        return {};
    }
    unit(all, end, boundaryType, startOffset, endOffset);
    return all.mid(*startOffset, *endOffset - *startOffset);
}

int TEditAccessible::characterCount() const {
    return int(edit()->text().size());
}

QRect TEditAccessible::characterRect(int offset) const {
    const QString all = edit()->text();
    if (offset < 0 || offset > all.size())
        return {};
    const QFontMetrics metrics = edit()->fontMetrics();
    const QRect line = edit()->textLine();
    const int x = line.left() + metrics.horizontalAdvance(all.left(offset));
    const int width = offset < all.size() ? metrics.horizontalAdvance(all[offset]) : 1;
    return QRect(edit()->mapToGlobal(QPoint(x, line.top())), QSize(width, metrics.height()));
}

int TEditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = edit()->mapFromGlobal(point);
    if (!edit()->rect().contains(local))
        return -1;
    return edit()->cursorPositionAt(local);
}

void TEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

// One run over the whole text: the edit has a single font and colour.
QString TEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int size = characterCount();
    if (offset < 0 || offset > size) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = size;
    return {};
}

void TEditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TEditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (edit()->isReadOnly())
        return;
    QString all = edit()->text();
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = qBound(startOffset, endOffset, int(all.size()));
    edit()->setText(all.replace(startOffset, endOffset - startOffset, text));
}

QVariant TEditAccessible::currentValue() const {
    const TUpDown* spinner = tiedSpinner();
    return spinner ? QVariant(spinner->Position()) : QVariant();
}

void TEditAccessible::setCurrentValue(const QVariant& value) {
    if (TUpDown* spinner = tiedSpinner())
        spinner->setPosition(value.toInt());
}

QVariant TEditAccessible::maximumValue() const {
    const TUpDown* spinner = tiedSpinner();
    return spinner ? QVariant(spinner->Max()) : QVariant();
}

QVariant TEditAccessible::minimumValue() const {
    const TUpDown* spinner = tiedSpinner();
    return spinner ? QVariant(spinner->Min()) : QVariant();
}

QVariant TEditAccessible::minimumStepSize() const {
    const TUpDown* spinner = tiedSpinner();
    return spinner ? QVariant(spinner->Increment()) : QVariant();
}
