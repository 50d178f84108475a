#pragma once

#include "canvas.h"

#include <QImage>
#include <QRect>

// The process-wide store of card pictures: 54 faces (F0 black joker, F1-F52
// clubs, diamonds, hearts, spades from ace to king, F53 red joker), 5 tool
// pictures, 11 backs and the mask of the rounded corners. Loaded once before
// the first window exists, freed after the last card control is gone; only
// the GUI thread draws, since the scratch buffers are shared.
namespace Cards {

inline constexpr int CardWidth = 71;
inline constexpr int CardHeight = 96;

void LoadCardStore();
void FreeCardStore();

int FaceCount();
int ToolCount();
int BackCount();

// Entry i as an 8-bit indexed image, decoded from the resources on each call;
// a null image if it failed to load. Throw EPlayingCard("Face index out of
// range") etc. for i outside the list.
QImage GetFace(int i);
QImage GetTool(int i);
QImage GetBack(int i);
const QImage& GetMask();

// Draw entry i into rect of the canvas with transparent corners; an index
// outside the list draws entry 0. Never throw.
void DrawFace(int i, TCanvas& canvas, const QRect& rect, bool inverted);
void DrawTool(int i, TCanvas& canvas, const QRect& rect, bool inverted);
void DrawBack(int i, TCanvas& canvas, const QRect& rect, bool inverted);

// Composes picture over the canvas through the 71 x 96 mask, stretched to
// rect: the card area shows the picture (inverted if asked), the corner
// pixels keep what the canvas held before.
void DrawMasked(const QImage& picture, TCanvas& canvas, QRect rect, bool inverted);

} // namespace Cards
