#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

// The championship settings dialog (to be completed).
class TWinSettings : public QDialog {
    Q_OBJECT
public:
    explicit TWinSettings(QWidget* parent = nullptr);

    TUpDown* udCards = nullptr;
};

// The one settings dialog of the running program, created hidden at start.
extern TWinSettings* WinSettings;
