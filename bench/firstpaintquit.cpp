#include "firstpaintquit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

TFirstPaintQuit::TFirstPaintQuit(const QStringList& widgetNames, QObject* parent)
    : QObject(parent), m_waiting(widgetNames.begin(), widgetNames.end()) {}

bool TFirstPaintQuit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || m_waiting.isEmpty() || !watched->isWidgetType())
        return false;
    // Only the widget as shown counts, not an off-screen copy of it.
    const auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isVisible() || !m_waiting.remove(widget->objectName()) || !m_waiting.isEmpty())
        return false;
    // Queued, so this paint and the flush of the whole window finish first.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
}
