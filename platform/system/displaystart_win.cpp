// Windows has one display and one platform plugin, so there is nothing to
// choose; a failed start ends without a crash report; the end is not
// watched, since the hang it guards against is in Qt's Wayland client.
#include "displaystart.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>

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
