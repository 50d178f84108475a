#pragma once

#include <functional>

// Which cards the user has ticked: true for a card number 1..52 whose suit
// box is checked. Asked anew for every candidate.
using TSuitTest = std::function<bool(int card)>;

// The card after cur among the ticked suits, never cur itself: in random
// order drawn uniformly (random(52) gives 0..51), else the next in cyclic deck
// order 1..52. At least one suit must be ticked.
int NextCard(int cur, bool randomOrder, const TSuitTest& acceptable,
             const std::function<int(int range)>& random);
