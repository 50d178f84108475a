#include "panelaccessible.h"

#include "panel.h"

TPanelAccessible::TPanelAccessible(TPanel* panel)
    : QAccessibleWidget(panel, QAccessible::StaticText) {}

QAccessibleInterface* TPanelAccessible::create(const QString& className, QObject* object) {
    if (className == QLatin1String("TPanel"))
        if (auto* panel = qobject_cast<TPanel*>(object))
            return new TPanelAccessible(panel);
    return nullptr;
}

TPanel* TPanelAccessible::panel() const {
    return static_cast<TPanel*>(widget());
}

QAccessible::Role TPanelAccessible::role() const {
    return panel()->accessibleName().isEmpty() ? QAccessible::StaticText : QAccessible::Pane;
}

QString TPanelAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const QString identity = panel()->accessibleName();
    const QString caption = panel()->Caption();
    if (identity.isEmpty())
        return caption;
    return caption.isEmpty() ? identity : identity + QStringLiteral(": ") + caption;
}

QStringList TPanelAccessible::actionNames() const {
    if (panel()->focusPolicy() == Qt::NoFocus)
        return QAccessibleWidget::actionNames();
    return QAccessibleWidget::actionNames() << pressAction();
}

void TPanelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        emit panel()->OnClick();
    else
        QAccessibleWidget::doAction(actionName);
}
