#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>

// Turns a control's mouse events into the clicks its owner binds to. Qt gives
// a double click as press, release, double click, release: the first release
// is a click, the double click is a double click, and the last release is
// only a release. A click needs the left button pressed and released inside.
class TClickRecognizer {
public:
    void press(const QMouseEvent* event) {
        if (event->button() == Qt::LeftButton)
            m_leftPressed = true;
    }

    // Whether this is the double click of the left button.
    bool doubleClick(const QMouseEvent* event) {
        if (event->button() != Qt::LeftButton)
            return false;
        m_leftPressed = false;
        return true;
    }

    // Whether this release, over a control covering area, completes a click.
    bool release(const QMouseEvent* event, const QRect& area) {
        if (event->button() != Qt::LeftButton)
            return false;
        const bool click = m_leftPressed && area.contains(event->position().toPoint());
        m_leftPressed = false;
        return click;
    }

    // Whether this key clicks the control for keyboard users: Space or Enter.
    static bool isClickKey(const QKeyEvent* event) {
        const int key = event->key();
        return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    }

private:
    bool m_leftPressed = false;
};
