/*
 * Checks the main window as built, shown and closed: its stored layout, focus order, font,
 * pictures, seeding, settings dialog and program exit. init() builds the program's windows without
 * showing them, and each test shows the main window itself if it needs to, waiting for exposure
 * or, where keyboard focus matters, for activation. Tests of the modal dialog and of the event
 * loop queue their actions on a timer first, because the call that follows blocks until those
 * actions end it. cleanup() destroys the windows and removes any injected seed source.
 */
#include "testmain.h"

#include "bitmapresource.h"
#include "cardnames.h"
#include "groupbox.h"
#include "nextcard.h"
#include "panel.h"
#include "playingcard.h"
#include "programwindows.h"
#include "random.h"
#include "updown.h"
#include "windowfont.h"
#include "winsettings.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// findChild() searches descendants only, so the window's own name is handled apart. That lets the
// layout table name MainWin as a parent. An unknown name gives null, which the caller has to
// check.
QWidget* control(TMainWin& window, const QString& name) {
    return name == window.objectName() ? &window : window.findChild<QWidget*>(name);
}

// The controls in the order the Tab key visits them, starting from the
// first one that takes focus.
QStringList tabSequence(TMainWin& window) {
    QStringList names;
    // The window must be active before this runs; otherwise there may be no focus widget and the
    // loop would dereference null.
    window.pcTraining->setFocus(Qt::TabFocusReason);
    // Ends at the first name seen before, normally when Tab has wrapped round to pcTraining, so
    // each name is listed once and its index is its place in the sequence. The limit of 40 ends
    // the walk even if no name repeats.
    for (int i = 0; i < 40 && !names.contains(QApplication::focusWidget()->objectName()); ++i) {
        names << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return names;
}

} // namespace

class TestMainWin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutFollowsTheTable_data();
    void layoutFollowsTheTable();
    void arrowKeysMoveBetweenTheRadioButtons();
    void returnPressesTheFocusedButton();
    void controlsAreCreatedInStoredOrder();
    void cardsShowTheirStoredPictures_data();
    void cardsShowTheirStoredPictures();
    void windowIsFixedWithSystemMenuAndMinimise();
    void windowIsCentredWhenShown();
    void fontIsMicrosoftSansSerifAt11Pixels();
    void everyCaptionFitsItsControl();
    void suitPicturesLetTheGroupBoxShowAround();
    void programIconShowsTheFourSuits();
    void creationSeedsTheGeneratorOnce();
    void startTakesTheCountOver();
    void settingsOpensTheDialogModally();
    void dialogTakesTheFocusBackFromTheMainWindow();
    void closingTheWindowEndsTheProgram_data();
    void closingTheWindowEndsTheProgram();

private:
    // Owns the windows for one test or data row; m_window points into it and must not be deleted.
    std::unique_ptr<TProgramWindows> m_windows;
    TMainWin* m_window = nullptr;
};

// The window stays hidden here, so a test can still move it or inspect it before it is first
// shown.
void TestMainWin::init() {
    m_windows = std::make_unique<TProgramWindows>();
    m_window = m_windows->window();
}

void TestMainWin::cleanup() {
    m_window = nullptr;
    m_windows.reset();
    // creationSeedsTheGeneratorOnce() installs a source that refers to one of its local variables.
    // It has to be gone before the next init() builds a window, which would call it.
    Rtl::SetSeedSource(nullptr);
}

