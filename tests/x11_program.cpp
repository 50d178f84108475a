#include "pixelchecks.h"
#include "testmain.h"
#include "xtools.h"

#include <QImage>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Which face the practice card at (8, 16) shows in a screenshot, or -1.
int shownFace(const QImage& shot) {
    return ShownFace(shot, QPoint(8, 16));
}

} // namespace

// The real program on a real X server, seen from outside as a user's
// desktop sees it.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void windowShowsAndSchliessenEndsTheProgram();
    void withoutDisplayItSaysSoInOneLine();
};

void TestProgram::windowShowsAndSchliessenEndsTheProgram() {
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(TrainerProgram, {});
    QVERIFY2(program.waitForStarted(), qPrintable(TrainerProgram));
    const auto stop = qScopeGuard([&program] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });

    // Found by its caption among the windows of this very process.
    const WId window = findWindow(MainCaption, program.processId(), 20000);
    QVERIFY2(window != 0, "no window with the caption appeared");

    const QString info = tool(QStringLiteral("xwininfo"), {"-id", QString::number(window)});
    QCOMPARE(number(info, QStringLiteral("Width: (\\d+)")), 545);
    QCOMPARE(number(info, QStringLiteral("Height: (\\d+)")), 294);
    const QString hints =
        tool(QStringLiteral("xprop"), {"-id", QString::number(window), "WM_NORMAL_HINTS"});
    QVERIFY2(hints.contains(u"program specified minimum size: 545 by 294"), qPrintable(hints));
    QVERIFY2(hints.contains(u"program specified maximum size: 545 by 294"), qPrintable(hints));
    const QString icon =
        tool(QStringLiteral("xprop"), {"-id", QString::number(window), "_NET_WM_ICON"});
    QVERIFY2(icon.contains(u"Icon (32 x 32)"), qPrintable(icon.left(200)));

    // The practice card sits at (8, 16) of the client area: its three corner
    // pixels at each corner show the group box, its edges are black.
    const QRect card(8, 16, 71, 96);
    const auto corners = {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight()};
    const auto outline = {QPoint(card.center().x(), card.top()),
                          QPoint(card.center().x(), card.bottom()),
                          QPoint(card.left(), card.center().y()),
                          QPoint(card.right(), card.center().y()), card.topLeft() + QPoint(1, 1)};
    QImage shot;
    QRgb groupBox = 0;
    const auto drawn = [&] {
        shot = grabWindow(window);
        if (shot.size() != QSize(545, 294))
            return false;
        groupBox = shot.pixel(83, 60); // between the card and the panels
        for (const QPoint& p : outline)
            if (shot.pixel(p) != qRgb(0, 0, 0))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn(), 10000);
    QVERIFY(groupBox != qRgb(0, 0, 0) && groupBox != qRgb(255, 255, 255));
    for (const QPoint& p : corners)
        QCOMPARE(shot.pixel(p), groupBox);

    // The first practice card is drawn at start, so it is never the layout's
    // ace of hearts; a click on it draws another.
    const int first = shownFace(shot);
    QVERIFY2(first >= 1 && first <= 52 && first != 27, qPrintable(QString::number(first)));
    clickAt(window, 43, 64);
    int next = first;
    QTRY_VERIFY_WITH_TIMEOUT((next = shownFace(grabWindow(window)), next >= 1 && next != first),
                             10000);
    QVERIFY2(next >= 1 && next <= 52, qPrintable(QString::number(next)));

    clickAt(window, SchliessenX, SchliessenY);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestProgram::withoutDisplayItSaysSoInOneLine() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(TrainerProgram, {});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(error.count(u'\n'), 1);
    QVERIFY2(error.startsWith(u"learn-tessaro: no graphical display found"), qPrintable(error));
}

TESSARO_TEST_MAIN(TestProgram)
#include "x11_program.moc"
