/*
 * Turns actions requested by assistive technology into the card's own signals, so slots connected
 * for mouse and keyboard serve it too; other actions fall through to the base class.
 */
#include "playingcardaccessible.h"

#include "playingcard.h"

TPlayingCardAccessible::TPlayingCardAccessible(TPlayingCard* card)
    : QAccessibleWidget(card, QAccessible::Graphic) {}

QStringList TPlayingCardAccessible::actionNames() const {
    return QAccessibleWidget::actionNames() << pressAction() << showMenuAction();
}

void TPlayingCardAccessible::doAction(const QString& actionName) {
    auto* card = static_cast<TPlayingCard*>(widget());
    if (actionName == pressAction())
        emit card->OnClick();
    else if (actionName == showMenuAction())
        emit card->OnMouseUp(Qt::RightButton, Qt::NoModifier, card->rect().center());
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* TPlayingCardAccessible::create(const QString& className, QObject* object) {
    // Qt asks with each class name up the object's inheritance chain, so a subclass of the card
    // matches too.
    if (className == QLatin1String("TPlayingCard") && object && object->isWidgetType())
        return new TPlayingCardAccessible(static_cast<TPlayingCard*>(object));
    // Null lets Qt go on to its other factories.
    return nullptr;
}
