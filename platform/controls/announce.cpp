#include "announce.h"

#include <QWidget>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessible>
#endif

void AnnounceAccessibly(QWidget* control, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 has announcements of its own, which screen readers speak as they
    // come. The two quick description changes below would not do there:
    // Orca 48 keeps only the later of two changes of one property and hears
    // the description put back.
    QAccessibleAnnouncementEvent event(control, message);
    QAccessible::updateAccessibility(&event);
#else
    const QString description = control->accessibleDescription();
    control->setAccessibleDescription(message);
    control->setAccessibleDescription(description);
#endif
}
