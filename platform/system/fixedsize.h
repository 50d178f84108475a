#pragma once

class QWidget;

// Keeps a window of fixed size (a single or a dialog border) at its size
// when something asks to maximise it or make it full screen. Windows honours
// a fixed size by itself (it offers no maximise for such a window); there
// this only asks for the thin border that suits it.
void KeepFixedSize(QWidget* window);
