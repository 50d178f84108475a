#include "accessibilitymends.h"
#include "application.h"
#include "cardstore.h"
#include "displaystart.h"
#include "mainwin.h"
#include "runningmark.h"
#include "teardownwatch.h"
#include "windowfont.h"
#include "winsettings.h"

#include <chrono>
#include <memory>
#include <optional>

int main(int argc, char** argv) {
    MarkProgramRunning();
    DisplayStart::ChoosePlatform();

    PrepareAccessibilityBus();

    // Start-up: the picture store before any window, then the application,
    // the main window (the first window: closing it ends the program) and the
    // hidden settings dialog.
    Cards::LoadCardStore();
    std::unique_ptr<TApplication> Application;
    {
        const DisplayStart::TFailureLine noDisplay;
        Application = std::make_unique<TApplication>(argc, argv);
    }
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
    // The windows are gone: should the display's teardown hang, the program
    // still ends as it would have, a moment later.
    std::optional<TTeardownWatch> watch;
    if (DisplayStart::TeardownMayHang())
        watch.emplace(result, std::chrono::seconds(3));
    Application.reset();
    return result;
}
