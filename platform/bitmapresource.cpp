#include "bitmapresource.h"

#include <QList>
#include <QResource>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

std::uint32_t u32(const uchar* p) {
    return qFromLittleEndian<std::uint32_t>(p);
}
std::int32_t i32(const uchar* p) {
    return qFromLittleEndian<std::int32_t>(p);
}
std::uint16_t u16(const uchar* p) {
    return qFromLittleEndian<std::uint16_t>(p);
}

// A device-independent bitmap at dib in data: its header, its palette and its
// pixels at pixelOffset (right after the palette when -1). An icon's image
// counts its mask rows in the header's height; heightDivisor 2 leaves them out.
QImage decodeDib(const uchar* data, qsizetype size, qsizetype dib, qsizetype pixelOffset,
                 int heightDivisor) {
    if (dib < 0 || dib + InfoHeaderSize > size)
        return {};
    const uchar* info = data + dib;
    const std::uint32_t infoSize = u32(info);
    const std::int32_t width = i32(info + 4);
    const std::int32_t height = i32(info + 8) / heightDivisor;
    const std::uint16_t bits = u16(info + 14);
    const std::uint32_t compression = u32(info + 16);
    const std::uint32_t colorsUsed = u32(info + 32);
    if (infoSize < InfoHeaderSize || width <= 0 || width > 4096 || height == 0 || height < -4096 ||
        height > 4096 || compression != 0 || (bits != 1 && bits != 4 && bits != 8))
        return {};

    const qsizetype colors = colorsUsed != 0 ? colorsUsed : (1u << bits);
    if (colors > (1 << bits))
        return {};
    const qsizetype paletteOffset = dib + qsizetype(infoSize);
    if (pixelOffset < 0)
        pixelOffset = paletteOffset + colors * 4;
    const qsizetype rows = height < 0 ? -qsizetype(height) : height;
    const qsizetype stride = ((qsizetype(width) * bits + 31) / 32) * 4;
    if (paletteOffset + colors * 4 > size || pixelOffset < paletteOffset + colors * 4 ||
        pixelOffset + stride * rows > size)
        return {};

    // Kept as indices with the file's palette: a quarter of the memory of
    // 32-bit pixels. Indices the palette lacks read as black.
    QList<QRgb> palette(qsizetype(1) << bits, qRgb(0, 0, 0));
    for (qsizetype i = 0; i < colors; ++i) {
        const uchar* e = data + paletteOffset + i * 4;
        palette[i] = qRgb(e[2], e[1], e[0]);
    }

    QImage image(width, int(rows), QImage::Format_Indexed8);
    image.setColorTable(palette);
    const int perByte = 8 / bits;
    for (int y = 0; y < rows; ++y) {
        // Positive heights are stored bottom-up.
        const uchar* row = data + pixelOffset + stride * (height > 0 ? rows - 1 - y : y);
        uchar* out = image.scanLine(y);
        if (bits == 8) {
            std::memcpy(out, row, std::size_t(width));
            continue;
        }
        for (int x = 0; x < width; x += perByte) {
            // The leftmost pixel sits in the highest bits of its byte.
            const uchar packed = row[x / perByte];
            for (int k = 0; k < perByte && x + k < width; ++k)
                out[x + k] = uchar(packed >> (8 - bits * (k + 1))) & uchar((1u << bits) - 1);
        }
    }
    return image;
}

QImage decodeBitmapFile(const QByteArray& file) {
    const auto* data = reinterpret_cast<const uchar*>(file.constData());
    if (file.size() < FileHeaderSize + InfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return {};
    return decodeDib(data, file.size(), FileHeaderSize, u32(data + 10), 1);
}

// The first image of an icon file: its colours, and its AND mask as alpha.
QImage decodeIconFile(const QByteArray& file) {
    const auto* data = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype size = file.size();
    constexpr int DirectorySize = 6;
    constexpr int EntrySize = 16;
    if (size < DirectorySize + EntrySize || u16(data) != 0 || u16(data + 2) != 1 ||
        u16(data + 4) == 0)
        return {};
    const qsizetype dib = u32(data + DirectorySize + 12);
    const QImage colours = decodeDib(data, size, dib, -1, 2);
    if (colours.isNull())
        return {};
    const int width = colours.width();
    const int rows = colours.height();
    const int bits = u16(data + dib + 14);
    const qsizetype paletteSize = u32(data + dib + 32) != 0 ? u32(data + dib + 32) : (1 << bits);
    const qsizetype colourStride = ((qsizetype(width) * bits + 31) / 32) * 4;
    const qsizetype maskOffset = dib + u32(data + dib) + paletteSize * 4 + colourStride * rows;
    const qsizetype maskStride = ((qsizetype(width) + 31) / 32) * 4;
    if (maskOffset + maskStride * rows > size)
        return {};
    QImage image = colours.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rows; ++y) {
        // Bottom-up like the colours; a set bit marks a transparent pixel.
        const uchar* mask = data + maskOffset + maskStride * (rows - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (mask[x / 8] & (0x80 >> (x % 8)))
                out[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

QByteArray resourceData(const QString& path) {
    const QResource resource(path);
    return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

} // namespace

QImage LoadBitmapA(const QString& name) {
    return decodeBitmapFile(resourceData(QStringLiteral(":/bitmaps/%1.bmp").arg(name)));
}

QImage LoadIconA(const QString& name) {
    return decodeIconFile(resourceData(QStringLiteral(":/icons/%1.ico").arg(name)));
}
