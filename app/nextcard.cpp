/*
 * Steps or draws onward from the current card until the caller's test accepts one.
 */
#include "nextcard.h"

#include "cardnumbering.h"

int NextCard(int cur, bool randomOrder, const TSuitTest& acceptable,
             const std::function<int(int range)>& random) {
    int v = cur;
    if (randomOrder) {
        do
            v = random(Cards::CardCount) + 1;
        while (v == cur || !acceptable(v));
        return v;
    }
    // After 52, v becomes 53 and wraps to 1 before the test.
    do {
        ++v;
        if (v > Cards::CardCount)
            v = 1;
    } while (!acceptable(v));
    return v;
}
