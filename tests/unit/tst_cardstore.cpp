/*
 * Checks the card picture lists and the masked drawing built on them. Lookups are held against
 * bitmaps loaded by name and against the end of each list. Draws go onto a pattern canvas, and the
 * result is compared pixel by pixel with a picture that expectedDraw works out independently. The
 * last test pits ComposeMasked against a chain of StretchCopy raster operations that must give the
 * same bits. The tests share no state: each builds its own canvas from patternCanvas, so they can
 * run in any order.
 */
#include "testmain.h"

#include "pixelchecks.h"

#include "bitmapresource.h"
#include "cardstore.h"
#include "eplayingcard.h"
#include "maskedcompose.h"

#include <QObject>

#include <functional>

namespace {

// What a correct masked draw leaves in rect: the card area shows the picture
// (or its inverse), the corner pixels what the canvas held before.
QImage expectedDraw(const QImage& before, const QImage& picture, const QRect& rect, bool inverted) {
    // Starting from a full copy of the canvas makes the pixels outside rect part of the
    // expectation, so a draw that spills over fails too.
    QImage expected = before;
    const QImage mask = Cards::GetMask();
    // Every picture, like the mask, is 71 x 96.
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x) {
            const QPoint at(rect.left() + x, rect.top() + y);
            // Clipping skips pixels but leaves rect whole, so a card hanging over an edge keeps
            // its scale and offset.
            if (!expected.rect().contains(at))
                continue;
            // Integer division picks the nearest source pixel towards the top left. At double
            // width, x = 140 and x = 141 both give 70, the last column of the picture; at card
            // size the mapping is one to one.
            const QPoint source(x * Cards::CardWidth / rect.width(),
                                y * Cards::CardHeight / rect.height());
            expected.setPixel(
                at, expectedCardPixel(picture, mask, source, inverted, expected.pixel(at)));
        }
    return expected;
}

using DrawEntry = std::function<void(int, TCanvas&, const QRect&, bool)>;

// The strings are those of the "list" column. Whatever is neither "face" nor "tool" ends at the
// backs, so a new list needs its own branch here and in the lookups of the two tests that read the
// column.
DrawEntry drawEntry(const QString& list) {
    if (list == QLatin1String("face"))
        return Cards::DrawFace;
    if (list == QLatin1String("tool"))
        return Cards::DrawTool;
    return Cards::DrawBack;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row that its
// _data twin adds.
class TestCardStore : public QObject {
    Q_OBJECT
private slots:
    void listsHoldEveryPicture();
    void lookupOutOfRangeRaises_data();
    void lookupOutOfRangeRaises();
    void lookupReturnsTheNamedPicture();
    void drawComposesThroughMask_data();
    void drawComposesThroughMask();
    void drawingTwiceEqualsDrawingOnce();
    void missingPictureKeepsCornersAndRaisesNothing();
    void onePassEqualsTheCopiesOneByOne_data();
    void onePassEqualsTheCopiesOneByOne();
};

void TestCardStore::listsHoldEveryPicture() {
    QCOMPARE(Cards::FaceCount(), 54);
    QCOMPARE(Cards::ToolCount(), 5);
    QCOMPARE(Cards::BackCount(), 11);
    // The loops use the literal counts, not the functions just checked, so a list that reports its
    // length wrongly cannot shorten its own test.
    for (int i = 0; i < 54; ++i)
        QCOMPARE(Cards::GetFace(i).size(), QSize(71, 96));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(Cards::GetTool(i).size(), QSize(71, 96));
    for (int i = 0; i < 11; ++i)
        QCOMPARE(Cards::GetBack(i).size(), QSize(71, 96));
    QCOMPARE(Cards::GetMask().size(), QSize(71, 96));
}

// The rows lie one step outside each end of the valid ranges: 0 to 53 for faces, 0 to 4 for tools,
// 0 to 10 for backs.
void TestCardStore::lookupOutOfRangeRaises_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    QTest::newRow("face -1") << "face" << -1 << "Face index out of range";
    QTest::newRow("face 54") << "face" << 54 << "Face index out of range";
    QTest::newRow("tool -1") << "tool" << -1 << "Tool index out of range";
    QTest::newRow("tool 5") << "tool" << 5 << "Tool index out of range";
    QTest::newRow("back -1") << "back" << -1 << "Back index out of range";
    QTest::newRow("back 11") << "back" << 11 << "Back index out of range";
}

void TestCardStore::lookupOutOfRangeRaises() {
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QString, message);
    try {
        if (list == QLatin1String("face"))
            Cards::GetFace(index);
        else if (list == QLatin1String("tool"))
            Cards::GetTool(index);
        else
            Cards::GetBack(index);
        // Reached only if the lookup returned normally. An exception of another type passes the
        // handler below and fails the test as unexpected.
        QFAIL("no EPlayingCard raised");
    } catch (const EPlayingCard& e) {
        QCOMPARE(e.Message(), message);
    }
}

