/*
 * Measures, from screenshots, how well the main window and the settings dialog stand out in
 * several colour schemes. A scheme becomes a QPalette set on the whole application; the windows
 * are then shown, grabbed as images and measured region by region. The results gather in a
 * TFindings, which decides the test at the end. Two further tests cover switching schemes while
 * the window is open and the recolouring done by SymbolPicture. Each test gets fresh windows, and
 * the palette found at the start is put back afterwards.
 */
#include "testmain.h"

#include "contrast.h"
#include "contrastchecks.h"
#include "programwindows.h"
#include "symbolimage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

// Both windows drawn in the colours of the schemes users choose, measured
// from their pixels as WCAG 2.2 measures contrast: every suit symbol at 3:1
// against the window, every text at 4.5:1, and in the high-contrast schemes
// every control's edge and the keyboard focus at 3:1 too.
namespace {

// An entry of schemes() lists its colours in exactly this order. A colour given as {} is an
// invalid QColor, which paletteOf takes as "not set".
struct TScheme {
    QColor window, text, base, button, highlight, highlightedText;
    // The 3D roles, where the scheme sets them rather than Qt deriving them.
    QColor light, dark;
};

// The colours each desktop hands Qt: Adwaita dark through Qt's GTK theme,
// Plasma's Breeze Dark, qt6ct's high-contrast palette (white 3D roles) and
// Windows' High Contrast White, whose 3D roles are left for Qt to derive.
const std::map<QString, TScheme>& schemes() {
    // Built on the first call and kept, so the returned reference stays valid. The map sorts by
    // name, which also sets the order of the test rows.
    static const std::map<QString, TScheme> all = {
        {u"GNOME dark"_s,
         {QColor(0x323232),
          QColor(0xEEEEEC),
          QColor(0x2D2D2D),
          QColor(0x353535),
          QColor(0x15539E),
          QColor(0xFFFFFF),
          {},
          {}}},
        {u"Breeze Dark"_s,
         {QColor(0x202326),
          QColor(0xFCFCFC),
          QColor(0x141618),
          QColor(0x292C30),
          QColor(0x3DAEE9),
          QColor(0xFCFCFC),
          {},
          {}}},
        {u"high contrast black"_s,
         {Qt::black, Qt::white, Qt::black, Qt::black, QColor(26, 235, 255), Qt::black, Qt::white,
          Qt::white}},
        {u"high contrast white"_s,
         {Qt::white, Qt::black, Qt::white, Qt::white, QColor(55, 0, 110), Qt::white, {}, {}}},
    };
    return all;
}

// The constructor derives a complete palette from the button and window colours, so it has to come
// first and the scheme's own colours are laid over it. setColor without a colour group applies to
// active, inactive and disabled widgets alike.
QPalette paletteOf(const TScheme& s) {
    QPalette palette(s.button, s.window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, s.text);
    palette.setColor(QPalette::Base, s.base);
    palette.setColor(QPalette::Highlight, s.highlight);
    palette.setColor(QPalette::HighlightedText, s.highlightedText);
    // Setting an invalid colour would overwrite the shade that Qt has just derived, hence the
    // test; the same holds for Dark.
    if (s.light.isValid())
        palette.setColor(QPalette::Light, s.light);
    if (s.dark.isValid())
        palette.setColor(QPalette::Dark, s.dark);
    return palette;
}

// Screenshots are taken of the top window, so a rectangle in a widget's own coordinates must be
// moved to the window's before it can be used on the image. Only the corner is mapped, as the size
// stays the same.
QRect rectIn(const QWidget* top, const QWidget* w, const QRect& local) {
    return QRect(w->mapTo(top, local.topLeft()), local.size());
}

QRect rectIn(const QWidget* top, const QWidget* w) {
    return rectIn(top, w, w->rect());
}

// Asks the style where it draws the check mark or radio circle, since that differs between styles.
// The result is in the box's coordinates and still needs rectIn.
QRect indicatorRect(QAbstractButton* box, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(element, &option, box);
}

// Pending palette, focus and repaint events are handled first; otherwise the image could show the
// state before the last change.
QImage shot(QWidget* top) {
    QApplication::processEvents();
    return top->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everythingStandsOut_data();
    void everythingStandsOut();
    void symbolsFollowASchemeSwitchedWhileRunning();
    void lightSchemeKeepsThePicturesColours();

private:
    // Both helpers add to the caller's findings. A failed QVERIFY inside them marks the test as
    // failed but returns from the helper only.
    void measureMainWindow(TFindings& findings, bool highContrast);
    void measureDialog(TFindings& findings, bool highContrast);

    // The palette the application started with. It serves as the "light" scheme and is what
    // cleanup restores.
    QPalette m_light;
    std::unique_ptr<TProgramWindows> m_windows;
};

void TestContrast::initTestCase() {
    m_light = QApplication::palette();
}

// Runs before every data row, so a ticked box or moved focus does not carry over into the next
// scheme.
void TestContrast::init() {
    m_windows = std::make_unique<TProgramWindows>();
}

void TestContrast::cleanup() {
    // The windows go first, so that they do not have to react to the palette being put back.
    m_windows.reset();
    QApplication::setPalette(m_light);
}

void TestContrast::everythingStandsOut_data() {
    QTest::addColumn<QString>("scheme");
    // "light" has no entry in schemes(); the test takes m_light for it, as at() would throw for
    // this name.
    QTest::newRow("light") << u"light"_s;
    for (const auto& [name, scheme] : schemes())
        QTest::newRow(qPrintable(name)) << name;
}

void TestContrast::everythingStandsOut() {
    QFETCH(QString, scheme);
    // init has already built the windows, so they have to pick up this palette as a change, not at
    // construction.
    QApplication::setPalette(scheme == u"light"_s ? m_light : paletteOf(schemes().at(scheme)));
    // Handed on as the last argument of the edge, bevel, frame and focus checks, which are thus
    // demanded in high contrast only. Symbols, texts and spinner arrows pass true and count in
    // every scheme.
    const bool highContrast = Contrast::IsHighContrast(QApplication::palette());
    // Collecting instead of stopping at the first shortfall lets a single run name every control
    // that fails in a scheme.
    TFindings findings;
    measureMainWindow(findings, highContrast);
    measureDialog(findings, highContrast);
    // Printed ahead of the verdict, so the measured values can be had from passing runs as well as
    // failing ones.
    if (qEnvironmentVariableIsSet("TESSARO_CONTRAST_REPORT"))
        qInfo("%s: %s", qPrintable(scheme), qPrintable(findings.report.join(u", "_s)));
    QVERIFY2(findings.failures.isEmpty(), qPrintable(findings.failures.join(u"; "_s)));
}

void TestContrast::measureMainWindow(TFindings& findings, bool highContrast) {
    TMainWin* w = m_windows->window();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    // An inactive window may be drawn in other colours and shows no keyboard focus, so measuring
    // has to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Both fields filled, so their texts are measured too.
    w->chbLoesung->click();
    const QColor window = w->palette().color(QPalette::Window);
    // One picture serves all checks down to the focus loop; nothing may change the window in
    // between.
    const QImage image = shot(w);

    for (QLabel* symbol : {w->Image1, w->Image2, w->Image3, w->Image4})
        findings.check(symbol->objectName(), symbolRatio(image, rectIn(w, symbol), window),
                       Contrast::Graphic, true);

    const int line = w->fontMetrics().height();
    // For the text the panel is shrunk by 2 pixels a side, so that the bevel is not measured as
    // lettering; the bevel check takes the full rectangle.
    for (TPanel* panel : {w->pBedeutung, w->pGrund, w->pCardNr}) {
        findings.check(panel->objectName() + u" text"_s,
                       textRatio(image, rectIn(w, panel, panel->rect().adjusted(2, 2, -2, -2))),
                       Contrast::Text, true);
        findings.check(panel->objectName() + u" bevel"_s,
                       edgeRatio(image, rectIn(w, panel), window, false), Contrast::Graphic,
                       highContrast);
    }
    for (QGroupBox* group : {w->GroupBox1, w->GroupBox2, w->GroupBox3}) {
        // The title strip starts 8 pixels from the left and is as wide as its text, which keeps
        // the frame beside it out of the text measurement.
        const QRect title(8, 0, group->fontMetrics().horizontalAdvance(group->title()), line);
        findings.check(group->objectName() + u" text"_s, textRatio(image, rectIn(w, group, title)),
                       Contrast::Text, true);
        // The frame's upper line runs beside the title, not along the widget's top, so the
        // rectangle starts near half the line height: 7 pixels down for a line of 16.
        const int top = line / 2 - 1;
        findings.check(
            group->objectName() + u" frame"_s,
            edgeRatio(image, rectIn(w, group, group->rect().adjusted(0, top, 0, 0)), window, false),
            Contrast::Graphic, highContrast);
    }
    // The list type is spelled out because check boxes and radio buttons are different classes,
    // from which no common pointer type would be deduced.
    for (QAbstractButton* box :
         std::initializer_list<QAbstractButton*>{w->chbLoesung, w->rbZufall, w->rbSortiert,
                                                 w->chbHerz, w->chbKaro, w->chbPik, w->chbKreuz}) {
        const bool radio = qobject_cast<QRadioButton*>(box);
        const QRect indicator = indicatorRect(box, radio ? QStyle::SE_RadioButtonIndicator
                                                         : QStyle::SE_CheckBoxIndicator);
        findings.check(box->objectName() + u" edge"_s,
                       edgeRatio(image, rectIn(w, box, indicator), window, radio),
                       Contrast::Graphic, highContrast);
        // Boxes without a caption have no lettering to measure. The text area starts clear of the
        // indicator: for one 13 pixels wide at x = 0, right() is 12 and the text area begins at
        // 14.
        if (!box->text().isEmpty())
            findings.check(
                box->objectName() + u" text"_s,
                textRatio(image,
                          rectIn(w, box, box->rect().adjusted(indicator.right() + 2, 0, 0, 0))),
                Contrast::Text, true);
    }
    for (QPushButton* button : {w->Button1, w->bSettings, w->bStart}) {
        findings.check(button->objectName() + u" edge"_s,
                       edgeRatio(image, rectIn(w, button), window, false), Contrast::Graphic,
                       highContrast);
        findings.check(button->objectName() + u" text"_s,
                       textRatio(image, rectIn(w, button, button->rect().adjusted(4, 4, -4, -4))),
                       Contrast::Text, true);
    }

    // The focus, reached by the keyboard, on each kind of control: a Tab
    // shows the window that the keyboard moves the focus.
    QTest::keyClick(w, Qt::Key_Tab);
    QVERIFY(w->testAttribute(Qt::WA_KeyboardFocusChange));
    for (QWidget* control : std::initializer_list<QWidget*>{
             w->pcTraining, w->pBedeutung, w->chbLoesung, w->rbZufall, w->chbPik, w->bSettings}) {
        // Taken anew for each control, because the focus still sits on the previous one. Only the
        // change around the present control is measured, 3 pixels wider on each side for a focus
        // frame drawn outside it.
        const QImage before = shot(w);
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        const QImage after = shot(w);
        findings.check(control->objectName() + u" focus"_s,
                       focusRatio(before, after, rectIn(w, control).adjusted(-3, -3, 3, 3)),
                       Contrast::Graphic, highContrast);
    }
    // Leaves the screen to the dialog, which is measured next and has to become the active window.
    w->hide();
}

// Goes through the settings dialog as the other helper does through the main window, with the same
// insets to keep edges out of the text measurements.
void TestContrast::measureDialog(TFindings& findings, bool highContrast) {
    TWinSettings* d = m_windows->settings();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    const QColor window = d->palette().color(QPalette::Window);
    // Parks the focus on a button before the picture is taken, so the edit fields are measured in
    // their plain state and eCards can gain the focus later. Only Button2 has its edge measured,
    // as Button1 is drawn focused.
    d->Button1->setFocus(Qt::TabFocusReason);
    const QImage image = shot(d);

    for (QLabel* label : {d->Label1, d->Label2, d->Label3, d->Label4, d->Label5})
        findings.check(label->objectName(), textRatio(image, rectIn(d, label)), Contrast::Text,
                       true);
    for (QLineEdit* edit :
         std::initializer_list<QLineEdit*>{d->eCards, d->eMemoTime, d->eReplayTime}) {
        findings.check(edit->objectName() + u" text"_s,
                       textRatio(image, rectIn(d, edit, edit->rect().adjusted(3, 3, -3, -3))),
                       Contrast::Text, true);
        findings.check(edit->objectName() + u" edge"_s,
                       edgeRatio(image, rectIn(d, edit), window, false), Contrast::Graphic,
                       highContrast);
    }
    // The arrows are child tool buttons of each spinner, so they are searched for, and their
    // accessible names tell them apart in the findings.
    for (QWidget* spinner :
         std::initializer_list<QWidget*>{d->udCards, d->udMemoTime, d->udReplayTime})
        for (QToolButton* arrow : spinner->findChildren<QToolButton*>()) {
            const QString name = spinner->objectName() + u" "_s + arrow->accessibleName();
            findings.check(name + u" edge"_s, edgeRatio(image, rectIn(d, arrow), window, false),
                           Contrast::Graphic, highContrast);
            // The arrow is measured like lettering inside its button but held to the 3:1 of a
            // graphic, since it is a symbol and not text.
            findings.check(name + u" arrow"_s,
                           textRatio(image, rectIn(d, arrow, arrow->rect().adjusted(3, 3, -3, -3))),
                           Contrast::Graphic, true);
        }
    for (QPushButton* button : {d->Button1, d->Button2})
        findings.check(button->objectName() + u" text"_s,
                       textRatio(image, rectIn(d, button, button->rect().adjusted(4, 4, -4, -4))),
                       Contrast::Text, true);
    findings.check(u"Button2 edge"_s, edgeRatio(image, rectIn(d, d->Button2), window, false),
                   Contrast::Graphic, highContrast);

    // The pair for the focus check: first with the focus on Button1, then on eCards, so the
    // difference around eCards is its focus mark alone.
    const QImage before = shot(d);
    d->eCards->setFocus(Qt::TabFocusReason);
    const QImage after = shot(d);
    findings.check(u"eCards focus"_s,
                   focusRatio(before, after, rectIn(d, d->eCards).adjusted(-3, -3, 3, 3)),
                   Contrast::Graphic, highContrast);
    d->hide();
}

// A scheme switched while the program runs reaches the symbols at once,
// both ways: no restart, no stale picture.
void TestContrast::symbolsFollowASchemeSwitchedWhileRunning() {
    TMainWin* w = m_windows->window();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Each scheme is followed by the light palette, so the symbols have to change six times in the
    // same open window, into every scheme and back out again.
    for (const QString& scheme :
         {u"Breeze Dark"_s, u"high contrast white"_s, u"high contrast black"_s}) {
        for (const QPalette& palette : {paletteOf(schemes().at(scheme)), m_light}) {
            QApplication::setPalette(palette);
            const QImage image = shot(w);
            const QColor window = palette.color(QPalette::Window);
            for (QLabel* symbol : {w->Image3, w->Image4}) {
                // Measured against the palette just set, so a symbol still coloured for the
                // previous scheme falls short on the new background.
                const double ratio = symbolRatio(image, rectIn(w, symbol), window);
                QVERIFY2(ratio >= Contrast::Graphic,
                         qPrintable(u"%1 at %2:1 after switching to %3"_s.arg(symbol->objectName())
                                        .arg(ratio)
                                        .arg(palette == m_light ? u"light"_s : scheme)));
            }
        }
    }
}

// Where black already stands out, the pictures keep their own colours: a
// red heart stays red and a black spade black, whatever the text colour.
void TestContrast::lightSchemeKeepsThePicturesColours() {
    // A tiny stand-alone picture with one black and one red pixel on white, so each kind of pixel
    // can be followed through SymbolPicture.
    QImage spade(4, 4, QImage::Format_RGB32);
    spade.fill(Qt::white);
    spade.setPixel(1, 1, qRgb(0, 0, 0));
    spade.setPixel(2, 2, qRgb(255, 0, 0));
    // The text colour is deliberately not pure black: if the picture were recoloured here, pixel
    // (1, 1) would come out as 0x232627 instead of 0.
    QPalette grey(QColor(0xEFEFEF), QColor(0xEFEFEF));
    grey.setColor(QPalette::WindowText, QColor(0x232627));
    const QImage light = SymbolPicture(spade, grey);
    QCOMPARE(light.pixel(1, 1), qRgb(0, 0, 0));
    QCOMPARE(light.pixel(2, 2), qRgb(255, 0, 0));
    // White counts as background and turns fully transparent, letting the window colour show
    // through.
    QCOMPARE(qAlpha(light.pixel(0, 3)), 0);

    // On a dark window the black pixel takes the scheme's text colour, 0xFCFCFC, while red keeps
    // its value.
    const QImage dark = SymbolPicture(spade, paletteOf(schemes().at(u"Breeze Dark"_s)));
    QCOMPARE(dark.pixel(1, 1), QColor(0xFCFCFC).rgb());
    QCOMPARE(dark.pixel(2, 2), qRgb(255, 0, 0));
}

TESSARO_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
