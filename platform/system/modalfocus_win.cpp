#include "modalfocus_p.h"

// Windows keeps the keyboard focus in a modal dialog by itself.
void KeepNativeFocusInModalDialogs(QGuiApplication*) {}
