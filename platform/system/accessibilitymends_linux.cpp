#include "accessibilitymends.h"

#include <QAccessible>
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLibraryInfo>
#include <QVariantMap>
#include <QVersionNumber>

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;

// Sends the property change as the bridge should have: on the connection Qt
// opened to the accessibility bus, from the object path it gave the object,
// with the new text as the value. False when there is no bridge to send on.
bool sendTextChange(QAccessibleEvent* event) {
    const bool name = event->type() == QAccessible::NameChanged;
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return false;
    QAccessibleInterface* accessible = event->accessibleInterface();
    if (!accessible || !accessible->isValid())
        return false;
    const QString path = accessible->role() == QAccessible::Application
                             ? QStringLiteral("/org/a11y/atspi/accessible/root")
                             : QStringLiteral("/org/a11y/atspi/accessible/") +
                                   QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    const QString text = accessible->text(name ? QAccessible::Name : QAccessible::Description);
    signal << (name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"))
           << 0 << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    return bus.send(signal);
}

void update(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if ((type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged) &&
        sendTextChange(event))
        return;
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // No handler of its own: Qt then hands the event to the bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&update);
}

} // namespace

void InstallAccessibilityMends() {
    // Qt 6.8.2 sends the text itself, as Debian 13 has it; a Qt between that
    // and 6.4 was not looked at, and there the mend stays (it replaces
    // Qt's signal rather than adding one, so it is harmless where Qt is right).
    if (QLibraryInfo::version() >= QVersionNumber(6, 8, 2))
        return;
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(&update);
        return true;
    }();
    Q_UNUSED(installed)
}

void PrepareAccessibilityBus() {
    // With no session bus, Qt's accessibility bridge has D-Bus autolaunch one:
    // it forks dbus-launch, which starts a daemon and saves the bus address in
    // the home directory. No assistive technology listens on a bus that did not
    // exist before, so the program asks for none.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
