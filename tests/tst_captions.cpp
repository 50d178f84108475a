#include "panel.h"
#include "programwindows.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <QtGlobal>

#include <functional>
#include <memory>

namespace {

// A control's caption, read and written whatever kind of control it is,
// and where in the control it is aligned.
struct TCaption {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
    Qt::Alignment alignment;
};

TCaption captionOf(QWidget* control) {
    if (auto* button = qobject_cast<QPushButton*>(control))
        return {[=] { return button->text(); }, [=](const QString& t) { button->setText(t); },
                Qt::AlignCenter};
    // Check boxes and radio buttons: the text follows the indicator.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return {[=] { return button->text(); }, [=](const QString& t) { button->setText(t); },
                Qt::AlignLeft | Qt::AlignVCenter};
    if (auto* panel = qobject_cast<TPanel*>(control))
        return {[=] { return panel->Caption(); }, [=](const QString& t) { panel->setCaption(t); },
                Qt::AlignCenter};
    if (auto* label = qobject_cast<QLabel*>(control))
        return {[=] { return label->text(); }, [=](const QString& t) { label->setText(t); },
                label->alignment()};
    if (auto* box = qobject_cast<QGroupBox*>(control))
        return {[=] { return box->title(); }, [=](const QString& t) { box->setTitle(t); },
                Qt::AlignLeft | Qt::AlignTop};
    return {};
}

// The control's geometry grown by room on the sides away from which its
// caption is aligned, so that the caption keeps its place but is no longer
// cut by the control's own edges.
QRect withRoom(const QRect& geometry, Qt::Alignment alignment, int room) {
    const int left = alignment & Qt::AlignLeft ? 0 : alignment & Qt::AlignRight ? 2 * room : room;
    const int right = 2 * room - left;
    const int top = alignment & Qt::AlignTop ? 0 : alignment & Qt::AlignBottom ? 2 * room : room;
    const int bottom = 2 * room - top;
    return geometry.adjusted(-left, -top, right, bottom);
}

// Where a caption may be drawn, in the control's own logical coordinates:
// inside a button's or a panel's bevel, else the whole control.
QRect contentArea(QWidget* control) {
    if (qobject_cast<TPanel*>(control))
        return control->rect().adjusted(1, 1, -1, -1);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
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

// Room enough for any caption of this size.
constexpr int Room = 40;

} // namespace

// Every caption of both windows whole at the display scale this test runs
// at: the ink that a control's caption adds, drawn with room to spare around
// the control, stays inside the control's content area.
class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void inkStaysInsideTheContentArea_data();
    void inkStaysInsideTheContentArea();

private:
    std::unique_ptr<TProgramWindows> m_windows;
};

void TestCaptions::initTestCase() {
    m_windows = std::make_unique<TProgramWindows>();
    m_windows->window()->show();
    m_windows->settings()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_windows->window()));
    QVERIFY(QTest::qWaitForWindowExposed(m_windows->settings()));
    // The scale asked for is the one drawn at.
    bool given = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (given)
        QCOMPARE(m_windows->window()->devicePixelRatioF(), scale);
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
    const QRect geometry = control->geometry();
    const QRect roomy = withRoom(geometry, caption.alignment, Room);
    control->setGeometry(roomy);
    const QImage with = control->grab().toImage();
    caption.set(QString());
    const QImage without = control->grab().toImage();
    caption.set(text);
    control->setGeometry(geometry);

    const qreal ratio = with.devicePixelRatio();
    const QPoint shift = geometry.topLeft() - roomy.topLeft();
    const QRect ink = differingPixels(with, without)
                          .translated(-qRound(shift.x() * ratio), -qRound(shift.y() * ratio));
    QVERIFY(!ink.isEmpty());
    const QRect area = contentArea(control);
    const QRect deviceArea(
        QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
        QPoint(qRound((area.right() + 1) * ratio) - 1, qRound((area.bottom() + 1) * ratio) - 1));
    QVERIFY2(deviceArea.contains(ink),
             qPrintable(QStringLiteral("\"%1\" at scale %2: ink %3..%4 × %5..%6, content area "
                                       "%7..%8 × %9..%10 (device pixels)")
                            .arg(text)
                            .arg(ratio)
                            .arg(ink.left())
                            .arg(ink.right())
                            .arg(ink.top())
                            .arg(ink.bottom())
                            .arg(deviceArea.left())
                            .arg(deviceArea.right())
                            .arg(deviceArea.top())
                            .arg(deviceArea.bottom())));
}

TESSARO_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
