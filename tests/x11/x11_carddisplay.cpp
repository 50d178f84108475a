#include "testmain.h"

#include "pixelchecks.h"

#include "cardstore.h"
#include "playingcard.h"

#include <QObject>
#include <QPalette>
#include <QScreen>

namespace {

// Where a screenshot of the card differs from its picture with the mask's
// corners in background: the first differing pixel, or empty.
QString firstDifference(const QImage& screen, const QImage& picture, bool selected,
                        QRgb background) {
    if (screen.size() != QSize(71, 96))
        return QStringLiteral("the screenshot is %1 x %2").arg(screen.width()).arg(screen.height());
    const QImage& mask = Cards::GetMask();
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x) {
            const QRgb expected =
                expectedCardPixel(picture, mask, QPoint(x, y), selected, background);
            if (screen.pixel(x, y) != expected)
                return QStringLiteral("pixel (%1,%2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(screen.pixel(x, y), 8, 16)
                    .arg(expected, 8, 16);
        }
    return {};
}

} // namespace

// Cards on a real X server: what reaches the screen is the picture inside
// the card and the window's own colour in the twelve corner pixels.
class TestCardDisplay : public QObject {
    Q_OBJECT
private slots:
    void screenShowsCardsWithTransparentCorners_data();
    void screenShowsCardsWithTransparentCorners();
};

void TestCardDisplay::screenShowsCardsWithTransparentCorners_data() {
    QTest::addColumn<int>("show");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("selected");
    QTest::newRow("queen of diamonds") << 0 << 25 << false;
    QTest::newRow("ace of spades selected") << 0 << 40 << true;
    QTest::newRow("back 5") << 2 << 5 << false;
    QTest::newRow("tool 4 selected") << 1 << 4 << true;
}

void TestCardDisplay::screenShowsCardsWithTransparentCorners() {
    QFETCH(int, show);
    QFETCH(int, index);
    QFETCH(bool, selected);
    const QColor background(200, 40, 160);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(120, 130);
    auto* card = new TPlayingCard(&window);
    card->move(17, 13);
    card->setShow(TShowOption(show));
    card->setFaceIndex(index % 54);
    card->setToolIndex(index % 5);
    card->setBackIndex(index % 11);
    card->setSelected(selected);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage picture = show == 0   ? Cards::GetFace(index)
                           : show == 1 ? Cards::GetTool(index)
                                       : Cards::GetBack(index);
    const QPoint origin = card->mapToGlobal(QPoint(0, 0));
    // The first differing pixel of the screen, or none once the card is drawn.
    QString difference;
    const auto drawn = [&] {
        const QImage screen = window.screen()
                                  ->grabWindow(0, origin.x(), origin.y(), 71, 96)
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        difference = firstDifference(screen, picture, selected, background.rgb());
        return difference.isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(drawn(), qPrintable(difference), 5000);
}

TESSARO_TEST_MAIN(TestCardDisplay)
#include "x11_carddisplay.moc"
