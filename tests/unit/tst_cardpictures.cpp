// Checks the committed card pictures byte for byte: the bitmap format the
// card store expects, the card edge every picture shares, the mask, and
// what a player relies on in the artwork (suit colours, pip counts).

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <utility>

// PICTURES_DIR, the directory of the committed pictures, comes from the build.

namespace {

constexpr int Width = 71;
constexpr int Height = 96;
// 71 pixels of 4 bits take 35.5 bytes, and bitmap rows are padded to a multiple of 4, which gives
// 36.
constexpr int RowBytes = 36;
// 14 bytes of file header, 40 of info header and 16 palette entries of 4 bytes: 14 + 40 + 64 =
// 118. With 36 * 96 = 3456 bytes of pixels the file has 3574.
constexpr int PixelOffset = 118;
constexpr int FileSize = PixelOffset + RowBytes * Height;

// These are palette indices, not colours; they mean what their names say only while the palette is
// the one fileFormat checks.
constexpr int Black = 0;
constexpr int Green = 2;
constexpr int Red = 9;
constexpr int Lime = 10;
constexpr int White = 15;

using TPoint = std::pair<int, int>;

// 54 + 5 + 11 + 1 = 71 names. The data functions for the format and the edge, and the search for
// repeats, draw on this list, so a new picture has to be added here to be covered by them.
QStringList allNames() {
    QStringList names;
    for (int i = 0; i <= 53; ++i)
        names << QStringLiteral("F%1").arg(i);
    for (int i = 0; i <= 4; ++i)
        names << QStringLiteral("T%1").arg(i);
    for (int i = 0; i <= 10; ++i)
        names << QStringLiteral("B%1").arg(i);
    names << QStringLiteral("MASK");
    return names;
}

// A file that cannot be opened gives an empty array. The tests therefore check the size before
// they look at pixels, because the readers below do no range check.
QByteArray readPicture(const QString& name) {
    QFile file(QStringLiteral(PICTURES_DIR "/%1.bmp").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Bitmap fields are little-endian whatever the machine. The caller must make sure that four bytes
// exist from offset on.
std::uint32_t Long(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

std::uint16_t Word(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

// x from the left, y from the top; the rows are stored bottom row first.
int pixelAt(const QByteArray& bytes, int x, int y) {
    // For x = 3, y = 0 this is byte 118 + 95 * 36 + 1 = 3539, in the last stored row.
    const auto byte =
        static_cast<std::uint8_t>(bytes[PixelOffset + (Height - 1 - y) * RowBytes + x / 2]);
    // Two pixels share a byte, the left one in the upper half, so even columns take the high
    // nibble and odd ones the low.
    return x % 2 == 0 ? byte >> 4 : byte & 0x0f;
}

// The one-pixel black edge: the long sides without their ends, and one pixel
// cutting each corner diagonally.
QList<TPoint> edgePixels() {
    // The two horizontal sides give 2 * 67 pixels, the two vertical ones 2 * 92, and the corners
    // 4: 322 together, the number cardEdge expects. No pixel is listed twice.
    QList<TPoint> edge;
    for (int x = 2; x <= Width - 3; ++x)
        edge << TPoint{x, 0} << TPoint{x, Height - 1};
    for (int y = 2; y <= Height - 3; ++y)
        edge << TPoint{0, y} << TPoint{Width - 1, y};
    edge << TPoint{1, 1} << TPoint{Width - 2, 1} << TPoint{1, Height - 2}
         << TPoint{Width - 2, Height - 2};
    return edge;
}

// The three pixels cut off at the upper left, mirrored into the other corners: 12 in all, lying
// outside the black edge line.
QList<TPoint> cornerPixels() {
    QList<TPoint> corners;
    for (const auto& [x, y] : {TPoint{0, 0}, TPoint{1, 0}, TPoint{0, 1}})
        corners << TPoint{x, y} << TPoint{Width - 1 - x, y} << TPoint{x, Height - 1 - y}
                << TPoint{Width - 1 - x, Height - 1 - y};
    return corners;
}

// Both ends of the box are included. Callers compare the whole set, so an expected ink that is
// absent fails just as a stray one does.
QSet<int> inksIn(const QByteArray& bytes, int left, int top, int right, int bottom) {
    QSet<int> inks;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            inks.insert(pixelAt(bytes, x, y));
    return inks;
}

// Separate blots of one ink in a box, pixels touching at corners joined.
int countBlots(const QByteArray& bytes, int ink, int left, int top, int right, int bottom) {
    std::array<bool, Width * Height> seen{};
    int blots = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (seen[y * Width + x] || pixelAt(bytes, x, y) != ink)
                continue;
            ++blots;
            // Pixels whose neighbours are still to be looked at. A list instead of recursion keeps
            // the call depth flat however large the blot is.
            QList<TPoint> open{{x, y}};
            // Marked when put on the list, not when taken off, so a pixel with several neighbours
            // in the blot is listed once.
            seen[y * Width + x] = true;
            while (!open.isEmpty()) {
                const auto [px, py] = open.takeLast();
                for (int ny = py - 1; ny <= py + 1; ++ny) {
                    for (int nx = px - 1; nx <= px + 1; ++nx) {
                        // The box limits come first, since seen and pixelAt must not be asked
                        // about a position off the card. The pixel at the centre of the 3 by 3
                        // block is already marked and drops out here.
                        if (nx < left || nx > right || ny < top || ny > bottom ||
                            seen[ny * Width + nx] || pixelAt(bytes, nx, ny) != ink)
                            continue;
                        seen[ny * Width + nx] = true;
                        open << TPoint{nx, ny};
                    }
                }
            }
        }
    }
    return blots;
}

} // namespace

class TestCardPictures : public QObject {
    Q_OBJECT

private slots:
    void fileFormat_data();
    void fileFormat();
    void cardEdge_data();
    void cardEdge();
    void mask();
    void picturesAllDiffer();
    void cornerIndex_data();
    void cornerIndex();
    void pipCount_data();
    void pipCount();
    void toolColours_data();
    void toolColours();
    void backMargin_data();
    void backMargin();
};

void TestCardPictures::fileFormat_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : allNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestCardPictures::fileFormat() {
    QFETCH(QString, name);
    const QByteArray bytes = readPicture(name);
    // Must come first: the checks below index fixed offsets, and a failed comparison leaves the
    // function before they run.
    QCOMPARE(bytes.size(), FileSize);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(Long(bytes, 2), std::uint32_t(FileSize));
    QCOMPARE(Word(bytes, 6), std::uint16_t(0));
    QCOMPARE(Word(bytes, 8), std::uint16_t(0));
    QCOMPARE(Long(bytes, 10), std::uint32_t(PixelOffset));

    QCOMPARE(Long(bytes, 14), std::uint32_t(40));
    QCOMPARE(Long(bytes, 18), std::uint32_t(Width));
    QCOMPARE(Long(bytes, 22), std::uint32_t(Height)); // positive: bottom-up
    QCOMPARE(Word(bytes, 26), std::uint16_t(1));
    QCOMPARE(Word(bytes, 28), std::uint16_t(4));
    QCOMPARE(Long(bytes, 30), std::uint32_t(0));
    QCOMPARE(Long(bytes, 34), std::uint32_t(RowBytes * Height));
    QCOMPARE(Long(bytes, 38), std::uint32_t(3780));
    QCOMPARE(Long(bytes, 42), std::uint32_t(3780));
    // Zero colours used stands for the full palette of the depth, here 16 entries, which is why
    // the pixels can start at 118.
    QCOMPARE(Long(bytes, 46), std::uint32_t(0));
    QCOMPARE(Long(bytes, 50), std::uint32_t(0));

    // Stored blue, green, red, 0.
    static constexpr std::uint8_t Palette[16][3] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    // The table above is in the order red, green, blue, the file in reverse. Entry 9, {255, 0, 0},
    // starts at 54 + 36 = 90 and is stored as 0, 0, 255, 0.
    for (int i = 0; i < 16; ++i) {
        const int entry = 54 + 4 * i;
        QCOMPARE(static_cast<std::uint8_t>(bytes[entry]), Palette[i][2]);
        QCOMPARE(static_cast<std::uint8_t>(bytes[entry + 1]), Palette[i][1]);
        QCOMPARE(static_cast<std::uint8_t>(bytes[entry + 2]), Palette[i][0]);
        QCOMPARE(static_cast<std::uint8_t>(bytes[entry + 3]), std::uint8_t(0));
    }

    // 71 pixels fill 35.5 bytes: the spare nibble of every row is zero.
    for (int row = 0; row < Height; ++row)
        QCOMPARE(bytes[PixelOffset + row * RowBytes + RowBytes - 1] & 0x0f, 0);
}

// The mask is left out because it has no edge line: it is white there, and black in the corners,
// where the cards are white.
void TestCardPictures::cardEdge_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : allNames())
        if (name != QLatin1String("MASK"))
            QTest::newRow(qPrintable(name)) << name;
}

