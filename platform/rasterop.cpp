/*
 * Copies a rectangle of one image onto another, scaled and combined by a raster operation.
 * StretchCopy turns the mode into a function of destination and source pixel, and copyPixels
 * applies it wherever both pixels exist, finding source columns and rows through tables from
 * sampleMap.
 */
#include "rasterop.h"

#include <vector>

namespace {

constexpr QRgb Opaque = 0xFF000000u;

// Source coordinate for each destination coordinate, sampling the source at
// the centre of the destination pixel as a nearest-neighbour stretch does.
std::vector<int> sampleMap(int dstLength, int srcStart, int srcLength) {
    // Two source pixels stretched over four give 0, 0, 1, 1; equal lengths map each pixel to its
    // own. The 64-bit product keeps large sizes from overflowing.
    std::vector<int> map(static_cast<std::size_t>(dstLength));
    for (int i = 0; i < dstLength; ++i)
        map[static_cast<std::size_t>(i)] =
            srcStart + static_cast<int>((2LL * i + 1) * srcLength / (2LL * dstLength));
    return map;
}

template <class Op>
void copyPixels(QImage& dst, const QRect& dstRect, const QImage& src, const QRect& srcRect, Op op) {
    const QRect visible = dstRect & dst.rect();
    if (visible.isEmpty())
        return;
    // The maps span the whole of dstRect, not just its visible part, so clipping does not shift
    // the scaling.
    const std::vector<int> xs = sampleMap(dstRect.width(), srcRect.left(), srcRect.width());
    const std::vector<int> ys = sampleMap(dstRect.height(), srcRect.top(), srcRect.height());
    const int srcWidth = src.width();
    const int srcHeight = src.height();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int sy = ys[static_cast<std::size_t>(y - dstRect.top())];
        if (sy < 0 || sy >= srcHeight)
            continue;
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const int sx = xs[static_cast<std::size_t>(x - dstRect.left())];
            if (sx >= 0 && sx < srcWidth)
                out[x] = op(out[x], in[sx]) | Opaque;
        }
    }
}

} // namespace

void StretchCopy(QImage& dst, const QRect& dstRect, const QImage& src, const QRect& srcRect,
                 TCopyMode mode) {
    if (dst.isNull() || src.isNull() || dstRect.isEmpty() || srcRect.isEmpty())
        return;
    // Holding a reference makes dst detach on its first write if both share pixels, so copying an
    // image onto itself reads the old contents.
    const QImage source = src.depth() == 32 ? src : src.convertToFormat(QImage::Format_RGB32);
    switch (mode) {
    case cmSrcCopy:
        copyPixels(dst, dstRect, source, srcRect, [](QRgb, QRgb s) { return s; });
        break;
    case cmNotSrcCopy:
        copyPixels(dst, dstRect, source, srcRect, [](QRgb, QRgb s) { return ~s; });
        break;
    case cmSrcAnd:
        copyPixels(dst, dstRect, source, srcRect, [](QRgb d, QRgb s) { return d & s; });
        break;
    case cmSrcPaint:
        copyPixels(dst, dstRect, source, srcRect, [](QRgb d, QRgb s) { return d | s; });
        break;
    }
}
