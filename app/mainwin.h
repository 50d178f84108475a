#pragma once

#include "cardtable.h"
#include "ui_mainwin.h"

#include <QList>
#include <QWidget>

// The main window: practice field, championship field, time table and the
// close button. Its controls are the fields of the stored layout (mainwin.ui),
// named as there; the handlers are named after control and event.
class TMainWin : public QWidget, public Ui::TMainWin {
    Q_OBJECT
public:
    explicit TMainWin(QWidget* parent = nullptr);

    qint32 CardCount = 0; // cards of a championship run
    TCardTable CardTable;
    TValueNames ValueNames;
    TSuitNames SuitNames;
    QList<qint32> MasterSequence; // the run's card sequence, sized by Start

    void FormCreate(QObject* Sender);
    void pcTrainingClick(QObject* Sender);
    void pcTrainingMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                           int X, int Y);
    void pBedeutungClick(QObject* Sender);
    void pGrundClick(QObject* Sender);
    void chbLoesungClick(QObject* Sender);
    void chbHerzClick(QObject* Sender);
    void bSettingsClick(QObject* Sender);
    void bStartClick(QObject* Sender);
    void Button1Click(QObject* Sender);

protected:
    // Return presses a focused push button; Up and Down move within the two
    // order radio buttons.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void bindEvents();
    // Whether card number v belongs to a suit whose box is ticked.
    bool suitTest(int v) const;
};
