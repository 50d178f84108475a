#include "bitmapresource.h"

#include <QResource>
#include <QtEndian>

#include <cstdint>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

std::uint32_t u32(const uchar* p) { return qFromLittleEndian<std::uint32_t>(p); }
std::int32_t i32(const uchar* p) { return qFromLittleEndian<std::int32_t>(p); }
std::uint16_t u16(const uchar* p) { return qFromLittleEndian<std::uint16_t>(p); }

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
    if (infoSize < InfoHeaderSize || width <= 0 || width > 4096 || height == 0 ||
        height < -4096 || height > 4096 || compression != 0 ||
        (bits != 1 && bits != 4 && bits != 8))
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

    QRgb palette[256] = {};
    for (qsizetype i = 0; i < colors; ++i) {
        const uchar* e = data + paletteOffset + i * 4;
        palette[i] = qRgb(e[2], e[1], e[0]);
    }

    QImage image(width, int(rows), QImage::Format_RGB32);
    const int perByte = 8 / bits;
    const uchar pixelMask = uchar((1u << bits) - 1);
    for (int y = 0; y < rows; ++y) {
        // Positive heights are stored bottom-up.
        const uchar* row = data + pixelOffset + stride * (height > 0 ? rows - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int shift = 8 - bits * (x % perByte + 1);
            const int index = (row[x / perByte] >> shift) & pixelMask;
            out[x] = index < colors ? palette[index] : qRgb(0, 0, 0);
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
