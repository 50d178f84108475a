#pragma once

#include <QWidget>

class TPlayingCard;

class TMainWin : public QWidget {
    Q_OBJECT
public:
    explicit TMainWin(QWidget* parent = nullptr);

    TPlayingCard* pcTraining = nullptr;
    TPlayingCard* pcMeister1 = nullptr;
    TPlayingCard* pcMeister2 = nullptr;
};
