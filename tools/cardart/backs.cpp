#include "backs.h"

#include "backpictures.h"

#include <array>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace CardArt {

namespace {

constexpr int CentreX2 = TPixelCanvas::Width - 1;
constexpr int CentreY2 = TPixelCanvas::Height - 1;

void DrawCrosshatch(TPixelCanvas& canvas) {
    FillBackArea(canvas, [](int x, int y) {
        const bool rising = (x + y) % 4 == 0;
        const bool falling = (x - y + 96) % 4 == 0;
        if (rising && falling)
            return Navy;
        return rising || falling ? Blue : White;
    });
}

void DrawDiagonalChecks(TPixelCanvas& canvas) {
    FillBackArea(canvas, [](int x, int y) {
        // Squares standing on their corners, each with a darker core.
        const int u = x + y;
        const int v = x - y + 96;
        const bool red = (u / 10 + v / 10) % 2 == 0;
        const bool core = std::abs(u % 10 - 5) + std::abs(v % 10 - 5) <= 2;
        if (red)
            return core ? Maroon : Red;
        return White;
    });
}

void DrawLattice(TPixelCanvas& canvas) {
    FillBackArea(canvas, [](int x, int y) {
        const bool across = (y - BackTop) % 8 < 2;
        const bool down = (x - BackLeft + 3) % 8 < 2;
        if (across && down)
            return Yellow;
        if (across || down)
            return Lime;
        // A small dark diamond in each opening.
        const int cx = std::abs((x - BackLeft + 3) % 8 - 5);
        const int cy = std::abs((y - BackTop) % 8 - 5);
        return cx + cy <= 1 ? Olive : Green;
    });
}

// A tartan sett: the colour of each stripe across, repeated every 16 pixels;
// where two stripes cross the threads interleave as in a twill.
TInk SettColour(int position) {
    static constexpr std::array<TInk, 16> Sett = {Navy,  Navy, Navy,  Navy,  Green, Green,
                                                  Green, Red,  Green, Green, Green, Navy,
                                                  Navy,  Navy, Navy,  Yellow};
    return Sett[static_cast<std::size_t>(position % 16)];
}

void DrawTartan(TPixelCanvas& canvas) {
    FillBackArea(canvas, [](int x, int y) {
        const TInk warp = SettColour(x - BackLeft + 8);
        const TInk weft = SettColour(y - BackTop + 4);
        return (x + y) % 2 == 0 ? warp : weft;
    });
}

// clang-format off
constexpr const char* BigStar[] = {
    "...y...",
    "...y...",
    "yyyyyyy",
    ".yyyyy.",
    "..yyy..",
    ".yy.yy.",
    "yy...yy",
};
constexpr const char* SmallStar[] = {
    ".w.",
    "www",
    ".w.",
};
// clang-format on

void DrawStars(TPixelCanvas& canvas) {
    canvas.FillRect(BackLeft, BackTop, BackRight - BackLeft + 1, BackBottom - BackTop + 1, Navy);
    struct TStar {
        int x;
        int y;
        int kind;
    };
    // Placed by hand so that no two touch and the field looks evenly sown.
    static constexpr TStar Stars[] = {
        {10, 10, 0}, {25, 8, 1},  {40, 10, 0}, {56, 8, 2},  {15, 20, 2}, {31, 22, 0}, {50, 19, 1},
        {9, 33, 1},  {22, 36, 2}, {42, 32, 2}, {55, 35, 0}, {12, 47, 0}, {33, 46, 1}, {47, 48, 0},
        {26, 57, 0}, {9, 61, 2},  {58, 58, 1}, {40, 62, 2}, {16, 72, 1}, {30, 74, 2}, {48, 72, 0},
        {11, 81, 0}, {23, 85, 2}, {37, 84, 0}, {57, 83, 2}, {61, 45, 2}, {7, 73, 2},  {45, 86, 1},
    };
    for (const TStar& star : Stars) {
        if (star.kind == 0)
            canvas.Stamp(BigStar, star.x - 3, star.y - 3, {});
        else if (star.kind == 1)
            canvas.Stamp(SmallStar, star.x - 1, star.y - 1, {});
        else
            canvas.SetPixel(star.x, star.y, Yellow);
    }
}

void DrawConcentricDiamonds(TPixelCanvas& canvas) {
    static constexpr std::array<TInk, 6> Rings = {Maroon, Red, Yellow, White, Yellow, Red};
    FillBackArea(canvas, [](int x, int y) {
        // Doubled distances, the vertical one squeezed so the diamonds
        // follow the card's proportions.
        const int dx = std::abs(2 * x - CentreX2);
        const int dy = std::abs(2 * y - CentreY2);
        const int distance = (dx * 88 + dy * 63) / 88;
        return Rings[static_cast<std::size_t>(distance / 6 % 6)];
    });
}

// A coloured rule just inside the picture, and the white margin round it.
void FrameBack(TPixelCanvas& canvas, TInk ink) {
    canvas.FrameRect(BackLeft, BackTop, BackRight - BackLeft + 1, BackBottom - BackTop + 1, ink);
}

} // namespace

TPixelCanvas PaintBack(int index) {
    // Each back's pattern and the colour of its frame, by index.
    struct TBackDesign {
        void (*draw)(TPixelCanvas&);
        TInk frame;
    };
    static const TBackDesign Designs[] = {
        {DrawCrosshatch, Navy},
        {DrawDiagonalChecks, Maroon},
        {DrawLattice, Green},
        {DrawTartan, Black},
        {DrawSunBack, Navy},
        {DrawFishBack, Navy},
        {DrawCastleBack, Grey},
        {DrawShipBack, Navy},
        {DrawCatBack, Purple},
        {DrawStars, Yellow},
        {DrawConcentricDiamonds, Maroon},
    };
    if (index < 0 || index >= int(std::size(Designs)))
        throw std::out_of_range("back index outside 0..10");
    TPixelCanvas canvas;
    canvas.SetClip(BackLeft, BackTop, BackRight - BackLeft + 1, BackBottom - BackTop + 1);
    Designs[index].draw(canvas);
    FrameBack(canvas, Designs[index].frame);
    canvas.ResetClip();
    canvas.DrawCardEdge();
    return canvas;
}

} // namespace CardArt