// The row tags are object names: the check uses the tag to find the control, so renaming a row
// changes what is tested. Geometry is relative to the parent named in the row.
void TestMainWin::layoutFollowsTheTable_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("checked"); // -1: not a check box or radio button
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("tab"); // place in the Tab sequence, -1: not a tab stop

    // Puts the values in column order. The role travels as an int and is cast back in the check,
    // and captions come as QString so that umlauts survive.
    const auto row = [](const char* name, const char* className, const char* parent, QRect geometry,
                        const QString& caption, const QString& accessibleName,
                        QAccessible::Role role, int checked, bool visible, int tab) {
        QTest::newRow(name) << QString::fromLatin1(className) << QString::fromLatin1(parent)
                            << geometry << caption << accessibleName << int(role) << checked
                            << visible << tab;
    };
    const QString none;
    using A = QAccessible;
    row("GroupBox1", "TGroupBox", "MainWin", {0, 0, 265, 169}, u"Übungsfeld"_s, u"Übungsfeld"_s,
        A::Grouping, -1, true, -1);
    // The practice card is named after whatever card the first draw gave.
    row("pcTraining", "TPlayingCard", "GroupBox1", {8, 16, 71, 96}, none, none, A::Graphic, -1,
        true, 0);
    row("Image1", "QLabel", "GroupBox1", {23, 142, 20, 20}, none, u"Herz"_s, A::Graphic, -1, true,
        -1);
    row("Image2", "QLabel", "GroupBox1", {63, 142, 20, 20}, none, u"Karo"_s, A::Graphic, -1, true,
        -1);
    row("Image3", "QLabel", "GroupBox1", {103, 142, 20, 20}, none, u"Pik"_s, A::Graphic, -1, true,
        -1);
    row("Image4", "QLabel", "GroupBox1", {143, 142, 20, 20}, none, u"Kreuz"_s, A::Graphic, -1, true,
        -1);
    // An empty panel is named after its group box, as Qt names unlabelled
    // controls; with a caption it is read as the caption.
    // The two fields, empty at first, are told apart by their names.
    row("pBedeutung", "TPanel", "GroupBox1", {88, 16, 169, 44}, none, u"Bild"_s, A::Pane, -1, true,
        1);
    row("pGrund", "TPanel", "GroupBox1", {88, 67, 169, 44}, none, u"Grund"_s, A::Pane, -1, true, 2);
    row("chbLoesung", "QCheckBox", "GroupBox1", {8, 120, 97, 17}, u"Lösung zeigen"_s,
        u"Lösung zeigen"_s, A::CheckBox, 0, true, 3);
    row("rbZufall", "QRadioButton", "GroupBox1", {128, 120, 57, 17}, u"Zufall"_s, u"Zufall"_s,
        A::RadioButton, 1, true, 4);
    // Tab visits the checked radio button; the arrow keys move between them.
    row("rbSortiert", "QRadioButton", "GroupBox1", {192, 120, 65, 17}, u"Sortiert"_s, u"Sortiert"_s,
        A::RadioButton, 0, true, -1);
    row("chbHerz", "QCheckBox", "GroupBox1", {8, 144, 17, 17}, none, u"Herz"_s, A::CheckBox, 1,
        true, 5);
    row("chbKaro", "QCheckBox", "GroupBox1", {48, 144, 17, 17}, none, u"Karo"_s, A::CheckBox, 1,
        true, 6);
    row("chbPik", "QCheckBox", "GroupBox1", {88, 144, 17, 17}, none, u"Pik"_s, A::CheckBox, 1, true,
        7);
    row("chbKreuz", "QCheckBox", "GroupBox1", {128, 144, 17, 17}, none, u"Kreuz"_s, A::CheckBox, 1,
        true, 8);
    row("Button1", "QPushButton", "MainWin", {92, 264, 81, 25}, u"Schliessen"_s, u"Schliessen"_s,
        A::PushButton, -1, true, 9);
    row("GroupBox2", "TGroupBox", "MainWin", {272, 0, 161, 273}, u"Meisterschaftsfeld"_s,
        u"Meisterschaftsfeld"_s, A::Grouping, -1, true, -1);
    row("pCardNr", "TPanel", "GroupBox2", {8, 16, 71, 25}, u"Karte #1"_s, u"Karte #1"_s,
        A::StaticText, -1, true, -1);
    row("pcMeister1", "TPlayingCard", "GroupBox2", {8, 42, 71, 96}, none, u"Kreuz As"_s, A::Graphic,
        -1, true, -1);
    // Hidden at the start, yet it already has a face and therefore an accessible name.
    row("pcMeister2", "TPlayingCard", "GroupBox2", {80, 42, 71, 96}, none, u"Kreuz As"_s,
        A::Graphic, -1, false, -1);
    row("bSettings", "QPushButton", "GroupBox2", {8, 144, 71, 25}, u"Einstellungen"_s,
        u"Einstellungen"_s, A::PushButton, -1, true, 10);
    row("bStart", "QPushButton", "GroupBox2", {80, 144, 71, 25}, u"Start"_s, u"Start"_s,
        A::PushButton, -1, true, 11);
    row("GroupBox3", "TGroupBox", "MainWin", {440, 0, 97, 273}, u"Zeittabelle"_s, u"Zeittabelle"_s,
        A::Grouping, -1, true, -1);
}

