#include "programstart.h"

#include "accessibilitymends.h"
#include "cardstore.h"
#include "displaystart.h"
#include "runningmark.h"
#include "teardownwatch.h"
#include "windowfont.h"

#include <QString>

#include <chrono>
#include <optional>

TProgramStart::TProgramStart(int& argc, char** argv) {
    MarkProgramRunning();
    DisplayStart::ChoosePlatform();
    PrepareAccessibilityBus();
    Cards::LoadCardStore();
    {
        const DisplayStart::TFailureLine noDisplay;
        m_application = std::make_unique<TApplication>(argc, argv);
    }
    m_application->Title = QStringLiteral("Learn Tessaro");
    // Everything the program shows is in the windows' font: asking for it
    // first spares loading a second family just for the layouts' defaults.
    QApplication::setFont(WindowFont());
}

TProgramStart::~TProgramStart() {
    Cards::FreeCardStore();
    // The windows are gone: should the display's teardown hang, the program
    // still ends as it would have, a moment later.
    std::optional<TTeardownWatch> watch;
    if (DisplayStart::TeardownMayHang())
        watch.emplace(m_result, std::chrono::seconds(3));
    m_application.reset();
}

int TProgramStart::exec() {
    m_result = m_application->exec();
    return m_result;
}
