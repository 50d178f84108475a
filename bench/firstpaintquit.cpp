#include "firstpaintquit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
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
    // With TESSARO_SMAPS set to a file name, the process's memory map as it
    // stands then is copied there first, to see where its pages went.
    QTimer::singleShot(0, qApp, [] {
        const QByteArray out = qgetenv("TESSARO_SMAPS");
        if (!out.isEmpty()) {
            QFile in(QStringLiteral("/proc/self/smaps"));
            QFile to(QString::fromLocal8Bit(out));
            if (in.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly))
                to.write(in.readAll());
        }
        QCoreApplication::quit();
    });
    return false;
}