void TestMainWin::layoutFollowsTheTable() {
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, accessibleName);
    QFETCH(int, role);
    QFETCH(int, checked);
    QFETCH(bool, visible);
    QFETCH(int, tab);
    TMainWin& window = *m_window;
    window.show();
    // Active, not merely exposed: the Tab walk at the end needs real keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* widget = control(window, name);
    QVERIFY2(widget, "no such control");
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget(), control(window, parent));
    QCOMPARE(widget->geometry(), geometry);
    // Asks whether the control would show along with the window, so it reflects the hidden state
    // of the control and its parents up to the window, not the window's own.
    QCOMPARE(widget->isVisibleTo(&window), visible);

    // Stays null for cards and labels, which have no caption to read. Such rows hold a null
    // string, and Qt treats null and empty strings as equal.
    QString shown;
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        shown = box->title();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        shown = button->text();
    else if (auto* panel = qobject_cast<TPanel*>(widget))
        shown = panel->Caption();
    QCOMPARE(shown, caption);

    auto* button = qobject_cast<QAbstractButton*>(widget);
    // Push buttons are abstract buttons too but not checkable, so they give -1 just like controls
    // that are no buttons at all.
    QCOMPARE(button && button->isCheckable() ? int(button->isChecked()) : -1, checked);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // An empty expected name on a card means that its face was drawn at random, so the expectation
    // is taken from the face now showing. The two Meister cards have fixed names in the table and
    // skip this.
    if (auto* card = qobject_cast<TPlayingCard*>(widget); card && accessibleName.isEmpty())
        accessibleName = Cards::FaceName(card->FaceIndex());
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    QCOMPARE(accessible->role(), QAccessible::Role(role));

    // indexOf() returns -1 for a control that Tab never reached, which is the table's own mark for
    // no tab stop. This comes last because the walk moves the focus.
    QCOMPARE(tabSequence(window).indexOf(name), tab);
}

void TestMainWin::arrowKeysMoveBetweenTheRadioButtons() {
    TMainWin& window = *m_window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Zufall is the button checked at the start. From it each arrow key must move focus and check
    // mark together, with no separate press.
    window.rbZufall->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.rbZufall, Qt::Key_Right);
    QVERIFY(window.rbSortiert->hasFocus());
    QVERIFY(window.rbSortiert->isChecked());
    QVERIFY(!window.rbZufall->isChecked());
    QTest::keyClick(window.rbSortiert, Qt::Key_Left);
    QVERIFY(window.rbZufall->isChecked());
    // Up and Down too, as in any radio group, though the two sit side by side.
    QTest::keyClick(window.rbZufall, Qt::Key_Down);
    QVERIFY(window.rbSortiert->hasFocus());
    QVERIFY(window.rbSortiert->isChecked());
    QTest::keyClick(window.rbSortiert, Qt::Key_Up);
    QVERIFY(window.rbZufall->hasFocus());
    QVERIFY(window.rbZufall->isChecked());
}

void TestMainWin::returnPressesTheFocusedButton() {
    TMainWin& window = *m_window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.Button1, Qt::Key_Return);
    // Polls for a while instead of checking once, so the window may also close a little after the
    // key event.
    QTRY_VERIFY(!window.isVisible());
}

void TestMainWin::controlsAreCreatedInStoredOrder() {
    // Only direct children are listed, in the order they were added to the parent; widgets nested
    // inside a control would otherwise mix in.
    const auto childNames = [](QWidget* parent) {
        QStringList names;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            names << child->objectName();
        return names;
    };
    // This is creation order, not Tab order: rbSortiert comes before rbZufall and chbLoesung after
    // both, whereas Tab visits chbLoesung first and then the checked radio button.
    QCOMPARE(childNames(m_window->GroupBox1),
             QStringList({"pcTraining", "Image1", "Image2", "Image3", "Image4", "pBedeutung",
                          "pGrund", "rbSortiert", "rbZufall", "chbLoesung", "chbHerz", "chbKaro",
                          "chbPik", "chbKreuz"}));
    QCOMPARE(childNames(m_window->GroupBox2),
             QStringList({"pcMeister2", "pcMeister1", "pCardNr", "bSettings", "bStart"}));
    // The time table box has no child widgets of its own.
    QCOMPARE(childNames(m_window->GroupBox3), QStringList());
}

void TestMainWin::cardsShowTheirStoredPictures_data() {
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("suit");
    // Value and suit follow from the face: for 27, 26 % 13 + 1 is 1 and 26 / 13 is 2, the ace of
    // Herz. Face 1 gives value 1 and suit 0, the ace of Kreuz.
    QTest::newRow("pcTraining") << 27 << 1 << 2;
    QTest::newRow("pcMeister1") << 1 << 1 << 0;
    QTest::newRow("pcMeister2") << 1 << 1 << 0;
}

