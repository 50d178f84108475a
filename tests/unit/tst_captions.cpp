#include "captionstyle.h"
#include "panel.h"
#include "programwindows.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <QtGlobal>
#include <QtMath>

#include <functional>
#include <memory>

namespace {

// A control's caption, read and written whatever kind of control it is.
struct TCaption {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

TCaption captionOf(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return {[=] { return button->text(); }, [=](const QString& t) { button->setText(t); }};
    if (auto* panel = qobject_cast<TPanel*>(control))
        return {[=] { return panel->Caption(); }, [=](const QString& t) { panel->setCaption(t); }};
    if (auto* label = qobject_cast<QLabel*>(control))
        return {[=] { return label->text(); }, [=](const QString& t) { label->setText(t); }};
    if (auto* box = qobject_cast<QGroupBox*>(control))
        return {[=] { return box->title(); }, [=](const QString& t) { box->setTitle(t); }};
    return {};
}

// Where a caption may be drawn, in the control's own logical coordinates:
// inside a push button's or a panel's bevel, beside a check box's or radio
// button's indicator, else the whole control.
QRect contentArea(QWidget* control) {
    if (qobject_cast<TPanel*>(control))
        return control->rect().adjusted(1, 1, -1, -1);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement contents =
            qobject_cast<QPushButton*>(control) ? QStyle::SE_PushButtonContents
            : qobject_cast<QCheckBox*>(control) ? QStyle::SE_CheckBoxContents
                                                : QStyle::SE_RadioButtonContents;
        return button->style()->subElementRect(contents, &option, button);
    }
    return control->rect();
}

// The device pixels in which two grabs of one control differ.
QRect differingPixels(const QImage& a, const QImage& b) {
    QRect ink;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The ink of text drawn whole, with nothing to cut it, in font at the device
// pixel ratio; without a mnemonic's underline, which only adds to a
// caption's ink.
QRect wholeInk(const QString& text, const QFont& font, qreal ratio) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 2 * metrics.height(), 3 * metrics.height());
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    const QImage blank = image;
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(), size), Qt::AlignCenter | Qt::TextHideMnemonic, text);
    }
    return differingPixels(image, blank);
}

// A rectangle's size and its extent, for messages.
QString sizeText(const QRect& r) {
    return QStringLiteral("%1 × %2").arg(r.width()).arg(r.height());
}
QString spanText(const QRect& r) {
    return QStringLiteral("%1..%2 × %3..%4")
        .arg(r.left())
        .arg(r.right())
        .arg(r.top())
        .arg(r.bottom());
}

} // namespace

// Every caption of both windows whole at the display scale this test runs
// at: the ink that a control's caption adds is as large as the caption drawn
// with nothing to cut it, and stays inside the control's content area.
class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void inkStaysInsideTheContentArea_data();
    void inkStaysInsideTheContentArea();
    void aCaptionTooWideIsCondensedNotCut();

private:
    std::unique_ptr<TProgramWindows> m_windows;
};

void TestCaptions::initTestCase() {
    m_windows = std::make_unique<TProgramWindows>();
    m_windows->window()->show();
    m_windows->settings()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_windows->window()));
    QVERIFY(QTest::qWaitForWindowExposed(m_windows->settings()));
    // The scale asked for is the one drawn at: Qt's own, or under Wine the
    // display's (LogPixels, 96 at 100 per cent) that the test command set.
    bool given = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (given)
        QCOMPARE(m_windows->window()->devicePixelRatioF(), scale);
    const double dpi = qEnvironmentVariable("TESSARO_WINE_DPI").toDouble(&given);
    if (given)
        QCOMPARE(m_windows->window()->devicePixelRatioF(), dpi / 96);
}

void TestCaptions::cleanupTestCase() {
    m_windows.reset();
}

void TestCaptions::inkStaysInsideTheContentArea_data() {
    QTest::addColumn<QWidget*>("control");
    for (QWidget* window :
         {static_cast<QWidget*>(m_windows->window()), static_cast<QWidget*>(m_windows->settings())})
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const TCaption caption = captionOf(control);
            if (caption.get && !caption.get().isEmpty())
                QTest::newRow(
                    qPrintable(control->objectName() + QStringLiteral(": ") + caption.get()))
                    << control;
        }
}

void TestCaptions::inkStaysInsideTheContentArea() {
    QFETCH(QWidget*, control);
    const TCaption caption = captionOf(control);
    const QString text = caption.get();
    // The focus frame is drawn around a focused caption, and would count as
    // its ink.
    control->clearFocus();
    const QImage with = control->grab().toImage();
    caption.set(QString());
    const QImage without = control->grab().toImage();
    caption.set(text);

    const qreal ratio = with.devicePixelRatio();
    const QRect ink = differingPixels(with, without);
    QVERIFY(!ink.isEmpty());
    const QRect area = contentArea(control);
    // The device pixels the area covers, in part at its edges where the
    // scale puts them between pixels.
    const QRect deviceArea(
        QPoint(qFloor(area.left() * ratio), qFloor(area.top() * ratio)),
        QPoint(qCeil((area.right() + 1) * ratio) - 1, qCeil((area.bottom() + 1) * ratio) - 1));
    // Whole: as much ink as the caption drawn freely, in the font it is
    // drawn in where it fits its room and condensed to fit where not.
    const QFont font = TCaptionStyle::FittingFont(control->font(), text, area.width(), control);
    const QRect whole = wholeInk(text, font, ratio);
    QVERIFY2(
        ink.width() >= whole.width() - 1 && ink.height() >= whole.height() - 1,
        qPrintable(QStringLiteral("\"%1\" at scale %2 is cut: ink %3, whole %4 (device pixels)")
                       .arg(text, QString::number(ratio), sizeText(ink), sizeText(whole))));
    // Within its margin: inside the control's content area.
    QVERIFY2(
        deviceArea.contains(ink),
        qPrintable(QStringLiteral("\"%1\" at scale %2: ink %3, content area %4 (device pixels)")
                       .arg(text, QString::number(ratio), spanText(ink), spanText(deviceArea))));
}

// The style draws a caption wider than its room in a condensed font, whole,
// rather than cut at the room's edges.
void TestCaptions::aCaptionTooWideIsCondensedNotCut() {
    QWidget* window = m_windows->window();
    const QFont font = window->font();
    const QString text = QStringLiteral("Einstellungen");
    // Measured as drawn, on an image; high enough for the text not to be cut
    // above or below.
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(font, &probe);
    const QRect room(10, 10, metrics.horizontalAdvance(text) * 4 / 5, 2 * metrics.height());
    const auto draw = [&](const std::function<void(QPainter&)>& paint) {
        QImage image(room.size() + QSize(20, 20), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        paint(painter);
        return image;
    };
    const QImage drawn = draw([&](QPainter& painter) {
        window->style()->drawItemText(&painter, room, Qt::AlignCenter, window->palette(), true,
                                      text);
    });
    const QImage whole = draw([&](QPainter& painter) {
        painter.setFont(TCaptionStyle::FittingFont(font, text, room.width(), painter.device()));
        painter.drawText(room, Qt::AlignCenter | Qt::TextDontClip, text);
    });
    QCOMPARE(drawn, whole);
    const QRect ink = differingPixels(drawn, draw([](QPainter&) {}));
    QVERIFY2(room.contains(ink),
             qPrintable(QStringLiteral("ink %1 in a room %2").arg(spanText(ink), spanText(room))));
}

TESSARO_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
