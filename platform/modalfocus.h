#pragma once

class QGuiApplication;

// While a modal dialog is open, the desktop may still activate a window the
// dialog blocks: a click on it, a task switcher. The keyboard focus would then
// sit where no key is taken. The dialog takes the activation straight back.
void KeepFocusInModalDialogs(QGuiApplication* application);