void TestCardPictures::cardEdge() {
    QFETCH(QString, name);
    const QByteArray bytes = readPicture(name);
    QCOMPARE(bytes.size(), FileSize);

    const QList<TPoint> edge = edgePixels();
    // Guards the helper itself: if its loops came up short, the checks below would pass without
    // looking at the whole edge.
    QCOMPARE(edge.size(), 322);
    for (const auto& [x, y] : edge)
        QVERIFY2(pixelAt(bytes, x, y) == Black,
                 qPrintable(QStringLiteral("edge %1,%2").arg(x).arg(y)));
    for (const auto& [x, y] : cornerPixels())
        QVERIFY2(pixelAt(bytes, x, y) == White,
                 qPrintable(QStringLiteral("corner %1,%2").arg(x).arg(y)));

    // The ring just inside the edge is never black, or the edge would
    // look twice as thick there.
    QList<TPoint> ring;
    // Starts at 2 and ends at Width - 3, because the pixels at 1 and Width - 2 in these rows
    // belong to the edge and are black.
    for (int x = 2; x <= Width - 3; ++x)
        ring << TPoint{x, 1} << TPoint{x, Height - 2};
    for (int y = 2; y <= Height - 3; ++y)
        ring << TPoint{1, y} << TPoint{Width - 2, y};
    for (const auto& [x, y] : ring)
        QVERIFY2(pixelAt(bytes, x, y) != Black,
                 qPrintable(QStringLiteral("inside %1,%2").arg(x).arg(y)));
}

