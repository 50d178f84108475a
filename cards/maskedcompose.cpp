#include "maskedcompose.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr QRgb Opaque = 0xFF000000u;
constexpr int MaskWidth = 71;
constexpr int MaskHeight = 96;

// The source coordinate of destination coordinate i, sampled at the centre of
// the destination pixel like every stretching copy here.
int sample(int i, int dstLength, int srcLength) {
    return static_cast<int>((2LL * i + 1) * srcLength / (2LL * dstLength));
}

std::vector<int> sampleMap(int dstLength, int srcLength) {
    std::vector<int> map(static_cast<std::size_t>(dstLength));
    for (int i = 0; i < dstLength; ++i)
        map[static_cast<std::size_t>(i)] = sample(i, dstLength, srcLength);
    return map;
}

// Which mask rows are all card (white), found once per mask: only the few
// rows with corners need the canvas at all.
const std::array<bool, MaskHeight>& cardRows(const QImage& mask) {
    static qint64 key = 0;
    static std::array<bool, MaskHeight> rows{};
    if (key != mask.cacheKey()) {
        for (int y = 0; y < MaskHeight; ++y) {
            const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            bool card = true;
            for (int x = 0; x < MaskWidth && card; ++x)
                card = (m[x] | Opaque) == 0xFFFFFFFFu;
            rows[static_cast<std::size_t>(y)] = card;
        }
        key = mask.cacheKey();
    }
    return rows;
}

// A row wholly inside the card is the picture alone, four pixels a step
// through the compiler's portable vector types.
void copyRow(QRgb* out, const QRgb* in, int count, QRgb flip) {
    using Pixels4 = QRgb __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Pixels4 v;
        std::memcpy(&v, in + x, sizeof v);
        v = (v ^ flip) | Opaque;
        std::memcpy(out + x, &v, sizeof v);
    }
    for (; x < count; ++x)
        out[x] = (in[x] ^ flip) | Opaque;
}

// A corner row at the mask's own size: picture where the mask is white,
// canvas where it is black, four pixels a step like copyRow.
void composeRow(QRgb* out, const QRgb* in, const QRgb* mask, const QRgb* under, int count,
                QRgb flip) {
    using Pixels4 = QRgb __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Pixels4 p, k, u;
        std::memcpy(&p, in + x, sizeof p);
        std::memcpy(&k, mask + x, sizeof k);
        std::memcpy(&u, under + x, sizeof u);
        const Pixels4 v = (((p ^ flip) & k) | (u & ~k)) | Opaque;
        std::memcpy(out + x, &v, sizeof v);
    }
    for (; x < count; ++x)
        out[x] = (((in[x] ^ flip) & mask[x]) | (under[x] & ~mask[x])) | Opaque;
}

// What every row of one composition shares.
struct Composition {
    const QImage& picture;
    const QImage& mask;
    QRgb flip;
    int width;
    bool unscaled;
    // RGB32 pixels are opaque already: uninverted, a row is a plain copy.
    bool plainCopy;
    std::vector<int> pictureX; // the picture column of each column, when scaled
};

// A row wholly inside the card: only the picture counts.
void cardRow(const Composition& c, QRgb* row, const QRgb* in) {
    const int w = c.width;
    if (c.unscaled && c.plainCopy)
        std::memcpy(row, in, static_cast<std::size_t>(w) * sizeof(QRgb));
    else if (c.unscaled)
        copyRow(row, in, w, c.flip);
    else
        for (int x = 0; x < w; ++x)
            row[x] = (in[c.pictureX[static_cast<std::size_t>(x)]] ^ c.flip) | Opaque;
}

// A row through the corners: the picture where mask row my is white, the
// canvas row under where it is black.
void cornerRow(const Composition& c, QRgb* row, const QRgb* in, int my, const QRgb* under) {
    const auto* m = reinterpret_cast<const QRgb*>(c.mask.constScanLine(my));
    const int w = c.width;
    if (c.unscaled && w == MaskWidth) {
        composeRow(row, in, m, under, w, c.flip);
        return;
    }
    // Kept from draw to draw: the corner rows of every card need the same.
    static std::vector<int> maskX;
    if (maskX.size() != static_cast<std::size_t>(w))
        maskX = sampleMap(w, MaskWidth);
    for (int x = 0; x < w; ++x) {
        const QRgb p = in[c.unscaled ? x : c.pictureX[static_cast<std::size_t>(x)]] ^ c.flip;
        const QRgb k = m[maskX[static_cast<std::size_t>(x)]];
        row[x] = (p & k) | (under[x] & ~k) | Opaque;
    }
}

bool applies(const QImage& picture, const QImage& mask, const QImage& canvas, const QRect& rect,
             const QImage& out, const QPoint& outAt) {
    return !picture.isNull() && picture.depth() == 32 && mask.depth() == 32 &&
           mask.width() >= MaskWidth && mask.height() >= MaskHeight && canvas.depth() == 32 &&
           canvas.rect().contains(rect) && out.rect().contains(QRect(outAt, rect.size())) &&
           out.depth() == 32;
}

} // namespace

bool ComposeMasked(const QImage& picture, bool inverted, const QImage& mask, const QImage& canvas,
                   const QRect& rect, QImage& out, const QPoint& outAt) {
    if (!applies(picture, mask, canvas, rect, out, outAt))
        return false;

    const int w = rect.width();
    const int h = rect.height();
    const bool unscaled = picture.size() == rect.size();
    // Inverting flips the colour bits; the alpha byte is set opaque anyway.
    const Composition c{picture,
                        mask,
                        inverted ? 0x00FFFFFFu : 0u,
                        w,
                        unscaled,
                        !inverted && picture.format() == QImage::Format_RGB32,
                        unscaled ? std::vector<int>() : sampleMap(w, picture.width())};
    const std::array<bool, MaskHeight>& allCard = cardRows(mask);
    // Row addresses by hand: QImage's per-row accessors cost more than a
    // card row's pixels.
    const uchar* pictureBits = picture.constBits();
    const qsizetype pictureStride = picture.bytesPerLine();
    // Writing first detaches out where it shares its pixels; when out is the
    // canvas, the canvas is then read from the same, still unchanged pixels.
    uchar* outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    const uchar* canvasBits = canvas.constBits();
    const qsizetype canvasStride = canvas.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(
            pictureBits + (unscaled ? y : sample(y, h, picture.height())) * pictureStride);
        const int my = sample(y, h, MaskHeight);
        auto* row = reinterpret_cast<QRgb*>(outBits + (outAt.y() + y) * outStride) + outAt.x();
        if (allCard[static_cast<std::size_t>(my)])
            cardRow(c, row, in);
        else
            cornerRow(c, row, in, my,
                      reinterpret_cast<const QRgb*>(canvasBits + (rect.top() + y) * canvasStride) +
                          rect.left());
    }
    return true;
}
