#pragma once

class QGuiApplication;

// While a modal dialog is open, the desktop may still activate a window the
// dialog blocks: a click on it, a task switcher. The keyboard focus would then
// sit where no key is taken. The dialog takes the activation straight back.
void KeepFocusInModalDialogs(QGuiApplication* application);

// The same for the X input focus, which Qt does not report while a dialog
// blocks the window that has it (Linux only; nothing on another platform).
void KeepX11FocusInModalDialogs(QGuiApplication* application);
