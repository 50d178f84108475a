#pragma once

#include "pixelcanvas.h"

#include <string_view>

namespace CardArt {

constexpr int GlyphHeight = 7;

// The 7-pixel letters of the card indices: A, B, D, K, the digits and the
// letters of JOKER. The 1 and 0 are narrow so that "10" fits the corner.
TSprite Glyph(char letter);

// Width of text set with one blank column between letters.
int TextWidth(std::string_view text);
void DrawText(TPixelCanvas& canvas, std::string_view text, int left, int top, TInk ink);

// A small gloved hand, held out by the court figures and the jokers.
TSprite HandSprite();

// German index: A, 2-10, B (Bube), D (Dame), K (König).
std::string_view RankIndex(int rank);

} // namespace CardArt
