/*
 * Reads uncompressed 1-, 4- and 8-bit bitmaps and icon images out of embedded resources. The
 * four-argument constructor checks header, palette and pixel range against the file size and keeps
 * only offsets and counts. Decoding then relies on those checks and walks the rows by m_pixels and
 * m_step without testing bounds again. LoadIconA takes the same path for an icon's colours, then
 * applies the mask stored behind them.
 */
#include "bitmapresource.h"

#include <QResource>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>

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
const uchar* bytes(const QByteArray& file) {
    return reinterpret_cast<const uchar*>(file.constData());
}

// A true result guarantees 54 bytes, so the file constructor may read the pixel offset at byte 10
// only after this test.
bool isBitmapFile(const QByteArray& file) {
    return file.size() >= FileHeaderSize + InfoHeaderSize && file.startsWith("BM");
}

// An uncompressed resource is handed out where it lies; only a compressed one
// is unpacked into memory of its own.
QByteArray resourceData(const QString& path) {
    const QResource resource(path);
    return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

} // namespace

TBitmapResource::TBitmapResource(const QByteArray& file, qsizetype dib, qsizetype pixels,
                                 int heightDivisor) {
    const uchar* data = bytes(file);
    const qsizetype size = file.size();
    if (dib < 0 || dib + InfoHeaderSize > size)
        return;
    const uchar* info = data + dib;
    const std::uint32_t infoSize = u32(info);
    const std::int32_t width = i32(info + 4);
    // An icon that stores height 64, for 32 colour rows and 32 mask rows, gives 32 here. A stored
    // 1 becomes 0 and is refused below.
    const std::int32_t height = i32(info + 8) / heightDivisor;
    const std::uint16_t bits = u16(info + 14);
    const std::uint32_t compression = u32(info + 16);
    const std::uint32_t colorsUsed = u32(info + 32);
    if (infoSize < InfoHeaderSize || width <= 0 || width > 4096 || height == 0 || height < -4096 ||
        height > 4096 || compression != 0 || (bits != 1 && bits != 4 && bits != 8))
        return;

    // A count of 0 stands for the full palette, 16 entries at 4 bits. A count beyond what the
    // depth can index is refused, which keeps colourTable within its list.
    const qsizetype colours = colorsUsed != 0 ? colorsUsed : (1u << bits);
    if (colours > (1 << bits))
        return;
    const qsizetype palette = dib + qsizetype(infoSize);
    if (pixels < 0)
        pixels = palette + colours * 4;
    const qsizetype rows = height < 0 ? -qsizetype(height) : height;
    // Rows are padded to whole 32-bit units: 10 pixels at 4 bits are 40 bits, and (40 + 31) / 32
    // gives 2 units, 8 bytes.
    const qsizetype stride = ((qsizetype(width) * bits + 31) / 32) * 4;
    if (palette + colours * 4 > size || pixels < palette + colours * 4 ||
        pixels + stride * rows > size)
        return;

    // Members are set only once every check has passed; an earlier return leaves m_pixels at -1,
    // which IsNull tests for.
    m_file = file;
    // Positive heights are stored bottom-up.
    m_pixels = height > 0 ? pixels + stride * (rows - 1) : pixels;
    // With 3 bottom-up rows of 8 bytes from offset 62, the top row is at 78 and the step is -8, so
    // row 2 is read at 62.
    m_step = height > 0 ? -stride : stride;
    m_palette = palette;
    m_colours = int(colours);
    m_width = width;
    m_rows = int(rows);
    m_bits = bits;
}

// A header offset of -1 marks a file that is no bitmap at all.
TBitmapResource::TBitmapResource(const QByteArray& file)
    : TBitmapResource(file, isBitmapFile(file) ? FileHeaderSize : -1,
                      isBitmapFile(file) ? qsizetype(u32(bytes(file) + 10)) : -1, 1) {}

TBitmapResource TBitmapResource::Find(const QString& name) {
    return TBitmapResource(resourceData(QStringLiteral(":/bitmaps/%1.bmp").arg(name)));
}

