#include "firstpaintquit.h"

#include <QCoreApplication>
#include <QStringList>

// Linked beside the program's own main(): runs inside the application object's
// constructor and ends the program once both visible cards are painted.
static void installFirstPaintQuit() {
    auto* watcher =
        new TFirstPaintQuit({QStringLiteral("pcTraining"), QStringLiteral("pcMeister1")}, qApp);
    qApp->installEventFilter(watcher);
}
Q_COREAPP_STARTUP_FUNCTION(installFirstPaintQuit)
