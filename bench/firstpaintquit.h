#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// Watches every event of the application and quits it once each widget named
// here has finished its first paint, so a start-up can be timed from exec to
// the first complete picture without the program knowing it is measured.
class TFirstPaintQuit : public QObject {
    Q_OBJECT
public:
    explicit TFirstPaintQuit(const QStringList& widgetNames, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<QString> m_waiting;
};