// Indices the palette lacks read as black.
QList<QRgb> TBitmapResource::colourTable() const {
    QList<QRgb> palette(qsizetype(1) << m_bits, qRgb(0, 0, 0));
    for (int i = 0; i < m_colours; ++i) {
        const uchar* e = bytes(m_file) + m_palette + i * 4;
        palette[i] = qRgb(e[2], e[1], e[0]);
    }
    return palette;
}

// Pixel must be as wide as one pixel of format, because rows are written through a Pixel pointer;
// map turns each palette index into that pixel.
template <typename Pixel, typename Map>
QImage TBitmapResource::decode(QImage::Format format, Map map) const {
    if (IsNull())
        return {};
    QImage image(m_width, m_rows, format);
    if (image.isNull())
        return {};
    for (int y = 0; y < m_rows; ++y) {
        const uchar* row = bytes(m_file) + m_pixels + m_step * y;
        auto* out = reinterpret_cast<Pixel*>(image.scanLine(y));
        // The leftmost pixel sits in the highest bits of its byte.
        if (m_bits == 8) {
            for (int x = 0; x < m_width; ++x)
                out[x] = map(row[x]);
        } else if (m_bits == 4) {
            // Stops before an odd last pixel: at width 5 the pairs are 0-1 and 2-3, and pixel 4 is
            // then taken from the high half of byte 2.
            for (int x = 0; x + 1 < m_width; x += 2) {
                out[x] = map(row[x / 2] >> 4);
                out[x + 1] = map(row[x / 2] & 0x0f);
            }
            if (m_width % 2)
                out[m_width - 1] = map(row[m_width / 2] >> 4);
        } else {
            for (int x = 0; x < m_width; ++x)
                out[x] = map((row[x / 8] >> (7 - x % 8)) & 1);
        }
    }
    return image;
}

QImage TBitmapResource::Indexed() const {
    QImage image = decode<uchar>(QImage::Format_Indexed8, [](uchar i) { return i; });
    if (!image.isNull())
        image.setColorTable(colourTable());
    return image;
}

QImage TBitmapResource::Rgb32() const {
    if (IsNull())
        return {};
    std::array<QRgb, 256> table{};
    const QList<QRgb> palette = colourTable();
    std::copy(palette.begin(), palette.end(), table.begin());
    return decode<QRgb>(QImage::Format_RGB32, [&table](uchar i) { return table[i]; });
}

QImage LoadBitmapA(const QString& name) {
    return TBitmapResource::Find(name).Indexed();
}

// The first image of an icon file: its colours, and its AND mask as alpha.
QImage LoadIconA(const QString& name) {
    const QByteArray file = resourceData(QStringLiteral(":/icons/%1.ico").arg(name));
    const uchar* data = bytes(file);
    const qsizetype size = file.size();
    constexpr int DirectorySize = 6;
    constexpr int EntrySize = 16;
    if (size < DirectorySize + EntrySize || u16(data) != 0 || u16(data + 2) != 1 ||
        u16(data + 4) == 0)
        return {};
    // The first directory entry starts at byte 6 and holds its image's offset 12 bytes in. The
    // constructor refuses an offset that leaves no room for the header.
    const qsizetype dib = u32(data + DirectorySize + 12);
    const TBitmapResource colours(file, dib, -1, 2);
    if (colours.IsNull())
        return {};
    const int width = colours.m_width;
    const int rows = colours.m_rows;
    const qsizetype colourStride = ((qsizetype(width) * colours.m_bits + 31) / 32) * 4;
    const qsizetype maskOffset =
        colours.m_palette + qsizetype(colours.m_colours) * 4 + colourStride * rows;
    // Mask rows have one bit a pixel and the same 32-bit padding: 48 pixels fill 6 bytes but take
    // 8.
    const qsizetype maskStride = ((qsizetype(width) + 31) / 32) * 4;
    if (maskOffset + maskStride * rows > size)
        return {};
    // Converting from RGB32 makes every pixel opaque, so the loop writes only the masked ones.
    QImage image = colours.Rgb32().convertToFormat(QImage::Format_ARGB32);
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
