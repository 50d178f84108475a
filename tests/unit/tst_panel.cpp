/*
 * Checks a TPanel placed in a plain QWidget: how it paints its bevel and caption, what it tells
 * screen readers, and when it emits its click signals. Qt Test runs init and cleanup around every
 * test function and every data row, so each gets a fresh window and panel through m_window and
 * m_panel. The tests that compare pixels grab the panel into an image without showing the window.
 * The mouse, keyboard and repaint tests show it first, because they need an exposed or active
 * window.
 */
#include "testmain.h"

#include "paintcounter.h"
#include "panel.h"
#include "windowfont.h"

#include <QAccessible>
#include <QImage>
#include <QObject>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The box around the panel's pixels that differ from the face colour,
// between the bevel lines: where the caption's ink is. Null when none do.
QRect inkBox(const QImage& image, QRgb face) {
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel, so the first
    // ink pixel needs no special case.
    QRect box;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixel(x, y) != face)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestPanel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bevelFramesTheFaceColour();
    void captionIsCentredOnOneLine_data();
    void captionIsCentredOnOneLine();
    void wideCaptionLosesBothEnds();
    void captionChangeRepaints();
    void assistiveTechnologyReadsTheCaption();
    void mouseClicks_data();
    void mouseClicks();
    void keyboardClicksWhenFocusable_data();
    void keyboardClicksWhenFocusable();

private:
    QWidget* m_window = nullptr;
    // Child of m_window, which deletes it; both pointers are valid only from init to cleanup.
    TPanel* m_panel = nullptr;
};

void TestPanel::init() {
    m_window = new QWidget;
    // In the program a panel draws in its window's font; the default font is
    // whatever fontconfig calls sans-serif on the machine at hand.
    m_window->setFont(WindowFont());
    m_window->resize(240, 90);
    m_panel = new TPanel(m_window);
    m_panel->setGeometry(20, 20, 169, 44);
}

void TestPanel::cleanup() {
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
}

// Light top and left edges, dark bottom and right edges, the dark lines
// taking the top-right and bottom-left corners; the face colour inside.
void TestPanel::bevelFramesTheFaceColour() {
    // The conversion gives pixels an opaque alpha, as QColor::rgb() does, so both can be compared
    // as whole QRgb values. No caption has been set, so the inside must be bare face colour.
    const QImage image = m_panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb light = m_panel->palette().color(QPalette::Light).rgb();
    const QRgb dark = m_panel->palette().color(QPalette::Dark).rgb();
    const QRgb face = m_panel->palette().color(QPalette::Window).rgb();
    // If two of these colours were equal, a missing or swapped edge could go unnoticed.
    QVERIFY(light != dark && light != face && dark != face);
    const int w = image.width();
    const int h = image.height();
    // Stops one short, because the corner at w - 1 belongs to the dark right edge; the left edge
    // likewise leaves the corner at h - 1 to the bottom one.
    for (int x = 0; x < w - 1; ++x)
        QCOMPARE(image.pixel(x, 0), light);
    for (int y = 0; y < h - 1; ++y)
        QCOMPARE(image.pixel(0, y), light);
    for (int y = 0; y < h; ++y)
        QCOMPARE(image.pixel(w - 1, y), dark);
    for (int x = 0; x < w; ++x)
        QCOMPARE(image.pixel(x, h - 1), dark);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            QCOMPARE(image.pixel(x, y), face);
}

void TestPanel::captionIsCentredOnOneLine_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::newRow("image of a card")
        << QStringLiteral("Polizist mit Handschellen") << QSize(169, 44);
    QTest::newRow("card number") << QStringLiteral("Karte #1") << QSize(71, 25);
    QTest::newRow("line break drawn on the same line")
        << QStringLiteral("Pik\nDame") << QSize(169, 44);
}

void TestPanel::captionIsCentredOnOneLine() {
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    m_panel->resize(size);
    m_panel->setCaption(caption);
    const QImage image = m_panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = m_panel->palette().color(QPalette::Window).rgb();
    const QRect ink = inkBox(image, face);
    // The sum left + right is twice the ink's centre, so a limit of 4 on it allows a shift of two
    // pixels. At width 169 a perfect centre gives 168.
    const int left = ink.left(), right = ink.right(), top = ink.top(), bottom = ink.bottom();
    // Ink that starts in column 1 touches the bevel, as a caption that is cut off does; these
    // captions must fit with room to spare.
    QVERIFY(!ink.isNull() && left > 1);
    // Glyphs are not symmetric in their cells, so allow two pixels.
    QVERIFY2(qAbs((left + right) - (size.width() - 1)) <= 4,
             qPrintable(QStringLiteral("ink from x=%1 to %2").arg(left).arg(right)));
    // Ink within one line's height around the middle.
    const int lineHeight = m_panel->fontMetrics().height();
    QVERIFY(bottom - top < lineHeight);
    // The line is centred between the bevel lines. With a height of 44 and a line height of 16,
    // say, it starts at 1 + (44 - 2 - 16) / 2 = 14 and may cover rows 14 to 29.
    const int lineTop = 1 + (size.height() - 2 - lineHeight) / 2;
    QVERIFY(top >= lineTop && bottom < lineTop + lineHeight);
}