void TestCardPictures::mask() {
    const QByteArray bytes = readPicture(QStringLiteral("MASK"));
    QCOMPARE(bytes.size(), FileSize);
    const QList<TPoint> corners = cornerPixels();
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // Exactly the 12 corner pixels are black; the other 6804 of the 71 * 96 = 6816 must be
            // white.
            const int expected = corners.contains(TPoint{x, y}) ? Black : White;
            QVERIFY2(pixelAt(bytes, x, y) == expected,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

// A picture written twice under two names would leave a card missing.
void TestCardPictures::picturesAllDiffer() {
    QHash<QByteArray, QString> seen;
    for (const QString& name : allNames()) {
        // Only the pixels serve as key. The headers and palette are meant to be alike in all
        // files, and a difference there must not hide a repeated picture.
        const QByteArray pixels = readPicture(name).mid(PixelOffset);
        // Catches a missing file by its own name; otherwise two missing files would be reported as
        // repeats of each other.
        QVERIFY2(pixels.size() == RowBytes * Height, qPrintable(name));
        QVERIFY2(!seen.contains(pixels),
                 qPrintable(QStringLiteral("%1 repeats %2").arg(name, seen.value(pixels))));
        seen.insert(pixels, name);
    }
}

void TestCardPictures::cornerIndex_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ink");
    QTest::addColumn<int>("bottom");
    // Clubs and spades black, diamonds and hearts red, each index over its
    // pip in a box of 9 x 18; the jokers spell their word down 40 rows.
    for (int face = 1; face <= 52; ++face) {
        // Thirteen faces to a suit: 1 to 13 give 0, 14 to 26 give 1, 27 to 39 give 2 and 40 to 52
        // give 3. So F14 is expected in red, and F40, with 39 / 13 = 3, in black.
        const int suit = (face - 1) / 13;
        const QString name = QStringLiteral("F%1").arg(face);
        QTest::newRow(qPrintable(name)) << name << (suit == 1 || suit == 2 ? Red : Black) << 19;
    }
    QTest::newRow("F0 black joker") << QStringLiteral("F0") << Black << 42;
    QTest::newRow("F53 red joker") << QStringLiteral("F53") << Red << 42;
}

void TestCardPictures::cornerIndex() {
    QFETCH(QString, name);
    QFETCH(int, ink);
    QFETCH(int, bottom);
    const QByteArray bytes = readPicture(name);
    QCOMPARE(bytes.size(), FileSize);

    // The box starts at 2, inside the edge and the ring next to it. Both inks must occur, so an
    // empty corner fails too.
    QCOMPARE(inksIn(bytes, 2, 2, 10, bottom), (QSet<int>{White, ink}));
    // The lower right corner holds the same index, turned upside down.
    for (int y = 2; y <= bottom; ++y)
        for (int x = 2; x <= 10; ++x)
            QCOMPARE(pixelAt(bytes, Width - 1 - x, Height - 1 - y), pixelAt(bytes, x, y));
}

void TestCardPictures::pipCount_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ink");
    QTest::addColumn<int>("pips");
    for (int face = 1; face <= 52; ++face) {
        const int suit = (face - 1) / 13;
        // Runs from 1 to 13 within each suit: F14 gives 13 % 13 + 1 = 1, F23 gives 10.
        const int rank = (face - 1) % 13 + 1;
        // Ranks 11 to 13 get no row, as their pictures are not made of countable pips; 40 of the
        // 52 cards remain.
        if (rank > 10)
            continue;
        const QString name = QStringLiteral("F%1").arg(face);
        QTest::newRow(qPrintable(name)) << name << (suit == 1 || suit == 2 ? Red : Black) << rank;
    }
}

