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

QImage decode(const QByteArray& file) {
    const auto* data = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype size = file.size();
    if (size < FileHeaderSize + InfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return {};
    const uchar* info = data + FileHeaderSize;
    const std::uint32_t infoSize = u32(info);
    const std::int32_t width = i32(info + 4);
    const std::int32_t height = i32(info + 8);
    const std::uint16_t bits = u16(info + 14);
    const std::uint32_t compression = u32(info + 16);
    const std::uint32_t colorsUsed = u32(info + 32);
    if (infoSize < InfoHeaderSize || width <= 0 || width > 4096 || height == 0 || height < -4096 ||
        height > 4096 || compression != 0 || (bits != 1 && bits != 4 && bits != 8))
        return {};

    const qsizetype colors = colorsUsed != 0 ? colorsUsed : (1u << bits);
    if (colors > (1 << bits))
        return {};
    const qsizetype paletteOffset = FileHeaderSize + qsizetype(infoSize);
    const qsizetype pixelOffset = u32(data + 10);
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

} // namespace

QImage LoadBitmapA(const QString& name) {
    const QResource resource(QStringLiteral(":/bitmaps/%1.bmp").arg(name));
    if (!resource.isValid())
        return {};
    return decode(resource.uncompressedData());
}
