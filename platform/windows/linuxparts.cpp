// What the Linux-only parts of the platform layer amount to on Windows.
// Windows has one display, decorates a window as its flags say (a fixed
// size only needs the thin border asked for), keeps the focus in a modal
// dialog and never maximises a window that offers no maximise; its screen readers hear Qt's UI
// Automation bridge, which needs no mends. Only a failed start is worth saying: a program started
// from Explorer has no console for Qt's message.
#include "accessibilitymends.h"
#include "displaystart.h"
#include "fixedsize.h"
#include "modalfocus.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <windows.h>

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

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's fatal message at start-up means its Windows platform plugin
// (platforms\qwindows.dll beside the program) is missing or broken.
void startupHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    const QString text =
        QStringLiteral("Tessaro kann nicht starten: %1\n\nInstallieren Sie Tessaro neu.")
            .arg(message.section(u'\n', 0, 0));
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Tessaro",
                MB_OK | MB_ICONERROR);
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
