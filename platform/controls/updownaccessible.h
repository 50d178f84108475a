#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class TUpDown;

// What assistive technology sees of a TUpDown: a spin box whose value is the
// spinner's position and can be set from there, with its two arrow buttons as
// children.
class TUpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TUpDownAccessible(TUpDown* upDown);

    // The factory that QAccessible asks for every object it meets.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TUpDown* upDown() const;
};
