#pragma once

#include <QImage>

class QLabel;
class QPalette;

// A small picture shown with "Transparent" set: every pixel of the colour of
// its bottom-left pixel is left undrawn, so the parent shows around the
// symbol. A black or grey that would stand below 3:1 against the window (a
// black spade on a dark window) is drawn in the window's text colour
// instead; coloured ink (a red heart) keeps its colour.
QImage SymbolPicture(const QImage& picture, const QPalette& palette);

// Shows picture in label so, drawn anew whenever the label's colours change:
// a scheme switched while the program runs repaints it too.
void ShowSymbol(QLabel* label, const QImage& picture);
