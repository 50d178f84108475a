#include "bmpfile.h"

#include <cstdint>

namespace CardArt {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PaletteSize = 16 * 4;
// Rows are padded to whole 32-bit words: 71 nibbles take 36 bytes.
constexpr int RowSize = (TPixelCanvas::Width * 4 + 31) / 32 * 4;
constexpr int ImageSize = RowSize * TPixelCanvas::Height;
constexpr int PixelOffset = FileHeaderSize + InfoHeaderSize + PaletteSize;
// 96 dpi, the resolution the pictures are drawn for.
constexpr int PixelsPerMetre = 3780;

void AppendWord(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xff));
    bytes.append(static_cast<char>(value >> 8));
}

void AppendLong(QByteArray& bytes, std::uint32_t value) {
    AppendWord(bytes, static_cast<std::uint16_t>(value & 0xffff));
    AppendWord(bytes, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

QByteArray EncodeBitmap(const TPixelCanvas& canvas) {
    QByteArray bytes;
    bytes.reserve(PixelOffset + ImageSize);

    bytes.append("BM", 2);
    AppendLong(bytes, PixelOffset + ImageSize);
    AppendWord(bytes, 0);
    AppendWord(bytes, 0);
    AppendLong(bytes, PixelOffset);

    AppendLong(bytes, InfoHeaderSize);
    AppendLong(bytes, TPixelCanvas::Width);
    AppendLong(bytes, TPixelCanvas::Height); // positive: bottom row first
    AppendWord(bytes, 1);                    // planes
    AppendWord(bytes, 4);                    // bits per pixel
    AppendLong(bytes, 0);                    // BI_RGB
    AppendLong(bytes, ImageSize);
    AppendLong(bytes, PixelsPerMetre);
    AppendLong(bytes, PixelsPerMetre);
    AppendLong(bytes, 0); // colours used: all 16
    AppendLong(bytes, 0); // colours important: all

    for (const TRgb& colour : Palette) {
        bytes.append(static_cast<char>(colour.blue));
        bytes.append(static_cast<char>(colour.green));
        bytes.append(static_cast<char>(colour.red));
        bytes.append('\0');
    }

    for (int y = TPixelCanvas::Height - 1; y >= 0; --y) {
        QByteArray row(RowSize, '\0');
        for (int x = 0; x < TPixelCanvas::Width; ++x) {
            const int nibble = canvas.Pixel(x, y);
            char& byte = row[x / 2];
            byte = static_cast<char>(x % 2 == 0 ? nibble << 4 : (byte | nibble));
        }
        bytes.append(row);
    }
    return bytes;
}

} // namespace CardArt
