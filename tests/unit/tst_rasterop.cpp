/*
 * Draws small images with StretchCopy and compares the results pixel by pixel: the effect of four
 * copy modes, the choice of source pixels when scaling, the clipping, and sources with a colour
 * table. Expected colours are worked out by hand, except for indexed sources, which are held
 * against the same drawing made from 32-bit colours. The tests share no state; each builds its own
 * images.
 */
#include "testmain.h"

#include "pixelchecks.h"

#include "rasterop.h"

#include <QObject>

class TestRasterOp : public QObject {
    Q_OBJECT
private slots:
    void pixelEffect_data();
    void pixelEffect();
    void stretchIsNearestNeighbour();
    void clipsAndIgnoresEmptySources();
    void indexedSourceReadsThroughColourTable_data();
    void indexedSourceReadsThroughColourTable();
};

void TestRasterOp::pixelEffect_data() {
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QRgb>("destination");
    QTest::addColumn<QRgb>("source");
    QTest::addColumn<QRgb>("expected");
    // The expected values follow channel by channel. For red, inverting gives ~0x30 = 0xCF, and
    // gives 0x12 & 0x30 = 0x10, or gives 0x12 | 0x30 = 0x32.
    const QRgb d = qRgb(0x12, 0xF0, 0x5A);
    const QRgb s = qRgb(0x30, 0x0F, 0xC3);
    QTest::newRow("copy") << uint(cmSrcCopy) << d << s << s;
    QTest::newRow("inverted copy") << uint(cmNotSrcCopy) << d << s << qRgb(0xCF, 0xF0, 0x3C);
    QTest::newRow("and") << uint(cmSrcAnd) << d << s << qRgb(0x10, 0x00, 0x42);
    QTest::newRow("or") << uint(cmSrcPaint) << d << s << qRgb(0x32, 0xFF, 0xDB);
    QTest::newRow("and with white keeps destination")
        << uint(cmSrcAnd) << d << qRgb(255, 255, 255) << d;
    QTest::newRow("or with black keeps destination") << uint(cmSrcPaint) << d << qRgb(0, 0, 0) << d;
}

void TestRasterOp::pixelEffect() {
    QFETCH(uint, mode);
    QFETCH(QRgb, destination);
    QFETCH(QRgb, source);
    QFETCH(QRgb, expected);
    QImage dst(3, 2, QImage::Format_RGB32);
    dst.fill(destination);
    QImage src(3, 2, QImage::Format_RGB32);
    src.fill(source);
    StretchCopy(dst, dst.rect(), src, src.rect(), TCopyMode(mode));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QCOMPARE(dst.pixel(x, y), expected);
    // QImage::pixel() reports RGB32 as opaque whatever the fourth byte holds, so that byte needs a
    // check of its own. Inverting a whole 32-bit pixel, for one, would clear it.
    QVERIFY(alphaAllOpaque(dst));
}

