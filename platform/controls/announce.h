#pragma once

#include <QString>

class QWidget;

// Has screen readers say message once. With Qt 6.8 and later as an
// announcement; before, as a change of the description of control (heard
// when control has the focus), put back at once so that the message is not
// read again with the control.
void AnnounceAccessibly(QWidget* control, const QString& message);
