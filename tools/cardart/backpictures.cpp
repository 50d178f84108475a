/*
 * Paints five card-back pictures with fixed coordinates on a canvas the caller passes in. Each
 * picture is built from back to front: a flat background first, then scenery, then the main figure
 * and its details, so a later call covers what lies under it and the order of calls is part of the
 * drawing. Outlines come from the same order, a dark shape first and a slightly smaller coloured
 * one over it. The helpers at the top and the lambdas inside the functions hold the shapes that
 * recur, and nothing but the canvas carries over from one step to the next.
 */
#include "backpictures.h"

#include "backs.h"

namespace CardArt {

namespace {

// Stops at row horizon - 1, so Ground with the same horizon joins on without gap or overlap.
// BackRight is itself a painted column, hence the + 1.
void Sky(TPixelCanvas& canvas, int horizon, TInk ink) {
    canvas.FillRect(BackLeft, BackTop, BackRight - BackLeft + 1, horizon - BackTop, ink);
}

// Takes in both the horizon row and BackBottom, hence the + 1 in the height.
void Ground(TPixelCanvas& canvas, int horizon, TInk ink) {
    canvas.FillRect(BackLeft, horizon, BackRight - BackLeft + 1, BackBottom - horizon + 1, ink);
}

// An ellipse with a black rim one pixel wide.
void OutlinedEllipse(TPixelCanvas& canvas, int left, int top, int width, int height, TInk ink) {
    // Black must come first: the ink is inset by one pixel on each side, and what it leaves
    // uncovered is the rim.
    canvas.FillEllipse(left, top, width, height, Black);
    canvas.FillEllipse(left + 1, top + 1, width - 2, height - 2, ink);
}

void Cloud(TPixelCanvas& canvas, int left, int top) {
    canvas.FillEllipse(left, top + 2, 10, 5, White);
    canvas.FillEllipse(left + 4, top, 9, 6, White);
    canvas.FillEllipse(left + 9, top + 2, 8, 5, White);
}

// clang-format off
constexpr const char* Flower[] = {
    ".w.",
    "wyw",
    ".w.",
};
constexpr const char* Bubble[] = {
    ".ww.",
    "w..w",
    "w..w",
    ".ww.",
};
constexpr const char* Fin[] = {
    "...kk",
    "..krk",
    ".krrk",
    "krrrk",
    "kkkkk",
};
// clang-format on

} // namespace

void DrawSunBack(TPixelCanvas& canvas) {
    Sky(canvas, 64, Cyan);
    // Twelve rays, long and short by turns, then the sun over them.
    static constexpr int Rays[][2] = {{0, -24},  {11, -18}, {21, -12},  {17, 0},
                                      {21, 12},  {11, 18},  {0, 24},    {-11, 18},
                                      {-21, 12}, {-17, 0},  {-21, -12}, {-11, -18}};
    // Each entry is an offset from the sun's centre (35, 34); {21, -12} ends at (56, 22). The rays
    // start at the centre, so the disc has to be painted afterwards to hide their inner ends.
    for (const auto& ray : Rays)
        canvas.Line(35, 34, 35 + ray[0], 34 + ray[1], Yellow, 2);
    // The rim here is olive, so OutlinedEllipse, which always uses black, does not fit.
    canvas.FillEllipse(22, 21, 27, 27, Olive);
    canvas.FillEllipse(23, 22, 25, 25, Yellow);
    // A friendly face.
    canvas.FillRect(30, 30, 2, 3, Olive);
    canvas.FillRect(39, 30, 2, 3, Olive);
    // The mouth is three strokes meeting corner to corner, mirrored about column 35 like the eyes.
    canvas.Line(29, 38, 31, 40, Olive);
    canvas.Line(32, 41, 38, 41, Olive);
    canvas.Line(39, 40, 41, 38, Olive);
    // Hills, the far one darker.
    canvas.FillEllipse(-10, 56, 60, 40, Green);
    // Painted between the two green hills: it covers part of the first, and the third, starting at
    // row 72, covers part of both.
    canvas.FillEllipse(24, 62, 60, 40, Lime);
    canvas.FillEllipse(-4, 72, 80, 40, Green);
    // Only the first entry names std::pair; the list's element type is deduced from it, and the
    // bare braces after it convert to that type.
    for (const auto& [x, y] : {std::pair{12, 80}, {24, 84}, {38, 79}, {52, 85}, {58, 77}})
        canvas.Stamp(Flower, x, y, {});
    for (const auto& [x, y] : {std::pair{18, 86}, {45, 83}, {31, 88}})
        canvas.Stamp(Flower, x, y, {});
}

void DrawFishBack(TPixelCanvas& canvas) {
    // Sky serves as the water here, ending just above the sand.
    Sky(canvas, BackBottom - 7, Blue);
    // Ripples near the surface, sand and weed at the bottom.
    for (int x = BackLeft; x <= BackRight; ++x) {
        // The row flips every three columns, 7 for x = 6 to 8 and 8 for x = 9 to 11; the second
        // ripple flips every four.
        canvas.SetPixel(x, 7 + (x / 3) % 2, Cyan);
        canvas.SetPixel(x, 13 + (x / 4 + 1) % 2, Cyan);
    }
    Ground(canvas, BackBottom - 7, Yellow);
    for (int x = BackLeft; x <= BackRight; x += 3)
        canvas.SetPixel(x + (x / 3) % 2, BackBottom - 4 + (x / 5) % 3, Olive);
    for (const int root : {9, 15, 56, 61}) {
        // Only root 56 is even, so one weed is 30 rows tall and the others 22.
        const int height = root % 2 == 0 ? 30 : 22;
        for (int step = 0; step < height; ++step) {
            // Over eight steps the sway runs 0, 0, 1, 1, 1, 1, 0, 0, which bends the stem by one
            // column. Step 0 lies in the row just above the sand.
            const int sway = (step / 4) % 2 == 0 ? step % 4 / 2 : 1 - step % 4 / 2;
            canvas.FillRect(root + sway, BackBottom - 8 - step, 2, 1, Green);
        }
    }
    // The big fish swims to the left: tail, body, stripes, fin and eye.
    canvas.FillTriangle(47, 47, 62, 36, 62, 60, Black);
    canvas.FillTriangle(49, 47, 61, 38, 61, 58, Red);
    canvas.Stamp(Fin, 32, 32, {});
    canvas.Stamp(Fin, 37, 31, {});
    OutlinedEllipse(canvas, 15, 36, 38, 23, Yellow);
    // Reads the canvas back: a row turns red only where the stripe's left column is still the
    // body's yellow, so the body must already be there.
    for (const int stripe : {30, 38})
        for (int y = 38; y <= 56; ++y)
            if (canvas.Pixel(stripe, y) == Yellow)
                canvas.FillRect(stripe, y, 3, 1, Red);
    canvas.FillEllipse(20, 41, 6, 6, Black);
    canvas.FillEllipse(21, 42, 4, 4, White);
    canvas.FillRect(22, 43, 2, 2, Black);
    canvas.Line(16, 50, 19, 50, Black);
    for (const auto& [x, y] : {std::pair{10, 34}, {13, 26}, {9, 18}})
        canvas.Stamp(Bubble, x, y, {});
    // A small fish far behind.
    canvas.FillEllipse(40, 70, 10, 5, Cyan);
    canvas.FillTriangle(49, 72, 53, 69, 53, 75, Cyan);
    canvas.SetPixel(42, 71, Black);
}

void DrawCastleBack(TPixelCanvas& canvas) {
    const int horizon = 72;
    Sky(canvas, horizon, Cyan);
    Cloud(canvas, 7, 9);
    Cloud(canvas, 45, 15);
    Ground(canvas, horizon, Green);
    canvas.FillTriangle(31, BackBottom, 39, BackBottom, 35, horizon, Olive);

    const auto wall = [&](int left, int top, int width, int height) {
        canvas.FillRect(left, top, width, height, Black);
        // One row longer than an inset on all sides would be, so the wall has black at the top and
        // sides but none at its foot. Stone rows lie 4 apart, so y / 4 % 2 alternates: for top 46,
        // the marks start at column left + 2 in row 50 and at left + 5 in row 54.
        canvas.FillRect(left + 1, top + 1, width - 2, height - 1, Silver);
        // Courses of stone, each offset by half a block.
        for (int y = top + 4; y < top + height; y += 4)
            for (int x = left + 2 + (y / 4 % 2) * 3; x < left + width - 1; x += 6)
                canvas.FillRect(x, y, 2, 1, Grey);
    };
    const auto battlements = [&](int left, int top, int width) {
        // Each tooth is 4 wide in a pitch of 5, leaving one column open between neighbours. The
        // silver reaches the tooth's last row, so it stands on the wall without a line between.
        for (int x = left; x + 3 <= left + width; x += 5) {
            canvas.FillRect(x, top, 4, 4, Black);
            canvas.FillRect(x + 1, top + 1, 2, 3, Silver);
        }
    };
    const auto roof = [&](int left, int right, int base, int apex) {
        const int middle = (left + right) / 2;
        canvas.FillTriangle(left - 1, base, right + 1, base, middle, apex - 1, Black);
        canvas.FillTriangle(left + 1, base - 1, right - 1, base - 1, middle, apex + 1, Red);
    };

    // The order matters: the keep covers the middle of the battlements, and the side towers cover
    // both ends of the long wall, columns 17 to 19 and 51 to 53.
    wall(17, 46, 37, horizon - 46 + 1);
    battlements(18, 42, 35);
    wall(26, 28, 19, 18);
    roof(25, 45, 28, 12);
    wall(8, 32, 12, horizon - 32 + 1);
    roof(7, 20, 32, 17);
    wall(51, 32, 12, horizon - 32 + 1);
    roof(51, 64, 32, 17);
    // Flag on the keep, door and windows.
    canvas.Line(35, 5, 35, 12, Black);
    canvas.FillRect(36, 5, 6, 4, Red);
    canvas.FillRect(36, 7, 6, 1, Yellow);
    canvas.FillEllipse(30, 56, 11, 10, Black);
    canvas.FillRect(30, 61, 11, horizon - 61 + 1, Black);
    // Ends one row above the black under it, which leaves a dark sill in the horizon row.
    canvas.FillRect(31, 62, 9, horizon - 62, Maroon);
    canvas.FillRect(35, 58, 1, horizon - 58, Black);
    for (const int x : {13, 56, 34})
        canvas.FillRect(x, x == 34 ? 33 : 38, 2, 5, Black);
    canvas.FillRect(22, 52, 2, 4, Black);
    canvas.FillRect(47, 52, 2, 4, Black);
}

void DrawShipBack(TPixelCanvas& canvas) {
    const int sea = 62;
    Sky(canvas, sea, Cyan);
    Cloud(canvas, 44, 8);
    Ground(canvas, sea, Blue);
    // Rows are 5 apart, so y changes between odd and even each time and every other row of waves
    // shifts by 4 columns: row 65 is shifted, row 70 is not.
    for (int y = sea + 3; y < BackBottom; y += 5)
        for (int x = BackLeft + (y % 2) * 4; x < BackRight - 3; x += 9) {
            canvas.FillRect(x, y, 3, 1, Cyan);
            canvas.SetPixel(x + 3, y + 1, Navy);
            canvas.FillRect(x + 4, y + 1, 2, 1, Navy);
        }
    // Jib from the bowsprit to the foremast, behind its sails.
    canvas.Line(56, 54, 66, 46, Olive);
    canvas.FillTriangle(46, 20, 46, 52, 62, 50, Black);
    canvas.FillTriangle(48, 24, 48, 51, 59, 50, White);
    // Masts and square sails, bellied by the wind.
    for (const int mast : {24, 44})
        canvas.Line(mast, 12, mast, 60, Black);
    const auto sail = [&](int middle, int top, int width, int height) {
        // With the odd widths used here the sail is centred on its mast: middle 24 and width 17
        // give columns 16 to 32.
        const int left = middle - width / 2;
        canvas.FillRect(left, top, width, height, Black);
        canvas.FillRect(left + 1, top + 1, width - 2, height - 2, White);
        canvas.FillRect(left + width - 3, top + 1, 2, height - 2, Silver);
        // Comes last, replacing the black top edge with a yard that juts out one column on each
        // side.
        canvas.FillRect(left - 1, top, width + 2, 1, Olive);
    };
    sail(24, 16, 17, 12);
    sail(24, 31, 21, 16);
    sail(44, 14, 15, 11);
    sail(44, 28, 19, 17);
    // Hull with a gold stripe and portholes, riding on the water.
    canvas.FillTriangle(8, 52, 14, 66, 14, 52, Black);
    canvas.FillTriangle(62, 52, 56, 66, 56, 52, Black);
    // The hull reaches down to row 66, below the sea line at 62, so it must follow the water and
    // waves.
    canvas.FillRect(14, 52, 43, 15, Black);
    canvas.FillTriangle(10, 53, 15, 65, 15, 53, Maroon);
    canvas.FillTriangle(60, 53, 55, 65, 55, 53, Maroon);
    canvas.FillRect(15, 53, 41, 12, Maroon);
    canvas.FillRect(12, 56, 47, 1, Yellow);
    for (int x = 18; x <= 52; x += 6)
        canvas.FillRect(x, 59, 2, 2, Black);
    for (const int mast : {24, 44}) {
        canvas.FillRect(mast + 1, 9, 5, 3, Red);
        canvas.Line(mast, 8, mast, 12, Black);
    }
}

void DrawCatBack(TPixelCanvas& canvas) {
    const int wall = 70;
    Sky(canvas, wall, Navy);
    for (const auto& [x, y] : {std::pair{9, 10},
                               {20, 7},
                               {14, 24},
                               {58, 55},
                               {8, 44},
                               {25, 17},
                               {60, 10},
                               {18, 58},
                               {54, 64},
                               {10, 64}})
        canvas.SetPixel(x, y, White);
    canvas.FillEllipse(32, 12, 29, 29, Yellow);
    canvas.FillEllipse(47, 19, 5, 4, Olive);
    canvas.FillEllipse(39, 29, 4, 4, Olive);
    // Bricks of the wall the cat sits on.
    Ground(canvas, wall, Maroon);
    for (int y = wall; y <= BackBottom; y += 4) {
        canvas.FillRect(BackLeft, y, BackRight - BackLeft + 1, 1, Black);
        for (int x = BackLeft + (y / 4 % 2) * 4; x <= BackRight; x += 8)
            canvas.FillRect(x, y, 1, 4, Black);
    }
    // Must follow the bricks, as it covers the top joint line and the first two rows of the
    // upright joints.
    canvas.FillRect(BackLeft, wall, BackRight - BackLeft + 1, 2, Grey);

    // The cat sits in front of the moon: body, head, ears and tail.
    canvas.FillEllipse(19, 46, 26, 27, Black);
    // Squares off the rounded body down to row 69, just above the wall's top.
    canvas.FillRect(20, 64, 24, 6, Black);
    canvas.FillEllipse(22, 28, 19, 17, Black);
    canvas.FillTriangle(23, 33, 30, 29, 23, 22, Black);
    canvas.FillTriangle(40, 33, 33, 29, 40, 22, Black);
    // Each stroke of the tail starts where the one before it ended, so moving a joint means
    // changing two calls.
    canvas.Line(43, 68, 52, 68, Black, 3);
    canvas.Line(52, 68, 56, 62, Black, 3);
    canvas.Line(56, 62, 56, 54, Black, 3);
    canvas.Line(56, 54, 53, 50, Black, 3);
    // Eyes catching the light.
    canvas.FillRect(26, 34, 3, 2, Lime);
    canvas.FillRect(35, 34, 3, 2, Lime);
    canvas.SetPixel(27, 34, Black);
    canvas.SetPixel(36, 34, Black);
    canvas.SetPixel(31, 38, Fuchsia);
    canvas.SetPixel(32, 38, Fuchsia);
    // The sign of side mirrors the whiskers about column 31: they run from 27 to 19 and from 35 to
    // 43.
    for (const int side : {-1, 1}) {
        canvas.Line(31 + side * 4, 39, 31 + side * 12, 37, Silver);
        canvas.Line(31 + side * 4, 40, 31 + side * 12, 41, Silver);
    }
}

} // namespace CardArt
