#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

// Raster operations of a stretching block transfer, with the classic codes so
// that a copy mode can be stored and restored as one number.
enum TCopyMode : std::uint32_t {
    cmSrcCopy = 0x00CC0020,    // D := S
    cmNotSrcCopy = 0x00330008, // D := not S
    cmSrcAnd = 0x008800C6,     // D := D and S
    cmSrcPaint = 0x00EE0086,   // D := D or S
};

// Copies src[srcRect] onto dst[dstRect], scaling nearest-neighbour when the
// sizes differ, combining each pixel's RGB with the raster operation. dst
// must hold 32-bit pixels (RGB32 or ARGB32 variants); its alpha byte is left
// opaque. src is read as 32-bit pixels, converted first if it has others. Parts of either rectangle
// outside its image are clipped away; an empty source or destination copies nothing.
void StretchCopy(QImage& dst, const QRect& dstRect, const QImage& src, const QRect& srcRect,
                 TCopyMode mode);