void TestCardStore::lookupReturnsTheNamedPicture() {
    // The number in the resource name equals the index, without an offset. Taking the last entry
    // of each list shows up a list that is shifted or filled in the wrong order.
    QCOMPARE(Cards::GetFace(53), LoadBitmapA(QStringLiteral("F53")));
    QCOMPARE(Cards::GetFace(0), LoadBitmapA(QStringLiteral("F0")));
    QCOMPARE(Cards::GetTool(4), LoadBitmapA(QStringLiteral("T4")));
    QCOMPARE(Cards::GetBack(10), LoadBitmapA(QStringLiteral("B10")));
    // Guards the comparisons above against passing emptily, as they would if every name loaded the
    // same picture.
    QVERIFY(Cards::GetFace(53) != Cards::GetFace(0));
}

// "index" goes to the draw, "shown" to the lookup. They differ in the rows where the index is out
// of range: there a lookup raises, while a draw falls back to entry 0.
void TestCardStore::drawComposesThroughMask_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("shown"); // the entry expected on the canvas
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("inverted");
    // at1 is exactly card size, so nothing is scaled; at2 doubles both sides and turns each source
    // pixel into a 2 x 2 block.
    const QRect at1(13, 7, 71, 96);
    const QRect at2(20, 30, 142, 192);
    QTest::newRow("five of hearts") << "face" << 31 << 31 << at1 << false;
    QTest::newRow("five of hearts inverted") << "face" << 31 << 31 << at1 << true;
    QTest::newRow("red joker at double size") << "face" << 53 << 53 << at2 << false;
    QTest::newRow("back at double size inverted") << "back" << 3 << 3 << at2 << true;
    QTest::newRow("tool 2") << "tool" << 2 << 2 << at1 << false;
    QTest::newRow("face 54 draws the black joker") << "face" << 54 << 0 << at1 << false;
    QTest::newRow("face 100 draws the black joker") << "face" << 100 << 0 << at1 << false;
    QTest::newRow("face -1 draws the black joker") << "face" << -1 << 0 << at1 << false;
    QTest::newRow("back 11 draws back 0") << "back" << 11 << 0 << at1 << false;
    QTest::newRow("tool 5 draws the white tool") << "tool" << 5 << 0 << at1 << false;
    // Reaching off the canvas, the draw takes the raster-op copies one by one.
    QTest::newRow("partly off the canvas") << "face" << 12 << 12 << QRect(190, 200, 71, 96) << true;
    // Negative corners test the source offset: canvas pixel (0, 0) is 60 columns and 90 rows into
    // the card and so shows source pixel (60 * 71 / 142, 90 * 96 / 192) = (30, 45).
    QTest::newRow("off the canvas at double size")
        << "back" << 7 << 7 << QRect(-60, -90, 142, 192) << false;
}

void TestCardStore::drawComposesThroughMask() {
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(int, shown);
    QFETCH(QRect, rect);
    QFETCH(bool, inverted);
    // QImage copies on write, so "before" keeps the untouched pattern as the reference while the
    // draw changes "image".
    const QImage before = patternCanvas();
    QImage image = before;
    TCanvas canvas(image);
    // The draw may switch the copy mode for its own steps but must hand back the caller's; the
    // last check of this test looks for this value.
    canvas.CopyMode = cmSrcPaint;
    drawEntry(list)(index, canvas, rect, inverted);

    // Looks up "shown" rather than "index", because an index outside the list would raise here.
    const QImage picture = list == QLatin1String("face")   ? Cards::GetFace(shown)
                           : list == QLatin1String("tool") ? Cards::GetTool(shown)
                                                           : Cards::GetBack(shown);
    QCOMPARE(image, expectedDraw(before, picture, rect, inverted));
    QVERIFY(alphaAllOpaque(image));
    QCOMPARE(canvas.CopyMode, cmSrcPaint);
}

// The corners are taken from the canvas and the card area replaces what was there, so a second
// draw changes nothing. Inverting is the telling case: a draw that inverted the canvas instead of
// the picture would undo itself the second time.
void TestCardStore::drawingTwiceEqualsDrawingOnce() {
    QImage once = patternCanvas();
    TCanvas onceCanvas(once);
    Cards::DrawFace(12, onceCanvas, QRect(5, 5, 71, 96), true);
    QImage twice = patternCanvas();
    TCanvas twiceCanvas(twice);
    Cards::DrawFace(12, twiceCanvas, QRect(5, 5, 71, 96), true);
    Cards::DrawFace(12, twiceCanvas, QRect(5, 5, 71, 96), true);
    QCOMPARE(twice, once);
}

