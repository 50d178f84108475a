#include "programstart.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>

// The application wraps the desktop's style in its own (whole captions,
// readable edges). It must wrap the style object the desktop made, not make
// a second one: some desktop styles read the whole colour scheme as they are
// made, which doubled the cost of starting under KDE's.
namespace {

// The style as a platform theme hands it over, made before the application.
QPointer<QStyle> DesktopStyle;

} // namespace

class TestDesktopStyle : public QObject {
    Q_OBJECT
private slots:
    void wrapsTheDesktopsOwnStyle() {
        auto* wrapper = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY2(wrapper, "the application's style is not our wrapper");
        QVERIFY2(DesktopStyle, "the desktop's style was deleted");
        QCOMPARE(wrapper->baseStyle(), DesktopStyle.data());
    }

    void desktopStyleDrawsThroughTheWrapper() {
        // What the style draws of itself (a button's label, say) must pass
        // through the wrapper, or the captions and edges go around it.
        QVERIFY(DesktopStyle);
        QCOMPARE(DesktopStyle->proxy(), QApplication::style());
    }
};

int main(int argc, char** argv) {
    DesktopStyle = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(DesktopStyle);
    TProgramStart program(argc, argv);
    TestDesktopStyle test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int result = QTest::qExec(&test, argc, argv);
    program.setResult(result);
    return result;
}

#include "tst_desktopstyle.moc"
