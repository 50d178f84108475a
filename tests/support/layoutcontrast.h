#pragma once

#include "contrastchecks.h"

#include <QColor>
#include <QImage>

// Screenshots of the real program's two windows (client areas at 100 per
// cent), measured at the places of their stored layouts: the suit symbols
// at 3:1 against the window face and the texts at 4.5:1 always; the edges
// of buttons, boxes, fields, spinners and the panel at 3:1 where
// highContrast. indicator is the style's check box size.
// Whether a shot shows the window painted: one not yet painted can be all of
// the face's colour (black in a black high-contrast scheme) and would pass
// for a window of nothing but face. The main window shows the championship
// card's black club on white paper, the dialog the ink of its first label.
bool MainWindowPainted(const QImage& shot);
bool DialogPainted(const QImage& shot);

void MeasureMainWindow(TFindings& findings, const QImage& shot, const QColor& face,
                       bool highContrast, int indicator);
void MeasureDialog(TFindings& findings, const QImage& shot, const QColor& face, bool highContrast);
