#pragma once

class QGuiApplication;

// While a modal dialog is open, the desktop may still activate a window the
// dialog blocks: a click on it, a task switcher. The keyboard focus would then
// sit where no key is taken. The dialog takes the activation straight back,
// and where the system has a focus of its own that Qt does not report while a
// dialog blocks the window holding it (X11's input focus), that too.
void KeepFocusInModalDialogs(QGuiApplication* application);
