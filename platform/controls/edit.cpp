#include "edit.h"

#include "accessiblefactory.h"
#include "editaccessible.h"

#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// How far QLineEdit indents its text within its contents rectangle on either
// side: a fixed margin of its own that Qt does not make public.
constexpr int LineEditTextIndent = 2;

// The characters a key types, as the desktop this program comes from sees
// them: Ctrl with a letter types a control character (which some Qt platforms
// report as the plain letter or not at all), and Delete types nothing.
QString typedCharacters(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    if (key == Qt::Key_Delete)
        return {};
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    return event->text();
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    installAccessibleFactoryOnce<&TEditAccessible::create>();
}

QRect TEdit::textLine() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int height = std::max(metrics.boundingRect(text()).height(), metrics.height());
    return QRect(area.left() + LineEditTextIndent, area.top() + (area.height() - height + 1) / 2,
                 area.width() - 2 * LineEditTextIndent, height);
}

QString TEdit::keptCharacters(const QString& typed) {
    QString kept;
    for (QChar key : typed) {
        emit OnKeyPress(key);
        if (!key.isNull())
            kept += key;
    }
    return kept;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = typedCharacters(event);
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString kept = keptCharacters(typed);
    if (kept.isEmpty()) {
        // Left unhandled, so the dialog still sees Enter for its default button
        // while the edit neither inserts the key nor runs a shortcut for it.
        event->ignore();
        return;
    }
    if (kept == typed && typed == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent keptEvent(event->type(), event->key(), event->modifiers(), kept,
                        event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&keptEvent);
    event->setAccepted(keptEvent.isAccepted());
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString kept = keptCharacters(event->commitString());
    if (kept == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent keptEvent(event->preeditString(), event->attributes());
    keptEvent.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&keptEvent);
}
