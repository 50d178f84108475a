#pragma once

#include <QScreen>
#include <QWidget>

// Moves window so that its frame is centred on its screen. Before the first
// mapping the frame is not known yet, so the client area is centred instead.
// On Wayland the compositor places windows and the move has no effect.
inline void centreOnScreen(QWidget* window) {
    const QRect area = window->screen()->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}
