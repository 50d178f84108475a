// What the Linux-only parts of the platform layer amount to on Windows.
// Windows has one display, decorates a window as its flags say (a fixed
// size only needs the thin border asked for), keeps the focus in a modal
// dialog and never maximises a window that offers no maximise; its screen
// readers hear Qt's UI Automation bridge, which needs no mends. A failed
// start ends without a crash report; the end is not watched, since the hang
// it guards against is in Qt's Wayland client.
#include "accessibilitymends.h"
#include "displaystart.h"
#include "fixedsize.h"
#include "modalfocus.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <cstdlib>

void InstallAccessibilityMends() {}

void PrepareAccessibilityBus() {}

void KeepX11FocusInModalDialogs(QGuiApplication*) {}

void KeepFixedSize(QWidget* window) {
    // A thin single border, as for a fixed-size dialog: Qt would otherwise
    // keep the sizing border, whose edges offer a resize they cannot give.
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

namespace DisplayStart {

void ChoosePlatform() {}

bool TeardownMayHang() {
    return false;
}

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's fatal message at start-up means its Windows platform plugin
// (platforms\qwindows.dll beside the program) is missing or broken. Qt has
// already said so in a message box of its own; ending here spares the user
// the crash report an abort would bring on top.
void startupHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    previousHandler(type, context, message);
    if (type == QtFatalMsg)
        std::_Exit(1);
}

} // namespace

TFailureLine::TFailureLine() {
    previousHandler = qInstallMessageHandler(startupHandler);
}

TFailureLine::~TFailureLine() {
    qInstallMessageHandler(previousHandler);
}

} // namespace DisplayStart
