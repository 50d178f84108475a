#include "application.h"
#include "cardstore.h"
#include "mainwin.h"
#include "winsettings.h"

#include <memory>

int main(int argc, char** argv) {
    Cards::LoadCardStore();
    auto app = std::make_unique<TApplication>(argc, argv);
    app->Title = QStringLiteral("Learn Tessaro");
    auto mainWin = std::make_unique<TMainWin>();
    mainWin->show();
    const int result = app->exec();
    mainWin.reset();
    Cards::FreeCardStore();
    app.reset();
    return result;
}
