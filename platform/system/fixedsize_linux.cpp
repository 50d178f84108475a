#include "fixedsize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QObject>
#include <QSize>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates Large = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

// Keeps a window of fixed size (a single or a dialog border) from being
// maximised or made full screen, whatever asks for it: a window manager, the
// compositor or the title bar Qt draws itself on Wayland. Such a request is
// answered by going back to the normal state.
//
// On Wayland the compositor decides: once it has confirmed the maximised state
// the client must show exactly the size it was given, or it is disconnected
// with a protocol error. Qt before 6.7 keeps a window within its size limits
// even then; so when the window itself asks for that state (Qt's own title
// bar always offers maximise, 6.8's too), its limits are lifted there until
// the normal state is back. The window is large for a moment, never wrong.
class TFixedSizeGuard : public QObject {
    Q_OBJECT
public:
    // The guard is the window's child; it keeps whatever fixed size the
    // window has when a request comes.
    explicit TFixedSizeGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowStateRequested(Qt::WindowState state);
    void restoreLimits();

    QWidget* m_window;
    QSize m_size;
    bool m_watching = false;
    bool m_lifted = false;
};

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

#include "fixedsize_linux.moc"
