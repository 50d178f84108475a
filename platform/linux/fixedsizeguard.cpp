#include "fixedsizeguard.h"
#include "fixedsize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates Large = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

TFixedSizeGuard::TFixedSizeGuard(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

bool TFixedSizeGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Show && !m_watching && m_window->windowHandle() &&
        QGuiApplication::platformName() == u"wayland") {
        // Qt's title bar asks through the window handle and only learns the
        // outcome from the compositor: this signal comes before the answer.
        m_watching = true;
        connect(m_window->windowHandle(), &QWindow::windowStateChanged, this,
                &TFixedSizeGuard::windowStateRequested);
    } else if (event->type() == QEvent::WindowStateChange) {
        if (m_window->windowState() & Large) {
            // Not from within the state change itself: on Wayland the request
            // to leave the state only goes out once the state is applied.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window->windowState() & Large)
                        m_window->setWindowState(m_window->windowState() & ~Large);
                },
                Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::Resize && m_lifted && m_window->size() == m_size &&
               !(m_window->windowState() & Large)) {
        // Back at its own size means the compositor has confirmed the normal
        // state: a smaller limit before that would send the wrong size.
        restoreLimits();
    }
    return false;
}

void TFixedSizeGuard::windowStateRequested(Qt::WindowState state) {
    // From Qt 6.7 on, Qt's Wayland client takes the size the compositor gives
    // whatever the limits, so only Qt 6.4 to 6.6 need them lifted.
    static const bool limitsBind = QLibraryInfo::version() < QVersionNumber(6, 7);
    if ((state & Large) && !m_lifted && limitsBind) {
        m_lifted = true;
        m_size = m_window->maximumSize();
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TFixedSizeGuard::restoreLimits() {
    m_lifted = false;
    m_window->setFixedSize(m_size);
}

void KeepFixedSize(QWidget* window) {
    new TFixedSizeGuard(window);
}
