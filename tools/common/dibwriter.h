#pragma once

#include "palette.h"

#include <cstdint>
#include <string>

// 16-colour Windows bitmaps in the palette of the card pictures, written by
// both picture generators: uncompressed, 4 bits a pixel, rows bottom-up and
// padded to whole 32-bit words.
namespace CardArt {

// What the info header says beyond the picture's own size.
struct TDibHeader {
    int height;                   // an icon's image counts its mask rows too
    std::uint32_t pixelsPerMetre; // 0 for no stated resolution
    std::uint32_t coloursUsed;    // 0 for all 16
};

inline void PutWord(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

inline void PutLong(std::string& out, std::uint32_t value) {
    PutWord(out, static_cast<std::uint16_t>(value & 0xffff));
    PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

inline int DibStride(int width) {
    return (width * 4 + 31) / 32 * 4;
}

// The 40-byte info header, the 64-byte palette and the rows of inkAt(x, y).
template <class InkAt>
std::string EncodeDib(int width, int height, const TDibHeader& header, InkAt inkAt) {
    const int stride = DibStride(width);
    std::string out;
    PutLong(out, 40);
    PutLong(out, static_cast<std::uint32_t>(width));
    PutLong(out, static_cast<std::uint32_t>(header.height));
    PutWord(out, 1); // planes
    PutWord(out, 4); // bits per pixel
    PutLong(out, 0); // uncompressed
    PutLong(out, static_cast<std::uint32_t>(stride * height));
    PutLong(out, header.pixelsPerMetre);
    PutLong(out, header.pixelsPerMetre);
    PutLong(out, header.coloursUsed);
    PutLong(out, 0); // colours important: all
    for (const TRgb& colour : Palette) {
        out += static_cast<char>(colour.blue);
        out += static_cast<char>(colour.green);
        out += static_cast<char>(colour.red);
        out += '\0';
    }
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(stride), '\0');
        for (int x = 0; x < width; ++x) {
            const int ink = inkAt(x, y);
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? ink : ink << 4));
        }
        out += row;
    }
    return out;
}

// A whole .bmp file: the 14-byte file header before the bitmap.
template <class InkAt>
std::string EncodeBitmapFile(int width, int height, const TDibHeader& header, InkAt inkAt) {
    const std::string dib = EncodeDib(width, height, header, inkAt);
    constexpr std::uint32_t PixelOffset = 14 + 40 + 16 * 4;
    std::string out = "BM";
    PutLong(out, static_cast<std::uint32_t>(14 + dib.size()));
    PutLong(out, 0); // reserved
    PutLong(out, PixelOffset);
    return out + dib;
}

} // namespace CardArt
