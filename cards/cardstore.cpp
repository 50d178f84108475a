#include "cardstore.h"

#include "bitmapresource.h"
#include "eplayingcard.h"
#include "maskedcompose.h"

#include <QList>
#include <QPainter>

#include <array>
#include <memory>
#include <utility>

namespace Cards {
namespace {

struct Store {
    // Each picture stays in the program's resources until it is drawn.
    QList<TBitmapResource> FaceImages;
    QList<TBitmapResource> ToolImages;
    QList<TBitmapResource> BackImages;
    QImage MaskImage;
    // Scratch space shared by every draw; only resized when the size changes.
    QImage CornerBuffer;
    QImage CardBuffer;
    // The pictures drawn last, decoded to the 32-bit pixels every draw reads:
    // a window repaints the same few cards over and over.
    static constexpr int Recent = 4;
    std::array<std::pair<const void*, QImage>, Recent> Expanded;
    std::size_t NextExpanded = 0;

    const QImage& expanded(const TBitmapResource& picture) {
        static const QImage none;
        if (picture.IsNull())
            return none;
        for (const auto& [key, image] : Expanded)
            if (key == picture.Identity())
                return image;
        auto& slot = Expanded[NextExpanded];
        NextExpanded = (NextExpanded + 1) % Recent;
        slot = {picture.Identity(), picture.Rgb32()};
        return slot.second;
    }
};

std::unique_ptr<Store>& storeSlot() {
    static std::unique_ptr<Store> store;
    return store;
}

// Draws before loading or after freeing find empty lists and draw nothing.
Store& store() {
    static Store empty;
    const auto& loaded = storeSlot();
    return loaded ? *loaded : empty;
}

void loadList(QList<TBitmapResource>& list, QChar prefix, int count) {
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(TBitmapResource::Find(prefix + QString::number(i)));
}

QImage entry(const QList<TBitmapResource>& list, int i, const char* message) {
    if (i < 0 || i >= list.size())
        throw EPlayingCard(QString::fromLatin1(message));
    return list[i].Indexed();
}

const TBitmapResource& entryOrFirst(const QList<TBitmapResource>& list, int i) {
    static const TBitmapResource none;
    if (i < 0 || i >= list.size())
        i = 0;
    return list.isEmpty() ? none : list[i];
}

// Sets a scratch buffer to w x h, keeping its memory when the size is right.
// RGB32 because every raster operation works on whole 32-bit pixels.
void setSize(QImage& buffer, int w, int h) {
    if (buffer.width() != w || buffer.height() != h)
        buffer = QImage(w, h, QImage::Format_RGB32);
}

// What the card area shows when its picture could not be loaded: a white card
// crossed out in red, the way a missing picture usually looks.
void drawMissing(QImage& buffer, bool inverted) {
    buffer.fill(Qt::white);
    QPainter painter(&buffer);
    painter.setPen(QPen(QColor(255, 0, 0), qMax(1, buffer.width() / 36)));
    painter.drawLine(0, 0, buffer.width() - 1, buffer.height() - 1);
    painter.drawLine(buffer.width() - 1, 0, 0, buffer.height() - 1);
    painter.end();
    if (inverted)
        buffer.invertPixels();
}

// picture is null or holds 32-bit pixels.
void drawMasked(Store& s, const QImage& picture, TCanvas& canvas, QRect rect, bool inverted) {
    const QImage& mask = s.MaskImage;
    rect = canvas.DeviceRect(rect);
    const int w = rect.width();
    const int h = rect.height();
    if (w <= 0 || h <= 0)
        return;
    const QRect D(0, 0, w, h);
    setSize(s.CornerBuffer, w, h);
    setSize(s.CardBuffer, w, h);
    const QRect S = picture.rect();
    const QRect M(0, 0, CardWidth, CardHeight); // the mask is 71 x 96 whatever the picture
    const TCopyMode savedMode = canvas.CopyMode;

    // Where the canvas can be read, the raster operations below are done in
    // one pass with the same result: straight into the canvas's pixels where
    // nothing stands between, else into the card buffer that is then copied
    // through the canvas's painter.
    if (const QImage* under = canvas.Pixels(); under && !picture.isNull()) {
        if (QImage* direct = canvas.DirectPixels(rect))
            if (ComposeMasked(picture, inverted, mask, *direct, rect, *direct, rect.topLeft()))
                return;
        if (ComposeMasked(picture, inverted, mask, *under, rect, s.CardBuffer, QPoint(0, 0))) {
            canvas.CopyMode = cmSrcCopy;
            canvas.CopyRect(rect, s.CardBuffer, D);
            canvas.CopyMode = savedMode;
            return;
        }
    }

    // Corners: the canvas as it is; card area: black. A missing mask counts
    // as all card.
    if (mask.isNull())
        s.CornerBuffer.fill(Qt::black);
    else
        StretchCopy(s.CornerBuffer, D, mask, M, cmNotSrcCopy);
    canvas.CopyTo(s.CornerBuffer, D, rect, cmSrcAnd);

    // Card area: the picture; corners: black.
    if (picture.isNull())
        drawMissing(s.CardBuffer, inverted);
    else
        StretchCopy(s.CardBuffer, D, picture, S, inverted ? cmNotSrcCopy : cmSrcCopy);
    StretchCopy(s.CardBuffer, D, mask, M, cmSrcAnd);

    StretchCopy(s.CardBuffer, D, s.CornerBuffer, D, cmSrcPaint);
    canvas.CopyMode = cmSrcCopy;
    canvas.CopyRect(rect, s.CardBuffer, D);
    canvas.CopyMode = savedMode;
}

} // namespace

void LoadCardStore() {
    if (storeSlot())
        return;
    auto loaded = std::make_unique<Store>();
    loadList(loaded->FaceImages, QLatin1Char('F'), 54);
    loadList(loaded->ToolImages, QLatin1Char('T'), 5);
    loadList(loaded->BackImages, QLatin1Char('B'), 11);
    // The one mask every draw reads twice is kept in the 32-bit form the
    // raster operations read fastest.
    loaded->MaskImage = TBitmapResource::Find(QStringLiteral("MASK")).Rgb32();
    storeSlot() = std::move(loaded);
}

void FreeCardStore() {
    auto& loaded = storeSlot();
    if (!loaded)
        return;
    loaded->FaceImages.clear();
    loaded->ToolImages.clear();
    loaded->BackImages.clear();
    loaded->MaskImage = QImage();
    loaded.reset();
}

bool CardStoreLoaded() {
    return storeSlot() != nullptr;
}

int FaceCount() {
    return int(store().FaceImages.size());
}
int ToolCount() {
    return int(store().ToolImages.size());
}
int BackCount() {
    return int(store().BackImages.size());
}

QImage GetFace(int i) {
    return entry(store().FaceImages, i, "Face index out of range");
}
QImage GetTool(int i) {
    return entry(store().ToolImages, i, "Tool index out of range");
}
QImage GetBack(int i) {
    return entry(store().BackImages, i, "Back index out of range");
}
const QImage& GetMask() {
    return store().MaskImage;
}

void DrawFace(int i, TCanvas& canvas, const QRect& rect, bool inverted) {
    Store& s = store();
    drawMasked(s, s.expanded(entryOrFirst(s.FaceImages, i)), canvas, rect, inverted);
}

void DrawTool(int i, TCanvas& canvas, const QRect& rect, bool inverted) {
    Store& s = store();
    drawMasked(s, s.expanded(entryOrFirst(s.ToolImages, i)), canvas, rect, inverted);
}

void DrawBack(int i, TCanvas& canvas, const QRect& rect, bool inverted) {
    Store& s = store();
    drawMasked(s, s.expanded(entryOrFirst(s.BackImages, i)), canvas, rect, inverted);
}

void DrawMasked(const QImage& picture, TCanvas& canvas, QRect rect, bool inverted) {
    const QImage pixels =
        picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    drawMasked(store(), pixels, canvas, rect, inverted);
}

const QImage& ScratchCornerBuffer() {
    return store().CornerBuffer;
}
const QImage& ScratchCardBuffer() {
    return store().CardBuffer;
}

} // namespace Cards
