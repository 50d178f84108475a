/*
 * Paints and reads one card's grid of palette indices. Once the constructor has made the card
 * white, drawing goes through SetPixel, directly or by way of FillRect, FillShape and Stamp, so
 * the clip box set by SetClip limits it. That box stays in force for later calls, DrawCardEdge
 * included, until it is set again. Later ink replaces earlier ink, so the edge and its white
 * corners belong after the picture.
 */
#include "pixelcanvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace CardArt {

namespace {

// A sprite with a letter nobody gave a colour is a typo in the artwork, and
// silently skipping it would leave a hole in the picture.
TInk InkForLetter(char letter, const TSpriteInks& inks) {
    switch (letter) {
    case '#':
        return inks.primary;
    case 'A':
        return inks.accent;
    case 'B':
        return inks.second;
    case 'k':
        return Black;
    case 'm':
        return Maroon;
    case 'g':
        return Green;
    case 'o':
        return Olive;
    case 'n':
        return Navy;
    case 'p':
        return Purple;
    case 't':
        return Teal;
    case 's':
        return Silver;
    case 'd':
        return Grey;
    case 'r':
        return Red;
    case 'l':
        return Lime;
    case 'y':
        return Yellow;
    case 'b':
        return Blue;
    case 'f':
        return Fuchsia;
    case 'c':
        return Cyan;
    case 'w':
        return White;
    default:
        throw std::invalid_argument(std::string("sprite letter without a colour: ") + letter);
    }
}

// Stamp asks this before InkForLetter, which would throw on a dot or a blank.
bool Transparent(char letter) {
    return letter == '.' || letter == ' ';
}

} // namespace

int SpriteWidth(TSprite sprite) {
    std::size_t width = 0;
    // The longest row counts, so rows may differ in length; a sprite without rows has width 0.
    for (const char* row : sprite)
        width = std::max(width, std::char_traits<char>::length(row));
    return static_cast<int>(width);
}

TPixelCanvas::TPixelCanvas() {
    m_pixels.fill(White);
}

TInk TPixelCanvas::Pixel(int x, int y) const {
    // Reading ignores the clip box but throws outside the grid, where SetPixel would silently do
    // nothing.
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        throw std::out_of_range("pixel outside the card");
    return m_pixels[y * Width + x];
}

void TPixelCanvas::SetPixel(int x, int y, TInk ink) {
    // SetClip keeps the box within the grid, so this one test also guards the array index below.
    if (x < m_clipLeft || y < m_clipTop || x >= m_clipRight || y >= m_clipBottom)
        return;
    m_pixels[y * Width + x] = ink;
}

void TPixelCanvas::SetClip(int left, int top, int width, int height) {
    // The right and bottom ends are computed from the arguments as given, not from the clamped
    // start: left -5 with width 20 keeps columns 0 to 14. A box wholly outside the grid ends up
    // empty, and nothing is drawn.
    m_clipLeft = std::max(left, 0);
    m_clipTop = std::max(top, 0);
    m_clipRight = std::min(left + width, Width);
    m_clipBottom = std::min(top + height, Height);
}

void TPixelCanvas::FillRect(int left, int top, int width, int height, TInk ink) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            SetPixel(x, y, ink);
}

void TPixelCanvas::FrameRect(int left, int top, int width, int height, TInk ink) {
    FillRect(left, top, width, 1, ink);
    FillRect(left, top + height - 1, width, 1, ink);
    FillRect(left, top, 1, height, ink);
    FillRect(left + width - 1, top, 1, height, ink);
}

