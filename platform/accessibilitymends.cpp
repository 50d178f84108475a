/*
 * Each description change notifies assistive technology, so the message stands in briefly before
 * the old text returns.
 */
#include "accessibilitymends.h"

#include <QWidget>

void AnnounceAccessibly(QWidget* control, const QString& message) {
    const QString description = control->accessibleDescription();
    control->setAccessibleDescription(message);
    control->setAccessibleDescription(description);
}
