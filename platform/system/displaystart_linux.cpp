#include "displaystart.h"

#include "runtimelibrary_linux.h"
#include "xcblibrary_linux.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>

namespace DisplayStart {

namespace {

Q_LOGGING_CATEGORY(lcWaylandLibrary, "tessaro.wayland")

// The Wayland library writes its complaints (such as an unset runtime
// directory) straight to stderr; through Qt's logging they are held back at
// start-up like Qt's own.
void waylandLog(const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    qCWarning(lcWaylandLibrary, "%s", QByteArray(text).trimmed().constData());
}

// What the program calls of libwayland-client. The library is opened only
// where Qt may try Wayland: linked, it would be mapped with libffi at every
// start, also on an X desktop that never needs it.
struct TWaylandClient {
    decltype(&wl_display_connect) displayConnect;
    decltype(&wl_display_roundtrip) displayRoundtrip;
    decltype(&wl_display_disconnect) displayDisconnect;
    decltype(&wl_proxy_marshal_flags) proxyMarshalFlags;
    decltype(&wl_proxy_get_version) proxyGetVersion;
    decltype(&wl_proxy_add_listener) proxyAddListener;
    decltype(&wl_proxy_destroy) proxyDestroy;
    decltype(&wl_log_set_handler_client) logSetHandlerClient;
    const wl_interface* registryInterface;
};

// The library's functions, or nullptr where it cannot be loaded. It stays
// loaded: Qt's Wayland plugin shares it and the log handler set in it.
const TWaylandClient* waylandClient() {
    static const std::optional<TWaylandClient> client = []() -> std::optional<TWaylandClient> {
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!library)
            return std::nullopt;
        const auto find = [library](auto& function, const char* name) {
            return FindSymbol(library, function, name);
        };
        TWaylandClient c{};
        if (find(c.displayConnect, "wl_display_connect") &&
            find(c.displayRoundtrip, "wl_display_roundtrip") &&
            find(c.displayDisconnect, "wl_display_disconnect") &&
            find(c.proxyMarshalFlags, "wl_proxy_marshal_flags") &&
            find(c.proxyGetVersion, "wl_proxy_get_version") &&
            find(c.proxyAddListener, "wl_proxy_add_listener") &&
            find(c.proxyDestroy, "wl_proxy_destroy") &&
            find(c.logSetHandlerClient, "wl_log_set_handler_client") &&
            find(c.registryInterface, "wl_registry_interface"))
            return c;
        return std::nullopt;
    }();
    return client ? &*client : nullptr;
}

// Whether the compositor named by WAYLAND_DISPLAY offers to draw its
// clients' title bars (server-side decorations); false where it does not
// answer, so that the X server is tried first. The registry calls are those
// of wayland-client-protocol.h's inline helpers, through the loaded library.
bool compositorDrawsTitleBars(const TWaylandClient& wl) {
    wl_display* display = wl.displayConnect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    wl_proxy* registry =
        wl.proxyMarshalFlags(displayProxy, WL_DISPLAY_GET_REGISTRY, wl.registryInterface,
                             wl.proxyGetVersion(displayProxy), 0, nullptr);
    if (registry) {
        wl.proxyAddListener(
            registry,
            reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&listener)),
            &offered);
        wl.displayRoundtrip(display);
        wl.proxyDestroy(registry);
    }
    wl.displayDisconnect(display);
    return offered;
}

// Whether the X server named by DISPLAY answers within a few seconds.
// GNOME starts XWayland when the first X client connects; where it cannot
// start, the connection is accepted and never answered, and Qt would wait
// for ever. The probe waits on a thread of its own and is left behind when
// it does not come back.
bool xServerAnswers() {
    const TXcbLibrary* xcb = XcbLibrary();
    if (!xcb)
        return false;
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    std::thread([answer, xcb] {
        xcb_connection_t* connection = xcb->connect(nullptr, nullptr);
        const bool connected = !xcb->connectionHasError(connection);
        xcb->disconnect(connection);
        answer->set_value(connected);
    }).detach();
    return answered.wait_for(std::chrono::seconds(5)) == std::future_status::ready &&
           answered.get();
}

// A message Qt logged during start-up, kept to be passed on if it succeeds.
struct THeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler passOn = nullptr;
QList<THeldMessage>* held = nullptr;
QByteArray userPlatform; // QT_QPA_PLATFORM as the user left it