// Centred and cut off at both edges, never over the bevel.
void TestPanel::wideCaptionLosesBothEnds() {
    m_panel->resize(71, 25);
    m_panel->setCaption(QString(40, QLatin1Char('W')));
    const QImage image = m_panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = m_panel->palette().color(QPalette::Window).rgb();
    const QRect ink = inkBox(image, face);
    // A panel 71 wide has columns 1 to 69 between its bevel lines, and the caption must fill them
    // to both ends.
    QCOMPARE(ink.left(), 1);
    QCOMPARE(ink.right(), 69);
    // inkBox never looks at the bevel columns, so they are checked here. Row 24 is left out
    // because its left corner is dark.
    for (int y = 0; y < 24; ++y) {
        QCOMPARE(image.pixel(0, y), m_panel->palette().color(QPalette::Light).rgb());
        QCOMPARE(image.pixel(70, y), m_panel->palette().color(QPalette::Dark).rgb());
    }
}

void TestPanel::captionChangeRepaints() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    PaintCounter paints(m_panel);
    m_panel->setCaption(QStringLiteral("Clown"));
    // The repaint may only be scheduled so far; this macro runs the event loop until it arrives or
    // the time is up.
    QTRY_VERIFY(paints.count > 0);
    QCOMPARE(m_panel->Caption(), QStringLiteral("Clown"));
    QCOMPARE(m_panel->text(), QStringLiteral("Clown"));
}

void TestPanel::assistiveTechnologyReadsTheCaption() {
    // The tags and the ampersand must come through literally, taken neither as rich text nor as a
    // mnemonic mark.
    m_panel->setCaption(QStringLiteral("Elefant im <b>Zirkus</b> & Co"));
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(m_panel);
    QVERIFY(panel);
    QCOMPARE(panel->role(), QAccessible::StaticText);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Elefant im <b>Zirkus</b> & Co"));
}

// The click rule of every control that clicks (the panel and the card share
// it), through the window as a real mouse's events come: a double click
// arrives as press, release, double click, release.
void TestPanel::mouseClicks_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("gesture"); // click, double, out (pressed on, released beside)
                                          // or in (pressed beside, released on)
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    QTest::newRow("left click") << int(Qt::LeftButton) << u"click"_s << 1 << 0;
    // The second release adds no click: the whole gesture gives one OnClick and one OnDblClick.
    QTest::newRow("left double click") << int(Qt::LeftButton) << u"double"_s << 1 << 1;
    QTest::newRow("right click") << int(Qt::RightButton) << u"click"_s << 0 << 0;
    QTest::newRow("right double click") << int(Qt::RightButton) << u"double"_s << 0 << 0;
    QTest::newRow("middle click") << int(Qt::MiddleButton) << u"click"_s << 0 << 0;
    QTest::newRow("left released beside") << int(Qt::LeftButton) << u"out"_s << 0 << 0;
    QTest::newRow("left pressed beside") << int(Qt::LeftButton) << u"in"_s << 0 << 0;
}

void TestPanel::mouseClicks() {
    QFETCH(int, button);
    QFETCH(QString, gesture);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QWindow* window = m_window->windowHandle();
    const auto mouseButton = Qt::MouseButton(button);
    // Geometry is relative to the parent, which is the top-level window, so it serves as window
    // coordinates: the centre is (104, 41).
    const QPoint on = m_panel->geometry().center();
    const QPoint beside(5, 5);
    QVERIFY(!m_panel->geometry().contains(beside));
    QSignalSpy clickSpy(m_panel, &TPanel::OnClick);
    QSignalSpy doubleClickSpy(m_panel, &TPanel::OnDblClick);
    if (gesture == u"click") {
        QTest::mouseClick(window, mouseButton, {}, on);
    } else if (gesture == u"double") {
        QTest::mouseDClick(window, mouseButton, {}, on);
    } else {
        QTest::mousePress(window, mouseButton, {}, gesture == u"out" ? on : beside);
        QTest::mouseRelease(window, mouseButton, {}, gesture == u"out" ? beside : on);
    }
    QCOMPARE(clickSpy.count(), clicks);
    QCOMPARE(doubleClickSpy.count(), doubleClicks);
}

void TestPanel::keyboardClicksWhenFocusable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 1;
    QTest::newRow("enter on the keypad") << int(Qt::Key_Enter) << 1;
    QTest::newRow("letter") << int(Qt::Key_A) << 0;
}

void TestPanel::keyboardClicksWhenFocusable() {
    QFETCH(int, key);
    QFETCH(int, clicks);
    QCOMPARE(m_panel->focusPolicy(), Qt::NoFocus);
    m_panel->setFocusPolicy(Qt::TabFocus);
    m_window->show();
    // Active, not merely exposed: hasFocus() is true only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_panel->setFocus(Qt::TabFocusReason);
    QVERIFY(m_panel->hasFocus());
    QSignalSpy spy(m_panel, &TPanel::OnClick);
    QTest::keyClick(m_panel, Qt::Key(key));
    QCOMPARE(spy.count(), clicks);
}

TESSARO_TEST_MAIN(TestPanel)
#include "tst_panel.moc"
