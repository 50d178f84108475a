#pragma once

#include <QObject>
#include <QSize>

class QEvent;
class QWidget;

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
