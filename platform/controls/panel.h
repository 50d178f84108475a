#pragma once

#include "clickrecognizer.h"

#include <QLabel>
#include <QString>

// A plain panel: a raised one-pixel bevel around the face colour and one line
// of caption centred inside it. A QLabel underneath; assistive technology
// reads it as TPanelAccessible says.
class TPanel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);

signals:
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Space and Enter click, for panels that a layout makes tab stops.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TClickRecognizer m_clicks;
};
