#include "bmpfile.h"

#include "dibwriter.h"

namespace CardArt {

QByteArray EncodeBitmap(const TPixelCanvas& canvas) {
    // 96 dpi, the resolution the pictures are drawn for; all 16 colours.
    constexpr TDibHeader Header{TPixelCanvas::Height, 3780, 0};
    const std::string file =
        EncodeBitmapFile(TPixelCanvas::Width, TPixelCanvas::Height, Header,
                         [&canvas](int x, int y) { return int(canvas.Pixel(x, y)); });
    return QByteArray(file.data(), static_cast<qsizetype>(file.size()));
}

} // namespace CardArt
