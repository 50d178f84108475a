#include "application.h"
#include "cardstore.h"
#include "mainwin.h"
#include "windowfont.h"
#include "winsettings.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <memory>

namespace {

// Whether a Qt platform plugin for Wayland is where Qt looks for one: it
// comes with a package of its own, which a desktop need not have.
bool waylandPluginFound() {
    QStringList folders = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"))
                              .split(u':', Qt::SkipEmptyParts);
    QStringList roots =
        QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(u':', Qt::SkipEmptyParts);
    roots << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& root : roots)
        folders << root + QStringLiteral("/platforms");
    for (const QString& folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// Qt would abort with a long message when no platform can start; say in one
// line what is missing instead, and which package gives it.
const char* platformMissing() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.startsWith("wayland") || (platform.isEmpty() && wayland && !x11)) {
        if (!waylandPluginFound())
            return "learn-tessaro: no Qt platform plugin for Wayland found; "
                   "install the package qt6-wayland.\n";
    } else if ((platform.isEmpty() && !wayland && !x11) || (platform.startsWith("xcb") && !x11)) {
        return "learn-tessaro: no graphical display found (DISPLAY is not set); "
               "start it from a desktop session.\n";
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (const char* missing = platformMissing()) {
        std::fputs(missing, stderr);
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
    // The main window is the dialog's transient parent, so the desktop keeps
    // the dialog above it, also when the blocked main window is clicked. The
    // dialog is still destroyed first (it leaves its parent's children then).
    auto Settings = std::make_unique<TWinSettings>(MainWin.get());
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
