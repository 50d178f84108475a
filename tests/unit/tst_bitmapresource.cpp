// The program's own bitmap reader against Qt's: the embedded pictures, the
// other bit depths and row orders a bitmap may have, and files it must turn
// away without reading past their end.

#include "testmain.h"

#include "pixelchecks.h"

#include "bitmapresource.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QResource>
#include <QString>
#include <QTest>
#include <QtEndian>

#include <cstdint>

namespace {

// A name that is not among the resources gives an empty array, which qtReads turns into a null
// image.
QByteArray resourceBytes(const QString& name) {
    const QResource resource(QStringLiteral(":/bitmaps/%1.bmp").arg(name));
    return resource.uncompressedData();
}

QImage qtReads(const QByteArray& file) {
    // One common pixel format, so that pictures of different depths can be compared directly; a
    // file Qt cannot decode stays null, which the callers check for.
    return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

QByteArray qtWrites(const QImage& image) {
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return file;
}

// A small picture with a different colour in every column and row, so that a
// row read upside down or a pixel read from the wrong bits shows.
QImage pattern(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    // Two colours cannot make every pixel unique, so the formula shifts the pattern from row to
    // row: row 0 begins 1 0 1 0 0, row 1 begins 1 0 0 1 0.
    if (format == QImage::Format_Mono) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, (x * 3 + y) % 5 < 2);
        return image;
    }
    // Red equals the index, so all 200 colours differ. At 5 by 9 the largest index is 4 * 7 + 8 *
    // 13 = 132, and no two pixels share one.
    QList<QRgb> colours;
    for (int i = 0; i < 200; ++i)
        colours << qRgb(i, 255 - i, (i * 37) % 256);
    image.setColorTable(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x * 7 + y * 13) % 200);
    return image;
}

// The bit depth is a 16-bit little-endian field at offset 28 of the file.
std::uint16_t bitsOf(const QByteArray& file) {
    return qFromLittleEndian<std::uint16_t>(file.constData() + 28);
}

// The same picture stored top-down: negative height, rows in reading order.
QByteArray topDown(const QByteArray& bottomUp, int rows) {
    QByteArray file = bottomUp;
    const qsizetype pixels = qFromLittleEndian<std::uint32_t>(file.constData() + 10);
    // Holds only if the pixel rows run to the very end of the file. A row of 13 one-bit pixels
    // takes 2 bytes, padded to 4, so 7 rows give 28 / 7 = 4.
    const qsizetype stride = (file.size() - pixels) / rows;
    // Rows are copied from the untouched bottomUp, since swapping within file would overwrite rows
    // still to be read.
    for (int y = 0; y < rows; ++y)
        file.replace(pixels + y * stride, stride,
                     bottomUp.mid(pixels + (rows - 1 - y) * stride, stride));
    qToLittleEndian<std::int32_t>(-rows, file.data() + 22);
    return file;
}

// Works on its own copy, so one good file can serve many rows. It always writes four bytes, even
// where the field at offset is narrower.
QByteArray patched(QByteArray file, int offset, std::uint32_t value) {
    qToLittleEndian<std::uint32_t>(value, file.data() + offset);
    return file;
}

} // namespace

class TestBitmapResource : public QObject {
    Q_OBJECT
private slots:
    void embeddedPicturesReadAsQtReadsThem_data();
    void embeddedPicturesReadAsQtReadsThem();
    void otherDepthsAndRowOrders_data();
    void otherDepthsAndRowOrders();
    void malformedFilesAreNull_data();
    void malformedFilesAreNull();
    void embeddedPicturesAreReadInPlace();
};

void TestBitmapResource::embeddedPicturesReadAsQtReadsThem_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"F0", "F1", "F27", "F52", "F53", "T0", "T4", "B0", "B10", "MASK",
                             "heart", "diamond", "spade", "club"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestBitmapResource::embeddedPicturesReadAsQtReadsThem() {
    QFETCH(QString, name);
    const QImage expected = qtReads(resourceBytes(name));
    QVERIFY(!expected.isNull());

    const TBitmapResource picture = TBitmapResource::Find(name);
    QVERIFY(!picture.IsNull());
    QCOMPARE(picture.Rgb32(), expected);
    // The comparisons above ignore alpha; the colours must be opaque too.
    QVERIFY(alphaAllOpaque(picture.Rgb32()));
    const QImage indexed = picture.Indexed();
    QCOMPARE(indexed.format(), QImage::Format_Indexed8);
    // Decoded again without qtReads, whose conversion to RGB32 drops the colour table.
    QCOMPARE(indexed.colorTable(), QImage::fromData(resourceBytes(name), "BMP").colorTable());
    QCOMPARE(indexed.convertToFormat(QImage::Format_RGB32), expected);
    QCOMPARE(LoadBitmapA(name), indexed);
}

