#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

enum class TMouse { Left, Right, Double };

// A click on target at a point of its own, as the window system delivers a
// real mouse's: through the window, so a double click arrives as press,
// release, double click, release.
inline void userClick(QWidget* target, TMouse mouse, QPoint at) {
    QWindow* window = target->window()->windowHandle();
    const QPoint inWindow = target->mapTo(target->window(), at);
    switch (mouse) {
    case TMouse::Left:
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
        break;
    case TMouse::Right:
        QTest::mouseClick(window, Qt::RightButton, {}, inWindow);
        break;
    case TMouse::Double:
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
        break;
    }
}

// The same on the middle of target.
inline void userClick(QWidget* target, TMouse mouse = TMouse::Left) {
    userClick(target, mouse, target->rect().center());
}
