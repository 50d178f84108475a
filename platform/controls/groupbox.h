#pragma once

#include <QGroupBox>

// A group box framed the way its stored layouts expect: an etched line that
// runs through the middle of the caption, so controls placed 16 pixels from
// the top sit inside the frame whatever the widget style does with titles.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