// A null picture must still give a card: white with a red cross, cut to shape by the mask. Black
// mask pixels mark the corners, where the canvas has to show through unchanged.
void TestCardStore::missingPictureKeepsCornersAndRaisesNothing() {
    const QImage before = patternCanvas();
    QImage image = before;
    TCanvas canvas(image);
    const QRect rect(10, 10, 71, 96);
    Cards::DrawMasked(QImage(), canvas, rect, false);

    const QImage mask = Cards::GetMask();
    int redPixels = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x) {
            const QRgb shown = image.pixel(rect.left() + x, rect.top() + y);
            if (mask.pixel(x, y) == qRgb(0, 0, 0))
                QCOMPARE(shown, before.pixel(rect.left() + x, rect.top() + y));
            else
                QVERIFY(shown == qRgb(255, 255, 255) || shown == qRgb(255, 0, 0));
            // The comparison adds 1 for a red pixel and 0 otherwise. A diagonal crossing all 96
            // rows has at least one pixel in each, about 192 for both; the bound of 180 allows for
            // the ends lost in the corners and for the shared crossing.
            redPixels += shown == qRgb(255, 0, 0);
        }
    // The two diagonals of the red cross.
    QVERIFY(redPixels >= 2 * 90);
    // The middle of the card, 71 / 2 = 35 and 96 / 2 = 48, where the diagonals meet.
    QCOMPARE(image.pixel(rect.left() + 35, rect.top() + 48), qRgb(255, 0, 0));
}

void TestCardStore::onePassEqualsTheCopiesOneByOne_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("greyMask");
    QTest::addColumn<bool>("translucent");
    QTest::newRow("card size") << QSize(71, 96) << false << false << false;
    QTest::newRow("card size inverted") << QSize(71, 96) << true << false << false;
    QTest::newRow("double size inverted") << QSize(142, 192) << true << false << false;
    // 50 x 131 shrinks the width and enlarges the height, neither by a whole factor, so
    // differences in rounding between the two ways would show.
    QTest::newRow("odd size") << QSize(50, 131) << false << false << false;
    // Any mask bits, not only black and white, combine as the copies do.
    QTest::newRow("grey mask") << QSize(71, 96) << false << true << false;
    QTest::newRow("grey mask stretched") << QSize(100, 77) << true << true << false;
    // A picture with alpha still lands opaque, copied or not.
    QTest::newRow("translucent picture") << QSize(71, 96) << false << false << true;
    QTest::newRow("translucent picture, grey mask") << QSize(71, 96) << false << true << true;
}

// The one-pass composition against the raster-op copies it stands for.
void TestCardStore::onePassEqualsTheCopiesOneByOne() {
    QFETCH(QSize, size);
    QFETCH(bool, inverted);
    QFETCH(bool, greyMask);
    QFETCH(bool, translucent);
    QImage picture = Cards::GetFace(38).convertToFormat(translucent ? QImage::Format_ARGB32
                                                                    : QImage::Format_RGB32);
    // Replaces the alpha byte by 7 * x and keeps the colour. The unsigned shift drops what exceeds
    // a byte, so alpha climbs to 252 at x = 36 and starts again at 3 for x = 37 (259 - 256).
    if (translucent)
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, (picture.pixel(x, y) & 0x00FFFFFFu) | ((x * 7u) << 24));
    QImage mask = Cards::GetMask();
    // Every seventh row gets mixed bits in all three channels. The largest values, 70 * 3 = 210
    // and 91 * 2 = 182, stay within a byte.
    if (greyMask)
        for (int y = 0; y < mask.height(); y += 7)
            for (int x = 0; x < mask.width(); ++x)
                mask.setPixel(x, y, qRgb(x * 3, 0x5A, y * 2));
    const QImage canvas = patternCanvas();
    const QRect rect(QPoint(9, 4), size);
    // The scratch images are only as large as the card, so the copies aim at the origin; only
    // reads from the canvas use rect.
    const QRect d(QPoint(0, 0), size);
    const QRect m(0, 0, 71, 96);

    // Holds the canvas where the mask is black and zero where it is white. The image starts
    // uninitialised, so the plain copy must come before the AND.
    QImage corners(size, QImage::Format_RGB32);
    StretchCopy(corners, d, mask, m, cmNotSrcCopy);
    StretchCopy(corners, d, canvas, rect, cmSrcAnd);
    // Bit by bit this yields (picture AND mask) OR (canvas AND NOT mask). With a mask byte of
    // 0x5A, picture 0x0F and canvas 0xF0 give 0x0A OR 0xA0 = 0xAA.
    QImage expected(size, QImage::Format_RGB32);
    StretchCopy(expected, d, picture, picture.rect(), inverted ? cmNotSrcCopy : cmSrcCopy);
    StretchCopy(expected, d, mask, m, cmSrcAnd);
    StretchCopy(expected, d, corners, d, cmSrcPaint);

    QImage card(size, QImage::Format_RGB32);
    QVERIFY(ComposeMasked(picture, inverted, mask, canvas, rect, card, QPoint(0, 0)));
    QCOMPARE(card, expected);
    // Comparing RGB32 images ignores the alpha byte; Qt's painting does not.
    QVERIFY(alphaAllOpaque(card));

    // Straight into the canvas, reading it as it was.
    QImage inPlace = canvas;
    // Source canvas and target are the same image here, so each pixel has to be read before it is
    // overwritten.
    QVERIFY(ComposeMasked(picture, inverted, mask, inPlace, rect, inPlace, rect.topLeft()));
    QCOMPARE(inPlace.copy(rect), expected);
    // inPlace began as a shared copy of canvas; comparing with a fresh pattern shows that writing
    // to it left canvas alone.
    QCOMPARE(canvas, patternCanvas());
}

TESSARO_TEST_MAIN(TestCardStore)
#include "tst_cardstore.moc"
