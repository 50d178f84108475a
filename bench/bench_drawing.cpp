#include "ratioreporter.h"

#include "canvas.h"
#include "cardstore.h"
#include "pixelchecks.h"

#include <QImage>
#include <QPainter>
#include <QResource>
#include <QString>

#include <benchmark/benchmark.h>

// Drawing one card, and loading the picture store, each beside plain Qt doing
// the nearest job: the draw beside one QPainter::drawImage of the same picture
// to the same place, the load beside Qt's own BMP reader on the same files.
namespace {

constexpr int FiveOfHearts = 31;
const QPoint At(13, 7);

QRect cardRect(const benchmark::State& state) {
    return QRect(At, QSize(int(state.range(0)), int(state.range(1))));
}

// The baseline's picture in the painter's own pixel format, the fastest case
// for Qt, whatever form the store keeps its pictures in.
QImage plainPicture() {
    Cards::LoadCardStore();
    return Cards::GetFace(FiveOfHearts).convertToFormat(QImage::Format_RGB32);
}

void BM_DrawImage(benchmark::State& state) {
    const QImage picture = plainPicture();
    QImage image = patternCanvas();
    QPainter painter(&image);
    const QRect rect = cardRect(state);
    for (auto _ : state)
        painter.drawImage(rect, picture);
}

void BM_DrawFaceOnImage(benchmark::State& state) {
    Cards::LoadCardStore();
    QImage image = patternCanvas();
    TCanvas canvas(image);
    const QRect rect = cardRect(state);
    for (auto _ : state)
        Cards::DrawFace(FiveOfHearts, canvas, rect, false);
    benchmark::DoNotOptimize(image.constBits());
}

// As a card control paints: a painter on an image (the backing store), moved
// to the card's place, and a fresh canvas over it for each paint.
void BM_DrawImageThroughPainter(benchmark::State& state) {
    const QImage picture = plainPicture();
    QImage image = patternCanvas();
    QPainter painter(&image);
    painter.translate(At);
    const QRect rect(QPoint(0, 0), cardRect(state).size());
    for (auto _ : state)
        painter.drawImage(rect, picture);
}

void BM_DrawFaceThroughPainter(benchmark::State& state) {
    Cards::LoadCardStore();
    QImage image = patternCanvas();
    QPainter painter(&image);
    painter.translate(At);
    const QRect rect(QPoint(0, 0), cardRect(state).size());
    for (auto _ : state) {
        TCanvas canvas(painter);
        Cards::DrawFace(FiveOfHearts, canvas, rect, false);
    }
}

QStringList pictureNames() {
    QStringList names;
    for (int i = 0; i < 54; ++i)
        names << QStringLiteral("F%1").arg(i);
    for (int i = 0; i < 5; ++i)
        names << QStringLiteral("T%1").arg(i);
    for (int i = 0; i < 11; ++i)
        names << QStringLiteral("B%1").arg(i);
    names << QStringLiteral("MASK");
    return names;
}

void BM_LoadCardStore(benchmark::State& state) {
    Cards::FreeCardStore();
    for (auto _ : state) {
        Cards::LoadCardStore();
        Cards::FreeCardStore();
    }
    Cards::LoadCardStore();
}

// The store decodes a picture only when it is drawn; this is the load with
// every picture decoded once, as a store that decoded at start would.
void BM_LoadAndDecodeAll(benchmark::State& state) {
    Cards::FreeCardStore();
    for (auto _ : state) {
        Cards::LoadCardStore();
        for (int i = 0; i < Cards::FaceCount(); ++i)
            benchmark::DoNotOptimize(Cards::GetFace(i).constBits());
        for (int i = 0; i < Cards::ToolCount(); ++i)
            benchmark::DoNotOptimize(Cards::GetTool(i).constBits());
        for (int i = 0; i < Cards::BackCount(); ++i)
            benchmark::DoNotOptimize(Cards::GetBack(i).constBits());
        Cards::FreeCardStore();
    }
    Cards::LoadCardStore();
}

void BM_QtBmpReader(benchmark::State& state) {
    const QStringList names = pictureNames();
    for (auto _ : state)
        for (const QString& name : names) {
            const QResource resource(QStringLiteral(":/bitmaps/%1.bmp").arg(name));
            const QImage image = QImage::fromData(resource.uncompressedData(), "BMP");
            benchmark::DoNotOptimize(image.constBits());
        }
}

} // namespace

BENCHMARK(BM_DrawImage)->Args({71, 96})->Args({142, 192})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFaceOnImage)->Args({71, 96})->Args({142, 192})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawImageThroughPainter)
    ->Args({71, 96})
    ->Args({142, 192})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFaceThroughPainter)
    ->Args({71, 96})
    ->Args({142, 192})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCardStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndDecodeAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtBmpReader)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const int result = RunWithRatios(
        argc, argv,
        {
            {"DrawMasked 71x96 on an image canvas", "BM_DrawFaceOnImage/71/96",
             "BM_DrawImage/71/96"},
            {"DrawMasked 142x192 on an image canvas", "BM_DrawFaceOnImage/142/192",
             "BM_DrawImage/142/192"},
            {"DrawMasked 71x96 through a painter", "BM_DrawFaceThroughPainter/71/96",
             "BM_DrawImageThroughPainter/71/96"},
            {"DrawMasked 142x192 through a painter", "BM_DrawFaceThroughPainter/142/192",
             "BM_DrawImageThroughPainter/142/192"},
            {"load + free all 71 pictures", "BM_LoadCardStore", "BM_QtBmpReader"},
            {"load, decode each once, free", "BM_LoadAndDecodeAll", "BM_QtBmpReader"},
        });
    Cards::FreeCardStore();
    return result;
}
