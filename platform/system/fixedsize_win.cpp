#include "fixedsize.h"

#include <QWidget>

// Windows never maximises a window that offers no maximise, so a fixed size
// only needs the thin single border, as for a fixed-size dialog: Qt would
// otherwise keep the sizing border, whose edges offer a resize they cannot
// give.
void KeepFixedSize(QWidget* window) {
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}
