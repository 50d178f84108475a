#include "programstart.h"
#include "readablestyle.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QTest>

#include <vector>

// The application wraps the style the desktop or the command line chose in
// its own (whole captions, readable edges), and that style must draw through
// the wrapper, or the captions and edges go around it. Run once as the
// desktop has it and once with "-style windows".
namespace {

// The style a plain Qt application of the same arguments gets.
QString QtsOwnChoice;

} // namespace

class TestDesktopStyle : public QObject {
    Q_OBJECT
private slots:
    void wrapsTheChosenStyle() {
        auto* wrapper = qobject_cast<TReadableStyle*>(QApplication::style());
        QVERIFY2(wrapper, "the application's style is not our wrapper");
        QStyle* base = wrapper->baseStyle();
        QVERIFY2(!qobject_cast<QProxyStyle*>(base), "the wrapper wraps another proxy");
        QCOMPARE(base->name(), QtsOwnChoice);
        // What the style draws of itself (a button's label, say) passes
        // through the wrapper.
        QCOMPARE(base->proxy(), QApplication::style());
    }
};

int main(int argc, char** argv) {
    {
        // Qt takes the arguments it knows out of the list it is given.
        std::vector<char*> arguments(argv, argv + argc);
        arguments.push_back(nullptr);
        int count = argc;
        QApplication plain(count, arguments.data());
        QtsOwnChoice = QApplication::style()->name();
    }
    TProgramStart program(argc, argv);
    TestDesktopStyle test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int result = QTest::qExec(&test, argc, argv);
    program.setResult(result);
    return result;
}

#include "tst_desktopstyle.moc"