void TestMainWin::cardsShowTheirStoredPictures() {
    QFETCH(int, face);
    QFETCH(int, value);
    QFETCH(int, suit);
    // The stored layout alone, before the creation handler draws a card.
    QWidget layout;
    Ui::TMainWin ui;
    // The controls become children of the plain widget and are destroyed with it. No TMainWin is
    // constructed for this layout, so its cards keep the stored faces.
    ui.setupUi(&layout);
    auto* card = layout.findChild<TPlayingCard*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(card);
    QCOMPARE(card->FaceIndex(), face);
    QCOMPARE(card->Value(), value);
    QCOMPARE(card->Suit(), suit);
    QCOMPARE(card->ToolIndex(), 0);
    QCOMPARE(card->BackIndex(), 0);
    QCOMPARE(card->Show(), TPlayingCard::soFace);
    QCOMPARE(card->Selected(), false);
}

void TestMainWin::windowIsFixedWithSystemMenuAndMinimise() {
    TMainWin& window = *m_window;
    QCOMPARE(window.objectName(), QStringLiteral("MainWin"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Gedächtnistraining - Tessaro"));
    QVERIFY(window.isWindow());
    const Qt::WindowFlags flags = window.windowFlags();
    // CustomizeWindowHint switches off Qt's default title bar hints, so that just the ones named
    // take effect and leaving out the maximise button has a meaning.
    QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what fix the window; the flags alone only govern the
    // title bar.
    QCOMPARE(window.minimumSize(), QSize(545, 294));
    QCOMPARE(window.maximumSize(), QSize(545, 294));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(545, 294));
#ifndef Q_OS_WIN
    // Linux desktops may be asked to maximise it whatever its flags say;
    // Windows offers no maximise for a window without the button.
    window.showMaximized();
    // A window manager answers asynchronously, so an unwanted maximise could arrive after the call
    // has returned. The wait gives it time to show.
    QTest::qWait(50);
    QVERIFY(!window.isMaximized());
    QCOMPARE(window.size(), QSize(545, 294));
#endif

    // The background between the areas is the face colour.
    const QImage image = window.grab().toImage();
    // The point (300, 285) is clear of every control: GroupBox2 ends above y 273, and Button1 ends
    // left of x 173.
    QCOMPARE(image.pixel(300, 285), window.palette().color(QPalette::Window).rgb());
}

void TestMainWin::windowIsCentredWhenShown() {
    TMainWin& window = *m_window;
    // Starts from the corner, so a window that merely kept its position would fail.
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->geometry();
    const QRect frame = window.frameGeometry();
    // Centres the frame, title bar included, on the full screen and not on the area left by
    // panels. A 545 x 294 frame on a 1920 x 1080 screen would start at (687, 393), as integer
    // division drops the halves.
    QCOMPARE(frame.topLeft(), screen.topLeft() + QPoint((screen.width() - frame.width()) / 2,
                                                        (screen.height() - frame.height()) / 2));
}

void TestMainWin::fontIsMicrosoftSansSerifAt11Pixels() {
    const QFont font = m_window->font();
    QCOMPARE(font.pixelSize(), 11);
    // The button has to end up with the window's font, and WindowFont() must return the same one.
    QCOMPARE(m_window->bStart->font(), font);
    QCOMPARE(WindowFont(), font);
#ifdef Q_OS_WIN
    // The stand-in where the family is missing (Qt's own font folder under
    // the offscreen platform), not a default.
    const QString expected = QFontDatabase::hasFamily(QStringLiteral("Microsoft Sans Serif"))
                                 ? QStringLiteral("Microsoft Sans Serif")
                                 : QStringLiteral("Liberation Sans");
#else
    // The stand-in, even where the original happens to be installed.
    const QString expected = QStringLiteral("Liberation Sans");
#endif
    QCOMPARE(font.family(), expected);
    // QFont repeats the family that was asked for, even if it is not installed. QFontInfo reports
    // the font really used, so a silent substitution fails here.
    const QFontInfo used(font);
    QCOMPARE(used.family(), expected);
    QCOMPARE(used.pixelSize(), 11);
}

// Each caption's width fits the room the style leaves for text in its control.
void TestMainWin::everyCaptionFitsItsControl() {
    TMainWin& window = *m_window;
    const QFontMetrics metrics(window.font());
    for (auto* button : window.findChildren<QAbstractButton*>()) {
        // The four suit check boxes have no text; their names are spoken but not drawn.
        if (button->text().isEmpty())
            continue;
        // The style works out the text area from the option, so it must carry the button's
        // rectangle and state before the query.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // Indicators take up room, so check boxes and radio buttons have their own contents
        // element. With the push button's, the width beside the indicator would be misjudged.
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(button))
            contents = QStyle::SE_RadioButtonContents;
        const QRect room = button->style()->subElementRect(contents, &option, button);
        QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(),
                 qPrintable(button->objectName()));
        QVERIFY2(metrics.height() <= button->height(), qPrintable(button->objectName()));
    }
    // For GroupBox3, 97 wide, the title's width plus 8 must stay below 95, so it may take 86
    // pixels at most.
    for (auto* box : window.findChildren<QGroupBox*>())
        QVERIFY2(8 + metrics.horizontalAdvance(box->title()) < box->width() - 2,
                 qPrintable(box->objectName()));
    QVERIFY(metrics.horizontalAdvance(window.pCardNr->Caption()) <= window.pCardNr->width() - 2);
}

