#include "firstpaintquit.h"
#include "ui_stock_mainwin.h"
#include "ui_stock_winsettings.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QWidget>

// A start-up baseline: the trainer's two windows as stock Qt builds them from
// the same layouts, each of the program's own controls replaced by the Qt
// class it extends (bench/stockui.cmake), with no pictures, in the trainer's
// font. The settings dialog is made hidden at start, as the program makes
// it; the same first-paint watcher ends it once both cards' places painted.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    TFirstPaintQuit watcher({QStringLiteral("pcTraining"), QStringLiteral("pcMeister1")});
    app.installEventFilter(&watcher);
    QWidget window;
    Ui_TMainWin mainLayout;
    mainLayout.setupUi(&window);
    QDialog dialog(&window);
    Ui_TWinSettings settingsLayout;
    settingsLayout.setupUi(&dialog);
    window.show();
    return app.exec();
}
