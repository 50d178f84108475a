#pragma once

class QWidget;

// Keeps a window of fixed size (a single or a dialog border) at its size
// when something asks to maximise it or make it full screen. Where the
// platform honours a fixed size by itself (Windows offers no maximise for
// such a window), this does nothing.
void KeepFixedSize(QWidget* window);
