/*
 * Loads the source icon and a generated PNG of the requested size, then compares them pixel by
 * pixel. The data rows supply just the size; the check confirms both images' dimensions before it
 * maps each large pixel back to the design pixel it repeats.
 */
#include "testmain.h"

#include <QImage>
#include <QObject>

namespace {

const QString Design = QStringLiteral(TESSARO_SOURCE_DIR "/resources/mainicon.ico");

QString themeIcon(int size) {
    return QStringLiteral(TESSARO_BINARY_DIR
                          "/packaging/linux/hicolor/%1x%1/apps/org.tessaro.LearnTessaro.png")
        .arg(size);
}

} // namespace

// The icons the desktop shows in menus and docks are the program's 32 x 32
// icon, at larger sizes with every pixel a sharp square and the background
// still transparent.
class TestDesktopIcons : public QObject {
    Q_OBJECT
private slots:
    void themeIconRepeatsEachDesignPixel_data();
    void themeIconRepeatsEachDesignPixel();
};

void TestDesktopIcons::themeIconRepeatsEachDesignPixel_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("32 x 32, the design itself") << 32;
    QTest::newRow("64 x 64") << 64;
    QTest::newRow("128 x 128") << 128;
    QTest::newRow("256 x 256") << 256;
}

void TestDesktopIcons::themeIconRepeatsEachDesignPixel() {
    QFETCH(int, size);
    // Premultiplied, so every fully transparent pixel compares equal.
    const QImage design = QImage(Design).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(design.size(), QSize(32, 32));
    QCOMPARE(qAlpha(design.pixel(0, 0)), 0);
    const QImage icon =
        QImage(themeIcon(size)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An absent or unreadable file gives a null image, so the path is reported here instead of a
    // bare size mismatch.
    QVERIFY2(!icon.isNull(), qPrintable(themeIcon(size)));
    QCOMPARE(icon.size(), QSize(size, size));

    // Integer division maps a square block to one design pixel: at 128 the factor is 4, so columns
    // 4 to 7 read design column 1. Sizes must be multiples of 32, or the last columns would index
    // past the design.
    const int factor = size / 32;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (icon.pixel(x, y) != design.pixel(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("pixel (%1,%2) is %3, the design's %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(icon.pixel(x, y), 8, 16)
                                     .arg(design.pixel(x / factor, y / factor), 8, 16)));
}

TESSARO_TEST_MAIN(TestDesktopIcons)
#include "tst_desktopicons.moc"
