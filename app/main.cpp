#include "application.h"
#include "cardstore.h"
#include "mainwin.h"
#include "windowfont.h"
#include "winsettings.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <memory>

namespace {

// Qt would abort with a long message when no display can be reached; say in
// one line what is missing instead.
bool displayMissing() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsDisplay =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (displayMissing()) {
        std::fputs("learn-tessaro: no graphical display found (DISPLAY is not set); "
                   "start it from a desktop session.\n",
                   stderr);
        return 1;
    }

    // With no session bus, Qt's accessibility bridge has D-Bus autolaunch one:
    // it forks dbus-launch, which starts a daemon and saves the bus address in
    // the home directory. No assistive technology listens on a bus that did not
    // exist before, so the program asks for none.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    // Start-up: the picture store before any window, then the application,
    // the main window (the first window: closing it ends the program) and the
    // hidden settings dialog.
    Cards::LoadCardStore();
    auto Application = std::make_unique<TApplication>(argc, argv);
    Application->Title = QStringLiteral("Learn Tessaro");
    // Everything the program shows is in the windows' font: asking for it
    // first spares loading a second family just for the layouts' defaults.
    QApplication::setFont(WindowFont());
    auto MainWin = std::make_unique<TMainWin>();
    auto Settings = std::make_unique<TWinSettings>();
    WinSettings = Settings.get();
    MainWin->show();

    const int result = Application->exec();

    // Shutdown: both windows with their controls, then the pictures the card
    // controls drew from, the application object last.
    WinSettings = nullptr;
    Settings.reset();
    MainWin.reset();
    Cards::FreeCardStore();
    Application.reset();
    return result;
}