void TestBitmapResource::otherDepthsAndRowOrders_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("bits");
    // Widths 13 and 5 leave unused bits or padding bytes at the end of each row, which a reader
    // with a wrong row length would take for pixels.
    const QByteArray mono = qtWrites(pattern(13, 7, QImage::Format_Mono));
    const QByteArray eight = qtWrites(pattern(5, 9, QImage::Format_Indexed8));
    QTest::newRow("1 bit, 13 wide, bottom-up") << mono << 1;
    QTest::newRow("1 bit, 13 wide, top-down") << topDown(mono, 7) << 1;
    QTest::newRow("8 bits, 5 wide, bottom-up") << eight << 8;
    QTest::newRow("8 bits, 5 wide, top-down") << topDown(eight, 9) << 8;
    // QImage has no 4-bit format to write from, so this case turns an embedded picture of 96 rows
    // around.
    QTest::newRow("4 bits, 71 wide, top-down") << topDown(resourceBytes("F14"), 96) << 4;
}

void TestBitmapResource::otherDepthsAndRowOrders() {
    QFETCH(QByteArray, file);
    QFETCH(int, bits);
    // Makes sure the file really has the depth its row promises; otherwise the case would test
    // another path unnoticed.
    QCOMPARE(bitsOf(file), std::uint16_t(bits));
    const QImage expected = qtReads(file);
    QVERIFY(!expected.isNull());

    const TBitmapResource picture(file);
    QCOMPARE(picture.Rgb32(), expected);
    QVERIFY(alphaAllOpaque(picture.Rgb32()));
    QCOMPARE(picture.Indexed().convertToFormat(QImage::Format_RGB32), expected);
}

void TestBitmapResource::malformedFilesAreNull_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray good = resourceBytes("F1");
    QTest::newRow("empty") << QByteArray();
    // 54 bytes are the 14 of the file header and the 40 of the info header: no palette and no
    // pixels follow.
    QTest::newRow("headers only") << good.left(54);
    QTest::newRow("last row cut short") << good.left(good.size() - 1);
    QTest::newRow("not BM") << QByteArray("XM") + good.mid(2);
    QTest::newRow("compressed") << patched(good, 30, 2);
    // The four bytes written also cover the lower half of the compression field at 30, with zeros,
    // so the depth alone is at fault.
    QTest::newRow("24 bits") << patched(good, 28, 24);
    QTest::newRow("no width") << patched(good, 18, 0);
    // So close to the top of 32 bits that adding 16 wraps round to 0; a 32-bit sum of offset and
    // pixel size could pass as being inside the file.
    QTest::newRow("pixels past the end") << patched(good, 10, 0xfffffff0u);
    // Offset 60 lies behind the headers but within the 64 palette bytes, 54 to 117.
    QTest::newRow("pixels inside the palette") << patched(good, 10, 60);
    QTest::newRow("more colours than 4 bits hold") << patched(good, 46, 17);
    // The largest signed 32-bit number, so adding the 14 bytes of the file header would overflow a
    // signed sum.
    QTest::newRow("header size past the end") << patched(good, 14, 0x7fffffffu);
}

void TestBitmapResource::malformedFilesAreNull() {
    QFETCH(QByteArray, file);
    const TBitmapResource picture(file);
    QVERIFY(picture.IsNull());
    // A picture that failed to read must still answer both conversions, with null images.
    QVERIFY(picture.Indexed().isNull());
    QVERIFY(picture.Rgb32().isNull());
}

// The card store holds all 71 pictures from start to end; kept where the
// resources lie, they cost no memory of their own.
void TestBitmapResource::embeddedPicturesAreReadInPlace() {
    const QResource resource(QStringLiteral(":/bitmaps/F1.bmp"));
    // Needed for the address check below: the data of a compressed resource would have to be
    // unpacked elsewhere before it could be read.
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    const TBitmapResource picture = TBitmapResource::Find(QStringLiteral("F1"));
    QCOMPARE(picture.Identity(), static_cast<const void*>(resource.data()));
    // Finding the same name twice must lead to the same bytes, while another name leads to others.
    QCOMPARE(TBitmapResource::Find(QStringLiteral("F1")).Identity(), picture.Identity());
    QVERIFY(TBitmapResource::Find(QStringLiteral("F2")).Identity() != picture.Identity());
}

TESSARO_TEST_MAIN(TestBitmapResource)
#include "tst_bitmapresource.moc"
