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

// canvas[rect] <- the card buffer, copied as it is whatever the canvas's
// copy mode was.
void copyCardBuffer(Store& s, TCanvas& canvas, const QRect& rect) {
    const TCopyMode savedMode = canvas.CopyMode;
    canvas.CopyMode = cmSrcCopy;
    canvas.CopyRect(rect, s.CardBuffer, QRect(QPoint(0, 0), rect.size()));
    canvas.CopyMode = savedMode;
}

// The raster operations in one pass, where the canvas can be read: straight
// into the canvas's pixels where nothing stands between, else into the card
// buffer that is then copied through the canvas's painter. False, having
// drawn nothing, where the pass does not apply.
bool composeInOnePass(Store& s, const QImage& picture, TCanvas& canvas, const QRect& rect,
                      bool inverted) {
    const QImage* under = canvas.Pixels();
    if (!under || picture.isNull())
        return false;
    if (QImage* direct = canvas.DirectPixels(rect))
        if (ComposeMasked(picture, inverted, s.MaskImage, *direct, rect, *direct, rect.topLeft()))
            return true;
    setSize(s.CardBuffer, rect.width(), rect.height());
    if (!ComposeMasked(picture, inverted, s.MaskImage, *under, rect, s.CardBuffer, QPoint(0, 0)))
        return false;
    copyCardBuffer(s, canvas, rect);
    return true;
}

// The raster operations one copy at a time through the two scratch buffers,
// for a canvas that cannot be read and for a picture that failed to load.
void composeByCopies(Store& s, const QImage& picture, TCanvas& canvas, const QRect& rect,
                     bool inverted) {
    const QImage& mask = s.MaskImage;
    const QRect D(0, 0, rect.width(), rect.height());
    const QRect M(0, 0, CardWidth, CardHeight); // the mask is 71 x 96 whatever the picture
    setSize(s.CornerBuffer, D.width(), D.height());
    setSize(s.CardBuffer, D.width(), D.height());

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
        StretchCopy(s.CardBuffer, D, picture, picture.rect(), inverted ? cmNotSrcCopy : cmSrcCopy);
    StretchCopy(s.CardBuffer, D, mask, M, cmSrcAnd);

    StretchCopy(s.CardBuffer, D, s.CornerBuffer, D, cmSrcPaint);
    copyCardBuffer(s, canvas, rect);
}

// picture is null or holds 32-bit pixels. Both ways give the same pixels;
// the one pass is the fast one.
void drawMasked(Store& s, const QImage& picture, TCanvas& canvas, QRect rect, bool inverted) {
    rect = canvas.DeviceRect(rect);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    if (!composeInOnePass(s, picture, canvas, rect, inverted))
        composeByCopies(s, picture, canvas, rect, inverted);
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
    storeSlot().reset();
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

} // namespace Cards
