#pragma once

#include <QAccessible>

// Installs factory with QAccessible the first time a control of its kind is
// made: the factory is asked for every object, so it must be there once only.
template <QAccessible::InterfaceFactory factory> void installAccessibleFactoryOnce() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed)
}