void TestRasterOp::stretchIsNearestNeighbour() {
    QImage src(2, 2, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(1, 0, qRgb(0, 255, 0));
    src.setPixel(0, 1, qRgb(0, 0, 255));
    src.setPixel(1, 1, qRgb(255, 255, 255));

    QImage doubled(4, 4, QImage::Format_RGB32);
    doubled.fill(Qt::black);
    StretchCopy(doubled, doubled.rect(), src, src.rect(), cmSrcCopy);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(doubled.pixel(x, y), src.pixel(x / 2, y / 2));

    // Shrinking picks whole source pixels, never a blend of them: the one
    // under the centre of each destination pixel.
    QImage halved(1, 1, QImage::Format_RGB32);
    StretchCopy(halved, halved.rect(), doubled, doubled.rect(), cmSrcCopy);
    // The centre of the only destination pixel falls on (2, 2) of the 4 by 4 image, which was
    // copied from (1, 1) of src.
    QCOMPARE(halved.pixel(0, 0), src.pixel(1, 1));
    const QRgb row[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    QImage three(3, 1, QImage::Format_RGB32);
    for (int x = 0; x < 3; ++x)
        three.setPixel(x, 0, row[x]);
    QImage two(2, 1, QImage::Format_RGB32);
    // Each destination pixel covers 1.5 source pixels. The centres lie at 0.5 * 1.5 = 0.75 and 1.5
    // * 1.5 = 2.25, so pixels 0 and 2 are taken and the middle one is dropped.
    StretchCopy(two, two.rect(), three, three.rect(), cmSrcCopy);
    QCOMPARE(two.pixel(0, 0), row[0]);
    QCOMPARE(two.pixel(1, 0), row[2]);
}

void TestRasterOp::clipsAndIgnoresEmptySources() {
    QImage dst(4, 4, QImage::Format_RGB32);
    dst.fill(qRgb(1, 2, 3));
    QImage src(4, 4, QImage::Format_RGB32);
    src.fill(qRgb(200, 100, 50));

    // A null image has nothing to copy and must leave the destination as it is, even with a source
    // rectangle that is not empty.
    StretchCopy(dst, dst.rect(), QImage(), QRect(0, 0, 4, 4), cmSrcCopy);
    QCOMPARE(dst.pixel(0, 0), qRgb(1, 2, 3));

    // Half the destination lies outside: only the inside is written.
    StretchCopy(dst, QRect(2, 2, 4, 4), src, src.rect(), cmSrcCopy);
    QCOMPARE(dst.pixel(1, 1), qRgb(1, 2, 3));
    QCOMPARE(dst.pixel(3, 3), qRgb(200, 100, 50));

    // A source rectangle larger than its image copies what exists.
    dst.fill(qRgb(1, 2, 3));
    StretchCopy(dst, QRect(0, 0, 4, 4), src, QRect(0, 0, 8, 8), cmSrcCopy);
    // The scale follows the rectangle asked for, 8 to 4, not the part that exists. Destination
    // pixel 1 has its centre at source 3, still inside; pixel 3 would need source 7 and stays
    // untouched.
    QCOMPARE(dst.pixel(1, 1), qRgb(200, 100, 50));
    QCOMPARE(dst.pixel(3, 3), qRgb(1, 2, 3));
}

void TestRasterOp::indexedSourceReadsThroughColourTable_data() {
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QRect>("dstRect");
    QTest::addColumn<QRect>("srcRect");
    // Both rectangles are 5 by 3, so the rows that use them copy without scaling.
    const QRect same(1, 2, 5, 3);
    const QRect part(0, 0, 5, 3);
    QTest::newRow("copy") << uint(cmSrcCopy) << same << part;
    QTest::newRow("inverted copy") << uint(cmNotSrcCopy) << same << part;
    QTest::newRow("and") << uint(cmSrcAnd) << same << part;
    QTest::newRow("or") << uint(cmSrcPaint) << same << part;
    QTest::newRow("inverted copy stretched")
        << uint(cmNotSrcCopy) << QRect(0, 0, 9, 7) << QRect(0, 0, 6, 4);
    QTest::newRow("and shrunk") << uint(cmSrcAnd) << QRect(1, 1, 3, 2) << QRect(0, 0, 6, 4);
    // Of source columns 2 to 7 and rows 1 to 4, only columns 2 to 5 and rows 1 to 3 exist.
    QTest::newRow("source partly outside")
        << uint(cmSrcCopy) << QRect(0, 0, 6, 4) << QRect(2, 1, 6, 4);
}

// An indexed picture must draw exactly as the same colours in 32-bit pixels
// do, with an index past the table reading as black and rows wider than four
// pixels.
void TestRasterOp::indexedSourceReadsThroughColourTable() {
    QFETCH(uint, mode);
    QFETCH(QRect, dstRect);
    QFETCH(QRect, srcRect);
    const QList<QRgb> table = {qRgb(0x12, 0xF0, 0x5A), qRgb(0x30, 0x0F, 0xC3), qRgb(255, 255, 255)};
    QImage indexed(6, 4, QImage::Format_Indexed8);
    indexed.setColorTable(table);
    QImage colours(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const int index = (x + 2 * y) % 4; // 3 is past the table
            // Written straight into the row, because setPixel refuses an index that the colour
            // table lacks.
            indexed.scanLine(y)[x] = uchar(index);
            colours.setPixel(x, y, index < table.size() ? table[index] : qRgb(0, 0, 0));
        }
    // Each pixel gets a colour of its own, so a destination pixel read or left over at the wrong
    // place shows up.
    QImage background(9, 7, QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            background.setPixel(x, y, qRgb(x * 29, y * 37, (x * y) & 0xFF));

    QImage fromIndexed = background;
    StretchCopy(fromIndexed, dstRect, indexed, srcRect, TCopyMode(mode));
    QImage fromConverted = background;
    StretchCopy(fromConverted, dstRect, colours, srcRect, TCopyMode(mode));
    QCOMPARE(fromIndexed, fromConverted);
    // Two calls that drew nothing would match as well. Comparing RGB32 images also ignores the
    // alpha byte, so that is checked separately.
    QVERIFY(fromIndexed != background);
    QVERIFY(alphaAllOpaque(fromIndexed));
}

TESSARO_TEST_MAIN(TestRasterOp)
#include "tst_rasterop.moc"