// Bresenham's algorithm: error tracks how far the pixel path strays from the true line, and dy is
// kept negative so one sum serves every direction. From (0, 0) to (3, 1) it starts at 3 - 1 = 2
// and visits (0, 0), (1, 0), (2, 1) and (3, 1). Equal end points draw a single pen square.
void TPixelCanvas::Line(int x0, int y0, int x1, int y1, TInk ink, int pen) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        // A pen of 5 reaches two pixels to each side of the point; an even pen has its extra pixel
        // to the right and below.
        FillRect(x0 - (pen - 1) / 2, y0 - (pen - 1) / 2, pen, pen, ink);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken before either step, because both tests must see the same error; a diagonal move
        // passes both.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void TPixelCanvas::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, TInk ink) {
    // The sign tells on which side of the line from a to b the point p lies; 0 means exactly on
    // it, which counts as inside.
    const auto side = [](int ax, int ay, int bx, int by, int px, int py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const int left = std::min({x0, x1, x2});
    const int right = std::max({x0, x1, x2});
    const int top = std::min({y0, y1, y2});
    const int bottom = std::max({y0, y1, y2});
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int a = side(x0, y0, x1, y1, x, y);
            const int b = side(x1, y1, x2, y2, x, y);
            const int c = side(x2, y2, x0, y0, x, y);
            // Either winding: the point may not lie on both sides.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0))
                SetPixel(x, y, ink);
        }
    }
}

void TPixelCanvas::FillEllipse(int left, int top, int width, int height, TInk ink) {
    const long long w2 = 1LL * width * width;
    const long long h2 = 1LL * height * height;
    // The ellipse equation multiplied out to avoid fractions, in long long because the products
    // grow with the fourth power of the size. In a 4 x 4 box the offsets are -3, -1, 1 and 3: a
    // corner gives 144 + 144 > 256 and stays out, while (3, 1) gives 144 + 16 and is filled.
    FillShape(left, top, width, height, ink,
              [=](int dx, int dy) { return dx * dx * h2 + dy * dy * w2 <= w2 * h2; });
}

void TPixelCanvas::Stamp(TSprite sprite, int left, int top, const TSpriteInks& inks, bool turned) {
    const int width = SpriteWidth(sprite);
    const int height = SpriteHeight(sprite);
    for (int row = 0; row < height; ++row) {
        const char* letters = sprite[row];
        for (int column = 0; letters[column] != '\0'; ++column) {
            if (Transparent(letters[column]))
                continue;
            const TInk ink = InkForLetter(letters[column], inks);
            // Turning mirrors both axes within the sprite's box: at left 10 and width 3, column 0
            // lands on x = 12. A row shorter than the width therefore hangs to the right instead
            // of the left.
            if (turned)
                SetPixel(left + width - 1 - column, top + height - 1 - row, ink);
            else
                SetPixel(left + column, top + row, ink);
        }
    }
}

// Pixel (x, y) goes to (70 - x, 95 - y). The source box must lie in the grid, or Pixel throws.
// Rows 0 to 47 fill rows 95 to 48, so a top half never overwrites what it still has to read.
void TPixelCanvas::CopyTurned(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            SetPixel(Width - 1 - x, Height - 1 - y, Pixel(x, y));
}

void TPixelCanvas::DrawCardEdge() {
    const int right = Width - 1;
    const int bottom = Height - 1;
    // The sides stop two pixels short of each corner, and the single pixels at (1, 1) and its
    // mirror images join them diagonally.
    FillRect(2, 0, Width - 4, 1, Black);
    FillRect(2, bottom, Width - 4, 1, Black);
    FillRect(0, 2, 1, Height - 4, Black);
    FillRect(right, 2, 1, Height - 4, Black);
    for (const auto& [x, y] :
         {std::pair{1, 1}, {right - 1, 1}, {1, bottom - 1}, {right - 1, bottom - 1}})
        SetPixel(x, y, Black);
    // The background shows through the cut corners when the card is drawn.
    for (const auto& [x, y] : CutCorners())
        SetPixel(x, y, White);
}

std::array<std::pair<int, int>, 12> CutCorners() {
    const int right = TPixelCanvas::Width - 1;
    const int bottom = TPixelCanvas::Height - 1;
    std::array<std::pair<int, int>, 12> corners;
    auto next = corners.begin();
    // Three offsets mirrored into four corners fill the array exactly, so its size must change
    // with this list. For example, (1, 0) also yields (69, 0), (1, 95) and (69, 95).
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}}) {
        *next++ = {x, y};
        *next++ = {right - x, y};
        *next++ = {x, bottom - y};
        *next++ = {right - x, bottom - y};
    }
    return corners;
}

} // namespace CardArt
