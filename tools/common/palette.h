/*
 * Pairs sixteen ink numbers with their RGB colours. A TInk value is the position of its colour in
 * Palette, so both lists must keep the same order. Values stay within 0 to 15 because the bitmap
 * writer packs two pixels into a byte.
 */
#pragma once

#include <array>
#include <cstdint>

namespace CardArt {

// Indices into the fixed 16-colour palette every card picture is stored with.
enum TInk : std::uint8_t {
    Black = 0,
    Maroon = 1,
    Green = 2,
    Olive = 3,
    Navy = 4,
    Purple = 5,
    Teal = 6,
    Silver = 7,
    Grey = 8,
    Red = 9,
    Lime = 10,
    Yellow = 11,
    Blue = 12,
    Fuchsia = 13,
    Cyan = 14,
    White = 15,
};

struct TRgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// Red is 9, for example, and entry 9 is {255, 0, 0}.
inline constexpr std::array<TRgb, 16> Palette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

} // namespace CardArt