QString variable(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

// The platforms Qt tried, by plugin name, in the order it tried them.
QStringList triedPlatforms() {
    const QString requested = variable("QT_QPA_PLATFORM");
    QStringList tried;
    if (!requested.isEmpty()) {
        for (const QString& entry : requested.split(u';', Qt::SkipEmptyParts))
            tried << entry.section(u':', 0, 0);
        return tried;
    }
    if (!variable("WAYLAND_DISPLAY").isEmpty() || variable("XDG_SESSION_TYPE") == u"wayland")
        tried << QStringLiteral("wayland");
    tried << QStringLiteral("xcb");
    return tried;
}

// The one line for Qt's fatal start-up message, which ends in the list of
// the platform plugins it found.
QString failureLine(const QString& fatal) {
    static const QRegularExpression list(
        QStringLiteral("platform plugins are: ([^\\n]*?)\\.?\\s*$"));
    const QStringList available =
        list.match(fatal).captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    const QStringList tried = triedPlatforms();
    const auto isWayland = [](const QString& name) { return name.startsWith(u"wayland"); };
    const bool waylandTried = std::any_of(tried.begin(), tried.end(), isWayland);
    const bool waylandThere = std::any_of(available.begin(), available.end(), isWayland);
    const QString x = variable("DISPLAY");
    const bool xTried = tried.contains(u"xcb") && available.contains(u"xcb");
    QString wayland = variable("WAYLAND_DISPLAY");
    if (wayland.isEmpty())
        wayland = QStringLiteral("wayland-0");

    bool anyThere = false;
    for (const QString& name : tried)
        anyThere = anyThere || available.contains(name);
    if (!userPlatform.isEmpty() && !anyThere && !waylandTried)
        return QStringLiteral("there is no Qt platform plugin \"%1\", which QT_QPA_PLATFORM names; "
                              "unset QT_QPA_PLATFORM or set it to xcb or wayland.")
            .arg(QString::fromLocal8Bit(userPlatform));
    if (waylandTried && !waylandThere && (x.isEmpty() || !xTried))
        return QStringLiteral("no Qt platform plugin for Wayland found; "
                              "install the package qt6-wayland.");
    if (waylandTried && waylandThere && xTried && !x.isEmpty())
        return QStringLiteral("neither the Wayland compositor \"%1\" (WAYLAND_DISPLAY) nor the X "
                              "display \"%2\" (DISPLAY) answers; start it from a desktop session.")
            .arg(wayland, x);
    if (waylandTried && waylandThere)
        return QStringLiteral("the Wayland compositor \"%1\" (WAYLAND_DISPLAY) does not answer; "
                              "start it from a desktop session.")
            .arg(wayland);
    if (xTried && !x.isEmpty())
        return QStringLiteral("the X display \"%1\" (DISPLAY) does not answer; "
                              "start it from a desktop session.")
            .arg(x);
    return QStringLiteral("no graphical display found (DISPLAY is not set); "
                          "start it from a desktop session.");
}

void startupHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QByteArray line = "learn-tessaro: " + failureLine(message).toLocal8Bit() + '\n';
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        // Not Qt's abort: nothing has gone wrong inside the program.
        std::_Exit(1);
    }
    held->append({type, context.file, context.function, context.category, context.line, message});
}

} // namespace

void ChoosePlatform() {
    userPlatform = qgetenv("QT_QPA_PLATFORM");
    const QStringList tried = triedPlatforms();
    if (std::none_of(tried.begin(), tried.end(),
                     [](const QString& name) { return name.startsWith(u"wayland"); }))
        return;
    const TWaylandClient* wayland = waylandClient();
    if (wayland)
        wayland->logSetHandlerClient(waylandLog);
    if (!userPlatform.isEmpty() || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (!(wayland && compositorDrawsTitleBars(*wayland)) && xServerAnswers())
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

TFailureLine::TFailureLine() {
    held = new QList<THeldMessage>;
    passOn = qInstallMessageHandler(startupHandler);
}

TFailureLine::~TFailureLine() {
    qInstallMessageHandler(passOn);
    for (const THeldMessage& m : *held) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    delete held;
    held = nullptr;
}

bool TeardownMayHang() {
    return QGuiApplication::platformName() == u"wayland";
}

} // namespace DisplayStart
