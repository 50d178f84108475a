#pragma once

#include "pixelcanvas.h"

namespace CardArt {

enum class TSuit { Clubs, Diamonds, Hearts, Spades };

// Hearts and diamonds are red, clubs and spades black.
TInk SuitInk(TSuit suit);

// Small under the corner index, middle-sized in the pip field, large on aces.
enum class TPipSize { Corner, Centre, Ace };

// Draws a pip centred on (centreX2 / 2, centreY2 / 2): doubled coordinates,
// so a pip can sit exactly on the card's middle row 47.5. A turned pip points
// down, as the pips of the lower half of a card do.
void DrawPip(TPixelCanvas& canvas, TSuit suit, TPipSize size, int centreX2, int centreY2,
             bool turned, TInk ink);
inline void DrawPip(TPixelCanvas& canvas, TSuit suit, TPipSize size, int centreX2, int centreY2,
                    bool turned = false) {
    DrawPip(canvas, suit, size, centreX2, centreY2, turned, SuitInk(suit));
}

} // namespace CardArt
