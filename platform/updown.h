#pragma once

#include <QWidget>

class QLineEdit;

// An up-down spinner tied to an edit (to be completed).
class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The position as the spinner reports it, always within Min..Max.
    int Position() const;
};
