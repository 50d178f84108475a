#include "mainwin.h"

#include "playingcard.h"

TMainWin::TMainWin(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Gedächtnistraining - Tessaro"));
    setFixedSize(545, 294);
    pcTraining = new TPlayingCard(this);
    pcTraining->move(8, 16);
    pcTraining->setFaceIndex(27);
    pcMeister1 = new TPlayingCard(this);
    pcMeister1->move(100, 16);
    pcMeister1->setShow(TPlayingCard::soBack);
    pcMeister2 = new TPlayingCard(this);
    pcMeister2->move(200, 16);
    pcMeister2->setShow(TPlayingCard::soTool);
    pcMeister2->setToolIndex(2);
}
