#include "firstpaintquit.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

// The start-up baseline: Qt alone showing an empty window of the main
// window's size, ended by the same first-paint watcher. With "text" the
// window shows one line in the trainer's font, which tells how much of the
// trainer's cost is Qt's text machinery rather than the trainer.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
    if (text) {
        // The font named directly and made the application's before any
        // widget exists, as a Qt program showing text in one font is written.
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        QApplication::setFont(font);
    }
    TFirstPaintQuit watcher({QStringLiteral("bare")});
    app.installEventFilter(&watcher);
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    window.resize(545, 294);
    if (text)
        (new QLabel(QStringLiteral("Übungsfeld"), &window))->move(8, 8);
    window.show();
    return app.exec();
}
