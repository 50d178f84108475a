/*
 * Passes a spinner's value, range and step to assistive technology. Nothing is stored here: each
 * call asks the widget, whose position may come from the text of its edit.
 */
#include "updownaccessible.h"

#include "updown.h"

TUpDownAccessible::TUpDownAccessible(TUpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

QAccessibleInterface* TUpDownAccessible::create(const QString& className, QObject* object) {
    if (className == QLatin1String("TUpDown"))
        if (auto* upDown = qobject_cast<TUpDown*>(object))
            return new TUpDownAccessible(upDown);
    // Null lets QAccessible go on to other factories.
    return nullptr;
}

void* TUpDownAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

TUpDown* TUpDownAccessible::upDown() const {
    return static_cast<TUpDown*>(widget());
}

QVariant TUpDownAccessible::currentValue() const {
    return upDown()->Position();
}

void TUpDownAccessible::setCurrentValue(const QVariant& value) {
    // setPosition brings the value into the range and announces the change.
    upDown()->setPosition(value.toInt());
}

QVariant TUpDownAccessible::maximumValue() const {
    return upDown()->Max();
}

QVariant TUpDownAccessible::minimumValue() const {
    return upDown()->Min();
}

QVariant TUpDownAccessible::minimumStepSize() const {
    return upDown()->Increment();
}
