#pragma once

#include "palette.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace CardArt {

// A sprite is drawn from rows of letters, one letter a pixel: '.' or ' '
// leaves the pixel alone, '#', 'A' and 'B' take the inks handed to Stamp, and
// lower-case letters are fixed colours (see InkForLetter).
using TSprite = std::span<const char* const>;

struct TSpriteInks {
    TInk primary = Black;
    TInk accent = Black;
    TInk second = Black;
};

// One card picture, 71 x 96 palette indices, x from the left and y from the
// top.
class TPixelCanvas {
public:
    static constexpr int Width = 71;
    static constexpr int Height = 96;

    // A white card.
    TPixelCanvas();

    TInk Pixel(int x, int y) const;
    // Pixels outside the grid or the clip box are left alone.
    void SetPixel(int x, int y, TInk ink);

    // Keeps all drawing inside the box until the clip is reset, so a
    // picture may run over its own border without touching the margin.
    void SetClip(int left, int top, int width, int height);
    void ResetClip() { SetClip(0, 0, Width, Height); }

    void FillRect(int left, int top, int width, int height, TInk ink);
    void FrameRect(int left, int top, int width, int height, TInk ink);
    // A straight line whose every point is a pen x pen square.
    void Line(int x0, int y0, int x1, int y1, TInk ink, int pen = 1);
    // Pixel centres inside or on the triangle.
    void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, TInk ink);
    void FillEllipse(int left, int top, int width, int height, TInk ink);

    // Sets every pixel of the box whose centre inside(X, Y) accepts. X and Y
    // are doubled offsets from the box centre (so they stay integers and a
    // shape is symmetric in odd and even boxes alike); a turned shape is
    // rotated by 180 degrees within its box.
    template <typename Inside>
    void FillShape(int left, int top, int width, int height, TInk ink, Inside inside,
                   bool turned = false) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int dx = 2 * x - (width - 1);
                int dy = 2 * y - (height - 1);
                if (turned) {
                    dx = -dx;
                    dy = -dy;
                }
                if (inside(dx, dy))
                    SetPixel(left + x, top + y, ink);
            }
        }
    }

    void Stamp(TSprite sprite, int left, int top, const TSpriteInks& inks, bool turned = false);
    // Copies the box onto the place it takes when the whole card is turned
    // upside down, as the lower half of a double-headed card.
    void CopyTurned(int left, int top, int width, int height);

    // The black card edge with its cut corners, whose outside is white.
    void DrawCardEdge();

private:
    std::array<TInk, Width * Height> m_pixels;
    int m_clipLeft = 0;
    int m_clipTop = 0;
    int m_clipRight = Width;
    int m_clipBottom = Height;
};

// The twelve pixels outside the edge of a card, three at each corner.
std::array<std::pair<int, int>, 12> CutCorners();

int SpriteWidth(TSprite sprite);
inline int SpriteHeight(TSprite sprite) {
    return static_cast<int>(sprite.size());
}

} // namespace CardArt
