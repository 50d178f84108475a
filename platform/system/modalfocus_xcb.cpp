#include "modalfocus_p.h"

#include "xcblibrary_linux.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

// Qt itself answers the X input focus arriving at a blocked window by
// setting it back on the dialog, but only with a bare focus request, which
// KWin overrides: the main window stays active and takes the keys, which
// Qt then drops. The window manager is asked to activate the dialog instead,
// as a pager asks (an application's request would need the time of the
// click, which comes to Qt through XInput, after the focus): that request
// every window manager honours, and the dialog belongs to the window that
// has the focus anyway.
class TX11FocusRelay : public QAbstractNativeEventFilter {
public:
    TX11FocusRelay(const TXcbLibrary& xcb, xcb_connection_t* connection)
        : m_xcb(xcb), m_connection(connection) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_FOCUS_IN)
            focusArrived(reinterpret_cast<const xcb_focus_in_event_t*>(event));
        return false;
    }

private:
    void focusArrived(const xcb_focus_in_event_t* event) {
        // Only the focus itself, not the pointer's way through a window.
        if (event->detail == XCB_NOTIFY_DETAIL_POINTER || event->mode == XCB_NOTIFY_MODE_GRAB ||
            event->mode == XCB_NOTIFY_MODE_UNGRAB)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* focused = QWidget::find(event->event);
        if (!modal || !focused || !focused->isWindow() || focused == modal ||
            modal->isAncestorOf(focused))
            return;
        const xcb_window_t blocked = event->event;
        QTimer::singleShot(0, modal, [this, modal, blocked] { activate(modal, blocked); });
    }

    void activate(QWidget* modal, xcb_window_t blocked) {
        if (modal != QApplication::activeModalWidget() || !modal->windowHandle())
            return;
        static const char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* atom = m_xcb.internAtomReply(
            m_connection, m_xcb.internAtom(m_connection, true, std::strlen(name), name), nullptr);
        if (!atom)
            return;
        xcb_client_message_event_t request = {};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = static_cast<xcb_window_t>(modal->winId());
        request.type = atom->atom;
        request.data.data32[0] = 2; // from a pager
        request.data.data32[1] = XCB_CURRENT_TIME;
        request.data.data32[2] = blocked; // the window active now
        free(atom);
        const xcb_window_t root = m_xcb.setupRootsIterator(m_xcb.getSetup(m_connection)).data->root;
        m_xcb.sendEvent(m_connection, false, root,
                        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                        reinterpret_cast<const char*>(&request));
        m_xcb.flush(m_connection);
    }

    const TXcbLibrary& m_xcb;
    xcb_connection_t* m_connection;
};

} // namespace

// Only where the program is an X11 client; on Wayland the compositor keeps the
// focus in the dialog itself.
void KeepNativeFocusInModalDialogs(QGuiApplication* application) {
    const auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    const TXcbLibrary* xcb = XcbLibrary();
    if (!x11 || !x11->connection() || !xcb)
        return;
    auto* relay = new TX11FocusRelay(*xcb, x11->connection());
    application->installNativeEventFilter(relay);
    QObject::connect(application, &QObject::destroyed, [relay] { delete relay; });
}