// Every white pixel of the bitmaps is left undrawn: the group box's colour
// shows around the red and black symbols.
void TestMainWin::suitPicturesLetTheGroupBoxShowAround() {
    TMainWin& window = *m_window;
    // RGB32 makes every pixel opaque, so the values can be compared directly with qRgb() colours.
    const QImage area = window.GroupBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = window.palette().color(QPalette::Window).rgb();
    const struct {
        QLabel* image;
        const char* file;
        QRgb ink;
    } suits[] = {{window.Image1, "heart", qRgb(255, 0, 0)},
                 {window.Image2, "diamond", qRgb(255, 0, 0)},
                 {window.Image3, "spade", qRgb(0, 0, 0)},
                 {window.Image4, "club", qRgb(0, 0, 0)}};
    for (const auto& suit : suits) {
        // Read from the resource anew, so the source pixels do not depend on what the label made
        // of them.
        const QImage bitmap(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(suit.file)));
        QCOMPARE(bitmap.size(), QSize(20, 20));
        QCOMPARE(bitmap.colorCount(), 16);
        QCOMPARE(suit.image->pixmap().size(), QSize(20, 20));
        int inked = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const QRgb source = bitmap.pixel(x, y);
                // The source may hold only ink and white; a third colour would make the choice in
                // the next comparison meaningless.
                QVERIFY(source == suit.ink || source == qRgb(255, 255, 255));
                // The label is a child of the group box, so its geometry is already in the grabbed
                // image's coordinates: pixel (0, 0) of Image2 lies at (63, 142).
                const QRgb shown = area.pixel(suit.image->geometry().topLeft() + QPoint(x, y));
                QCOMPARE(shown, source == suit.ink ? suit.ink : face);
                inked += source == suit.ink;
            }
        // Guards against a blank bitmap, which would pass every comparison above. More than 100 of
        // the 400 pixels must be ink.
        QVERIFY2(inked > 100, suit.file);
    }
}

void TestMainWin::programIconShowsTheFourSuits() {
    // Qt's own reader is the reference for the program's.
    const QImage icon(QStringLiteral(":/icons/mainicon.ico"));
    QCOMPARE(LoadIconA(QStringLiteral("mainicon")), icon.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(icon.hasAlphaChannel());
    // Each quarter holds one symbol of one colour on a transparent ground.
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    // Indexed by row, then column: red and black on top, black and red below. Quarter 3 has row 1
    // and column 1, so it starts at (16, 16) and must be red.
    const QRgb inks[2][2] = {{red, black}, {black, red}};
    for (int q = 0; q < 4; ++q) {
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = icon.pixel((q % 2) * 16 + x, (q / 2) * 16 + y);
                if (qAlpha(pixel) == 0)
                    continue;
                // qRgb() colours are fully opaque, so a half-transparent edge pixel fails as
                // surely as a wrong colour.
                QCOMPARE(pixel, inks[q / 2][q % 2]);
                ++inked;
            }
        // Of the 256 pixels in a quarter, 61 to 199 must be inked, which rules out both an empty
        // and a filled square.
        QVERIFY(inked > 60 && inked < 200);
    }
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QVERIFY(m_window->windowIcon().availableSizes().contains(QSize(32, 32)));
}

