#pragma once

class QGuiApplication;

// The part of KeepFocusInModalDialogs that speaks to the system's own focus;
// each system's file has its own.
void KeepNativeFocusInModalDialogs(QGuiApplication* application);
