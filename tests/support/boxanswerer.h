#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

// Answers every message box that opens while it lives, as a user would: it
// notes what the box showed and presses its OK (or closes it). A box the test
// did not expect is counted rather than left to block the test.
class TBoxAnswerer {
public:
    TBoxAnswerer();

    int count = 0;
    // What the last box showed.
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
    QWidget* parent = nullptr;

private:
    void answer();

    QTimer m_poll;
};
