/*
 * Listens for focus window changes and, when another plain window or dialog gets the focus while a
 * modal dialog is active, queues the raising and activation of that dialog.
 */
#include "modalfocus.h"
#include "modalfocus_p.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The top-level widget shown in window, or nullptr.
QWidget* widgetOf(const QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

} // namespace

void KeepFocusInModalDialogs(QGuiApplication* application) {
    QObject::connect(
        application, &QGuiApplication::focusWindowChanged, application, [](QWindow* window) {
            QWidget* modal = QApplication::activeModalWidget();
            QWidget* activated = widgetOf(window);
            // Windows of other types, such as a Qt::Popup list, keep the focus.
            if (!modal || !activated || activated == modal || modal->isAncestorOf(activated) ||
                !(activated->windowType() == Qt::Window || activated->windowType() == Qt::Dialog))
                return;
            // Not from within the activation itself, which the
            // desktop is still completing.
            QTimer::singleShot(0, modal, [modal] {
                // By now the dialog may have closed or opened another over it; had it been
                // destroyed, the timer, bound to it, would not fire.
                if (modal != QApplication::activeModalWidget())
                    return;
                // The focus change this causes ends at the activated == modal test, so it does not
                // loop.
                modal->raise();
                modal->activateWindow();
            });
        });
    KeepNativeFocusInModalDialogs(application);
}
