#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down spinner: two stacked arrow buttons that step a whole number
// within Min..Max and, once tied to an edit, keep it in that edit as decimal
// text. The edit holds the value the user sees, so Position reads it back.
class TUpDown : public QWidget {
    Q_OBJECT
    // Stored layouts set these in declaration order, the range before Position.
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Increment READ Increment WRITE setIncrement)
    Q_PROPERTY(int Position READ Position WRITE setPosition)
    Q_PROPERTY(bool Wrap READ Wrap WRITE setWrap)
public:
    explicit TUpDown(QWidget* parent = nullptr);

    QLineEdit* Associate() const;
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Increment() const { return m_increment; }
    bool Wrap() const { return m_wrap; }

    // Always within Min..Max. Tied to an edit, it is the edit's whole number
    // (group separators allowed) brought into the range; when the edit holds
    // no whole number, the position this spinner last wrote there.
    int Position() const;

    // Sits against the edit's right edge at the edit's height, takes the Up
    // and Down keys while the edit has the focus and writes Position there.
    void setAssociate(QLineEdit* edit);
    void setMin(int min) { m_min = min; }
    void setMax(int max) { m_max = max; }
    void setIncrement(int increment) { m_increment = increment; }
    void setPosition(int position);
    void setWrap(bool wrap) { m_wrap = wrap; }

    // One step up (+1) or down (-1) from Position, stopping at the range ends
    // unless Wrap is set, in which case passing one end leads to the other.
    void step(int direction);

    // Each arrow repeats its step at this fixed rate while held down.
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* addArrow(Qt::ArrowType arrow, const QString& name, int direction);
    void writePosition();

    QPointer<QLineEdit> m_associate;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    int m_position = 0; // the last position written, reported while the edit holds no number
    bool m_wrap = false;
};