void TestMainWin::creationSeedsTheGeneratorOnce() {
    int calls = 0;
    // Installed after init() has built its own windows, so only the window created below is
    // counted.
    Rtl::SetSeedSource([&calls] {
        ++calls;
        return 4711u;
    });
    TMainWin window;
    QCOMPARE(calls, 1);
    QCOMPARE(window.CardCount, 52);
    // The first card came from the injected seed.
    Rtl::SetRandSeed(4711u);
    QCOMPARE(window.pcTraining->FaceIndex(), NextCard(
                                                 27, true, [](int) { return true; }, Rtl::Random));
}

void TestMainWin::startTakesTheCountOver() {
    TMainWin& window = *m_window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int count = WinSettings->udCards->Position();
    // The count must exceed the three entries set below, or the list would have nothing to add.
    QVERIFY(count > 3);
    // Start resizes this list to the count, keeps what is there and fills up with zeros: a count
    // of 52 would give 7, 8, 9 and then 49 zeros.
    window.MasterSequence = {7, 8, 9};
    QTest::mouseClick(window.bStart, Qt::LeftButton);
    QCOMPARE(window.CardCount, count);
    QCOMPARE(window.MasterSequence.size(), count);
    QCOMPARE(window.MasterSequence.mid(0, 4), QList<qint32>({7, 8, 9, 0}));
    QCOMPARE(window.MasterSequence.count(0), count - 3);
}

void TestMainWin::settingsOpensTheDialogModally() {
    TMainWin& window = *m_window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* modal = nullptr;
    // Queued before the click, because the click does not return while the modal dialog is open.
    // The timer fires inside the dialog's event loop, notes which window is modal and closes it.
    QTimer::singleShot(0, [&modal] {
        modal = QApplication::activeModalWidget();
        if (modal)
            modal->close();
    });
    QTest::mouseClick(window.bSettings, Qt::LeftButton);
    // Stays null if no dialog opened, so this fails in that case too.
    QCOMPARE(modal, WinSettings);
    QVERIFY(!WinSettings->isVisible());
}

// As when the desktop activates the blocked main window on a click: the
// keyboard focus comes back to the dialog.
void TestMainWin::dialogTakesTheFocusBackFromTheMainWindow() {
    TMainWin& window = *m_window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Records the windows in the order they gain focus; the order, not just the final state, shows
    // that focus left the dialog and came back.
    QList<QWindow*> focused;
    bool activeAgain = false;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(WinSettings)) {
            // The dialog must be closed on this path too, or the click that opened it would never
            // return.
            WinSettings->close();
            return;
        }
        connect(qApp, &QGuiApplication::focusWindowChanged, WinSettings,
                [&](QWindow* now) { focused << now; });
        window.activateWindow();
        // The dialog's own activation may still be reported first.
        activeAgain = QTest::qWaitFor([&] {
            // Looks for the dialog after the main window's first entry. Dialog, main, dialog
            // passes with main at 1 and the dialog at 2; dialog, main keeps waiting until the time
            // runs out.
            const qsizetype main = focused.indexOf(window.windowHandle());
            return main >= 0 && focused.indexOf(WinSettings->windowHandle(), main) > main &&
                   QApplication::activeWindow() == WinSettings;
        });
        // Sent to whatever holds the focus, not to a named field. The changed number in eCards
        // then shows that the keyboard really reached the dialog again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        WinSettings->close();
    });
    QTest::mouseClick(window.bSettings, Qt::LeftButton);
    // Without this, a desktop that ignored the activation request would look like a failure to
    // return the focus.
    QVERIFY2(focused.contains(window.windowHandle()), "the main window was never activated");
    QVERIFY(activeAgain);
    QCOMPARE(WinSettings->eCards->text(), QStringLiteral("54"));
}

void TestMainWin::closingTheWindowEndsTheProgram_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Schliessen") << true;
    QTest::newRow("close box") << false;
}

void TestMainWin::closingTheWindowEndsTheProgram() {
    QFETCH(bool, byButton);
    TMainWin& window = *m_window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Runs once exec() has started. Closing the window earlier would come before there is a loop
    // to end.
    QTimer::singleShot(0, &window, [&window, byButton] {
        if (byButton)
            QTest::mouseClick(window.Button1, Qt::LeftButton);
        else
            window.close(); // what the close box does
    });
    // A loop that still runs after two seconds reports 99; the guard ends
    // with this row, so no later loop meets it.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(2000);
    // 0 means that closing the window ended the loop by itself; 99 means that the guard had to.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window.isVisible());
}

TESSARO_TEST_MAIN(TestMainWin)
#include "tst_mainwin.moc"
