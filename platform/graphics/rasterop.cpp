#include "rasterop.h"

#include <cstring>
#include <vector>

namespace {

constexpr QRgb Opaque = 0xFF000000u;

// Source coordinate for destination coordinate i, sampling the source at the
// centre of the destination pixel as a nearest-neighbour stretch does.
int sample(int i, int dstLength, int srcStart, int srcLength) {
    return srcStart + static_cast<int>((2LL * i + 1) * srcLength / (2LL * dstLength));
}

// A source of 32-bit pixels, read as they are.
struct DirectPixels {
    const uchar* Bits;
    qsizetype BytesPerLine;
    const QRgb* row(int y) const { return reinterpret_cast<const QRgb*>(Bits + y * BytesPerLine); }
};

// Four pixels at once through the compiler's portable vector types; the
// raster operations are plain bitwise ones, so they apply lane by lane.
using Pixels4 = QRgb __attribute__((vector_size(16)));

inline Pixels4 load4(const QRgb* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// One row at the same scale, four pixels a step and the rest one by one.
template <class Op> inline void copyRow(QRgb* out, const QRgb* in, int count, Op op) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const Pixels4 result = op(load4(out + x), load4(in + x)) | Opaque;
        std::memcpy(out + x, &result, sizeof result);
    }
    for (; x < count; ++x)
        out[x] = op(out[x], in[x]) | Opaque;
}

template <class Op>
void copyUnscaled(QImage& dst, const QRect& visible, const QRect& dstRect,
                  const DirectPixels& source, const QRect& srcRect, const QSize& srcSize, Op op) {
    const int dx = srcRect.left() - dstRect.left();
    const int dy = srcRect.top() - dstRect.top();
    // Only the destination pixels whose source pixel exists.
    const int left = qMax(visible.left(), -dx);
    const int right = qMin(visible.right(), srcSize.width() - 1 - dx);
    const int top = qMax(visible.top(), -dy);
    const int bottom = qMin(visible.bottom(), srcSize.height() - 1 - dy);
    if (left > right || top > bottom)
        return;
    uchar* bits = dst.bits();
    const qsizetype stride = dst.bytesPerLine();
    for (int y = top; y <= bottom; ++y) {
        auto* out = reinterpret_cast<QRgb*>(bits + y * stride) + left;
        copyRow(out, source.row(y + dy) + left + dx, right - left + 1, op);
    }
}

template <class Op>
void copyScaled(QImage& dst, const QRect& visible, const QRect& dstRect, const DirectPixels& source,
                const QRect& srcRect, const QSize& srcSize, Op op) {
    // The map never runs backwards, so the columns with a source pixel are
    // one run; the rows are checked one by one.
    std::vector<int> xs;
    xs.reserve(static_cast<std::size_t>(visible.width()));
    int first = visible.left();
    for (int x = visible.left(); x <= visible.right(); ++x) {
        const int sx = sample(x - dstRect.left(), dstRect.width(), srcRect.left(), srcRect.width());
        if (sx < 0)
            first = x + 1;
        else if (sx < srcSize.width())
            xs.push_back(sx);
    }
    uchar* bits = dst.bits();
    const qsizetype stride = dst.bytesPerLine();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int sy = sample(y - dstRect.top(), dstRect.height(), srcRect.top(), srcRect.height());
        if (sy < 0 || sy >= srcSize.height())
            continue;
        const auto* in = source.row(sy);
        auto* out = reinterpret_cast<QRgb*>(bits + y * stride) + first;
        for (std::size_t i = 0; i < xs.size(); ++i)
            out[i] = op(out[i], in[xs[i]]) | Opaque;
    }
}

void copyPixels(QImage& dst, const QRect& dstRect, const DirectPixels& source, const QRect& srcRect,
                const QSize& srcSize, TCopyMode mode) {
    const QRect visible = dstRect & dst.rect();
    if (visible.isEmpty())
        return;
    const auto run = [&](auto op) {
        if (dstRect.size() == srcRect.size())
            copyUnscaled(dst, visible, dstRect, source, srcRect, srcSize, op);
        else
            copyScaled(dst, visible, dstRect, source, srcRect, srcSize, op);
    };
    switch (mode) {
    case cmSrcCopy:
        run([](auto, auto s) { return s; });
        break;
    case cmNotSrcCopy:
        run([](auto, auto s) { return ~s; });
        break;
    case cmSrcAnd:
        run([](auto d, auto s) { return d & s; });
        break;
    case cmSrcPaint:
        run([](auto d, auto s) { return d | s; });
        break;
    }
}

} // namespace

void StretchCopy(QImage& dst, const QRect& dstRect, const QImage& src, const QRect& srcRect,
                 TCopyMode mode) {
    if (dst.isNull() || src.isNull() || dstRect.isEmpty() || srcRect.isEmpty())
        return;
    // Copying an image onto itself reads it as it was before the copy.
    if (&src == &dst) {
        const QImage before = src.copy();
        StretchCopy(dst, dstRect, before, srcRect, mode);
        return;
    }
    // Writing detaches dst first, so a source sharing its pixels keeps them.
    dst.bits();
    // Any other format is read as the 32-bit pixels Qt converts it to (an
    // index past a colour table reads as black). A 32-bit source is read where
    // it is: copying an image a painter is active on would copy its pixels.
    QImage converted;
    const QImage* pixels = &src;
    if (src.depth() != 32) {
        converted = src.convertToFormat(QImage::Format_RGB32);
        pixels = &converted;
    }
    copyPixels(dst, dstRect, DirectPixels{pixels->constBits(), pixels->bytesPerLine()}, srcRect,
               pixels->size(), mode);
}