// Between the corner indices (columns 12 to 58) a pip card shows nothing but
// its pips, each a separate blot of the suit's ink; an ace has one.
void TestCardPictures::pipCount() {
    QFETCH(QString, name);
    QFETCH(int, ink);
    QFETCH(int, pips);
    const QByteArray bytes = readPicture(name);
    QCOMPARE(bytes.size(), FileSize);

    // Rows 1 to 94 leave out the black edge lines at 0 and 95, which would add a second ink to a
    // red card. This check also ensures that the blots counted next are all the box holds besides
    // white.
    QCOMPARE(inksIn(bytes, 12, 1, Width - 13, Height - 2), (QSet<int>{White, ink}));
    // Pips that touch, even at a corner, would count as one, and a stray speck of the ink as one
    // more, so the number fails either way.
    QCOMPARE(countBlots(bytes, ink, 12, 1, Width - 13, Height - 2), pips);
}

void TestCardPictures::toolColours_data() {
    QTest::addColumn<QString>("name");
    // The exact set of inks inside the card, with white listed only where it belongs: a single
    // white pixel in T1 to T4 fails.
    QTest::addColumn<QSet<int>>("inks");
    QTest::newRow("T0 blank") << QStringLiteral("T0") << QSet<int>{White};
    QTest::newRow("T1 ring") << QStringLiteral("T1") << QSet<int>{Green, Lime};
    QTest::newRow("T2 cross") << QStringLiteral("T2") << QSet<int>{Green, Red};
    QTest::newRow("T3 plain") << QStringLiteral("T3") << QSet<int>{Green};
    QTest::newRow("T4 dotted") << QStringLiteral("T4") << QSet<int>{Green, Black};
}

void TestCardPictures::toolColours() {
    QFETCH(QString, name);
    QFETCH(QSet<int>, inks);
    const QByteArray bytes = readPicture(name);
    QCOMPARE(bytes.size(), FileSize);
    // Columns 2 to 68 and rows 2 to 93 leave out the edge and the ring inside it, for which
    // cardEdge has its own rules.
    QCOMPARE(inksIn(bytes, 2, 2, Width - 3, Height - 3), inks);
}

void TestCardPictures::backMargin_data() {
    QTest::addColumn<QString>("name");
    for (int i = 0; i <= 10; ++i)
        QTest::newRow(qPrintable(QStringLiteral("B%1").arg(i))) << QStringLiteral("B%1").arg(i);
}

// Backs are printed with a white border inside the edge, three pixels wide,
// around a picture of several colours.
void TestCardPictures::backMargin() {
    QFETCH(QString, name);
    const QByteArray bytes = readPicture(name);
    QCOMPARE(bytes.size(), FileSize);

    for (int y = 1; y <= Height - 2; ++y) {
        for (int x = 1; x <= Width - 2; ++x) {
            // With the loop limits this covers columns 1 to 3 and 67 to 69, and rows 1 to 3 and 92
            // to 94.
            const bool margin = x <= 3 || y <= 3 || x >= Width - 4 || y >= Height - 4;
            // The four diagonal corner pixels of the edge lie within the margin's range but are
            // black, so they are skipped.
            const bool edge = (x == 1 || x == Width - 2) && (y == 1 || y == Height - 2);
            if (margin && !edge)
                QVERIFY2(pixelAt(bytes, x, y) == White,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // Columns 4 to 66 and rows 4 to 91, all that the margin encloses; white counts as one of the
    // three inks if it occurs there.
    QVERIFY(inksIn(bytes, 4, 4, Width - 5, Height - 5).size() >= 3);
}

// No application object is created: the tests read files and bytes and need neither windows nor an
// event loop.
QTEST_APPLESS_MAIN(TestCardPictures)

#include "tst_cardpictures.moc"
