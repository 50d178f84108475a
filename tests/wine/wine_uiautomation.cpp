// The real program as a Windows screen reader finds it: through UI
// Automation, the interface Narrator and NVDA read Qt programs by. The test
// walks the whole tree of each window as a client in another process,
// checks the name, control type and value of every control a user works
// with, and then clicks as a user does, to see that the program still
// answers and that the tree follows what the click changed.
#include "programlayout.h"
#include "testmain.h"
#include "winwindows.h"

#include <QList>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <windows.h>

#include <oleauto.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Control types, from UI Automation's published identifiers.
enum TControlType : int {
    Button = 50000,
    CheckBox = 50002,
    Image = 50006,
    RadioButton = 50013,
    Spinner = 50016,
    Text = 50020,
    Group = 50026,
    Window = 50032,
    Pane = 50033,
};

// The client functions of uiautomationcore.dll, which this MinGW's headers
// do not declare: looked up when the test starts.
using HUIANODE = void*;
struct TCondition {
    int type; // 0: every element
};
struct TCacheRequest {
    TCondition* viewCondition;
    int scope; // 1: the element alone
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode; // 1: a full element, not only the cache
};
struct TUia {
    HRESULT(WINAPI* nodeFromHandle)(HWND, HUIANODE*) = nullptr;
    HRESULT(WINAPI* navigate)
    (HUIANODE, int, TCondition*, TCacheRequest*, SAFEARRAY**, BSTR*) = nullptr;
    HRESULT(WINAPI* getPropertyValue)(HUIANODE, int, VARIANT*) = nullptr;
    HRESULT(WINAPI* nodeFromVariant)(VARIANT*, HUIANODE*) = nullptr;
    BOOL(WINAPI* nodeRelease)(HUIANODE) = nullptr;
};
TUia Uia;

template <class F> bool resolve(HMODULE library, const char* name, F& function) {
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

// A property as UI Automation answers it: no value where the element lacks
// it, and not served where the UI Automation at hand does not fetch it at all
// (Wine 10 answers E_NOTIMPL for the Value and Toggle patterns' states).
template <class T> struct TAnswer {
    bool served = true;
    std::optional<T> value;
};

// One element of the tree as a screen reader reads it.
struct TElement {
    int depth = 0;
    int controlType = 0;
    QString name;
    TAnswer<QString> value;
    TAnswer<bool> valueReadOnly;
    TAnswer<int> toggleState;
    QRect bounds;
    QStringList ancestors;
};

QString describe(const TElement& e) {
    QString line = QString(e.depth * 2, QLatin1Char(' ')) + QString::number(e.controlType) +
                   QStringLiteral(" \"") + e.name + QLatin1Char('"');
    if (e.value.value)
        line += QStringLiteral(" value \"") + *e.value.value + QLatin1Char('"');
    if (e.valueReadOnly.value)
        line += *e.valueReadOnly.value ? QStringLiteral(" read-only") : QStringLiteral(" editable");
    if (e.toggleState.value)
        line += QStringLiteral(" toggle ") + QString::number(*e.toggleState.value);
    return line;
}

// The property id of node as a variant of type, or no value.
TAnswer<VARIANT> property(HUIANODE node, int id, VARTYPE type) {
    VARIANT v;
    VariantInit(&v);
    const HRESULT result = Uia.getPropertyValue(node, id, &v);
    if (FAILED(result))
        return {result != E_NOTIMPL, std::nullopt};
    if (V_VT(&v) != type) { // "not supported" comes as an object
        VariantClear(&v);
        return {};
    }
    return {true, v};
}

TAnswer<QString> textProperty(HUIANODE node, int id) {
    auto v = property(node, id, VT_BSTR);
    if (!v.value)
        return {v.served, std::nullopt};
    const BSTR text = V_BSTR(&*v.value);
    const QString read = text ? QString::fromWCharArray(text) : QString();
    VariantClear(&*v.value);
    return {true, read};
}

TAnswer<int> intProperty(HUIANODE node, int id) {
    const auto v = property(node, id, VT_I4);
    return {v.served, v.value ? std::optional<int>(V_I4(&*v.value)) : std::nullopt};
}

TAnswer<bool> boolProperty(HUIANODE node, int id) {
    const auto v = property(node, id, VT_BOOL);
    return {v.served,
            v.value ? std::optional<bool>(V_BOOL(&*v.value) != VARIANT_FALSE) : std::nullopt};
}

QRect boundsOf(HUIANODE node) {
    auto v = property(node, UIA_BoundingRectanglePropertyId, VT_ARRAY | VT_R8).value;
    if (!v)
        return {};
    QRect bounds;
    double* at = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(V_ARRAY(&*v), reinterpret_cast<void**>(&at)))) {
        bounds = QRect(qRound(at[0]), qRound(at[1]), qRound(at[2]), qRound(at[3]));
        SafeArrayUnaccessData(V_ARRAY(&*v));
    }
    VariantClear(&*v);
    return bounds;
}

// The element next to node in direction (3: first child, 1: next sibling),
// as a new node the caller releases; nullptr at the end.
HUIANODE step(HUIANODE node, int direction) {
    TCondition every{0};
    TCacheRequest request{&every, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    const HRESULT result = Uia.navigate(node, direction, &every, &request, &data, &structure);
    SysFreeString(structure);
    if (FAILED(result) || !data)
        return nullptr;
    HUIANODE next = nullptr;
    LONG first[2] = {0, 0};
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(SafeArrayGetElement(data, first, &v)))
        Uia.nodeFromVariant(&v, &next);
    VariantClear(&v);
    SafeArrayDestroy(data);
    return next;
}

void walk(HUIANODE node, int depth, QStringList ancestors, QList<TElement>& out) {
    TElement e;
    e.depth = depth;
    e.controlType = intProperty(node, UIA_ControlTypePropertyId).value.value_or(0);
    e.name = textProperty(node, UIA_NamePropertyId).value.value_or(QString());
    e.value = textProperty(node, UIA_ValueValuePropertyId);
    e.valueReadOnly = boolProperty(node, UIA_ValueIsReadOnlyPropertyId);
    e.toggleState = intProperty(node, UIA_ToggleToggleStatePropertyId);
    e.bounds = boundsOf(node);
    e.ancestors = ancestors;
    out.append(e);
    ancestors.append(e.name);
    for (HUIANODE child = step(node, 3); child;) {
        walk(child, depth + 1, ancestors, out);
        HUIANODE next = step(child, 1);
        Uia.nodeRelease(child);
        child = next;
    }
}

// The tree under window, read in a thread of its own as a screen reader
// reads it from outside: an answer that does not come within the timeout is
// a hang, reported as such instead of hanging the test.
std::optional<QList<TElement>> readTree(HWND window, std::chrono::seconds timeout) {
    auto tree = std::make_shared<QList<TElement>>();
    std::packaged_task<void()> task([window, tree] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        HUIANODE root = nullptr;
        if (SUCCEEDED(Uia.nodeFromHandle(window, &root)) && root) {
            walk(root, 0, {}, *tree);
            Uia.nodeRelease(root);
        }
        CoUninitialize();
    });
    std::future<void> done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(timeout) != std::future_status::ready)
        return std::nullopt;
    return *tree;
}

QString listing(const QList<TElement>& tree) {
    QStringList lines;
    for (const TElement& e : tree)
        lines.append(describe(e));
    return lines.join(QLatin1Char('\n'));
}

// The first element of that control type whose name matches pattern whole
// and that passes test.
const TElement* find(
    const QList<TElement>& tree, int controlType, const QString& pattern,
    const std::function<bool(const TElement&)>& test = [](const TElement&) { return true; }) {
    const QRegularExpression name(QRegularExpression::anchoredPattern(pattern));
    for (const TElement& e : tree)
        if (e.controlType == controlType && name.match(e.name).hasMatch() && test(e))
            return &e;
    return nullptr;
}

constexpr std::chrono::seconds WalkTimeout(60);

} // namespace

class TestWineUiAutomation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void mainWindowTreeIsReadWhole();
    void mainWindowControls_data();
    void mainWindowControls();
    void clickOnTheImageFieldIsAnsweredAndRead();
    void dialogNumberFields_data();
    void dialogNumberFields();
    void schliessenEndsTheProgram();

private:
    void readTreeOf(HWND window, QList<TElement>& tree);

    QProcess m_program;
    HWND m_window = nullptr;
    HWND m_dialog = nullptr;
    QList<TElement> m_tree;
    QList<TElement> m_dialogTree;
};

void TestWineUiAutomation::initTestCase() {
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    QVERIFY2(core, "uiautomationcore.dll is missing");
    QVERIFY(resolve(core, "UiaNodeFromHandle", Uia.nodeFromHandle));
    QVERIFY(resolve(core, "UiaNavigate", Uia.navigate));
    QVERIFY(resolve(core, "UiaGetPropertyValue", Uia.getPropertyValue));
    QVERIFY(resolve(core, "UiaHUiaNodeFromVariant", Uia.nodeFromVariant));
    QVERIFY(resolve(core, "UiaNodeRelease", Uia.nodeRelease));
    launchProgram(m_program);
    QVERIFY2(m_program.waitForStarted(), qPrintable(programFile()));
    m_window = findTopLevel(MainCaption, m_program.processId(), 60000);
    QVERIFY2(m_window, qPrintable(programFile() + QStringLiteral(" showed no main window")));
}

void TestWineUiAutomation::cleanupTestCase() {
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

void TestWineUiAutomation::readTreeOf(HWND window, QList<TElement>& tree) {
    const auto read = readTree(window, WalkTimeout);
    QVERIFY2(read, "UI Automation did not answer within a minute: the walk hangs");
    tree = *read;
    qInfo().noquote() << "\n" << listing(tree);
    QVERIFY2(!tree.isEmpty(), "UI Automation gave no element for the window");
}

void TestWineUiAutomation::mainWindowTreeIsReadWhole() {
    readTreeOf(m_window, m_tree);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_tree.first().controlType, int(Window));
    QCOMPARE(m_tree.first().name, MainCaption);
}

void TestWineUiAutomation::mainWindowControls_data() {
    QTest::addColumn<int>("controlType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("toggleState"); // -1: no toggle

    const QString practice = QStringLiteral("Übungsfeld");
    const QString championship = QStringLiteral("Meisterschaftsfeld");
    QTest::newRow("practice card")
        << int(Image) << QStringLiteral("(Herz|Karo|Pik|Kreuz) (As|[2-9]|10|Bube|Dame|König)")
        << practice << -1;
    QTest::newRow("image field") << int(Pane) << QStringLiteral("Bild") << practice << -1;
    QTest::newRow("reason field") << int(Pane) << QStringLiteral("Grund") << practice << -1;
    for (const char* suit : {"Herz", "Karo", "Pik", "Kreuz"})
        QTest::newRow(suit) << int(CheckBox) << QString::fromUtf8(suit) << practice << 1;
    QTest::newRow("in order") << int(RadioButton) << QStringLiteral("Sortiert") << practice << -1;
    QTest::newRow("at random") << int(RadioButton) << QStringLiteral("Zufall") << practice << -1;
    QTest::newRow("show solution")
        << int(CheckBox) << QStringLiteral("Lösung zeigen") << practice << 0;
    QTest::newRow("card number") << int(Text) << QStringLiteral("Karte #1") << championship << -1;
    QTest::newRow("settings") << int(Button) << QStringLiteral("Einstellungen") << championship
                              << -1;
    QTest::newRow("start") << int(Button) << QStringLiteral("Start") << championship << -1;
    QTest::newRow("close") << int(Button) << QStringLiteral("Schliessen") << MainCaption << -1;
}

void TestWineUiAutomation::mainWindowControls() {
    QFETCH(int, controlType);
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(int, toggleState);
    QVERIFY2(!m_tree.isEmpty(), "the tree was not read");
    const TElement* e = find(m_tree, controlType, name);
    QVERIFY2(e, qPrintable(QStringLiteral("no element %1 \"%2\"").arg(controlType).arg(name)));
    QCOMPARE(e->ancestors.last(), group);
    QVERIFY2(e->bounds.isValid(), "the element has no place on the screen");
    if (toggleState >= 0) {
        if (!e->toggleState.served)
            QSKIP("this UI Automation does not fetch the Toggle pattern's state (E_NOTIMPL)");
        QCOMPARE(e->toggleState.value, std::optional<int>(toggleState));
    }
}

// A click on the image field shows the card's image: the program answers the
// mouse after the walk, and the tree, read again, gives the field's new text.
void TestWineUiAutomation::clickOnTheImageFieldIsAnsweredAndRead() {
    const TElement* field = find(m_tree, Pane, QStringLiteral("Bild"));
    QVERIFY2(field, "the image field was not read");
    clickScreen(field->bounds.center());
    const auto shown = [&] {
        const auto tree = readTree(m_window, WalkTimeout);
        return tree && find(*tree, Pane, QStringLiteral("Bild: .+"));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shown(), "the click on the image field was not answered", 20000);
}

void TestWineUiAutomation::dialogNumberFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("cards") << QStringLiteral("Anzahl Karten") << QStringLiteral("52");
    QTest::newRow("memorising") << QStringLiteral("Memorierzeit in Minuten") << QStringLiteral("5");
    QTest::newRow("recall") << QStringLiteral("Wiedergabezeit in Minuten") << QStringLiteral("10");
}

void TestWineUiAutomation::dialogNumberFields() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    if (!m_dialog) {
        const TElement* settings = find(m_tree, Button, QStringLiteral("Einstellungen"));
        QVERIFY2(settings, "the settings button was not read");
        clickScreen(settings->bounds.center());
        m_dialog = findTopLevel(DialogCaption, m_program.processId(), 10000);
        QVERIFY2(m_dialog, "the settings dialog did not open");
        readTreeOf(m_dialog, m_dialogTree);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_dialogTree.first().name, DialogCaption);
    }
    // The field, not its up-down: the one that can be typed into.
    const TElement* field = find(m_dialogTree, Spinner, name, [](const TElement& e) {
        return e.valueReadOnly.value == std::optional<bool>(false);
    });
    QVERIFY2(field, qPrintable(QStringLiteral("no editable number field \"%1\"").arg(name)));
    if (!field->value.served)
        QSKIP("this UI Automation does not fetch the Value pattern's value (E_NOTIMPL)");
    QCOMPARE(field->value.value, std::optional<QString>(value));
}

void TestWineUiAutomation::schliessenEndsTheProgram() {
    if (m_dialog) {
        const TElement* ok = find(m_dialogTree, Button, QStringLiteral("OK"));
        QVERIFY2(ok, "the dialog's OK button was not read");
        clickScreen(ok->bounds.center());
        QTRY_VERIFY_WITH_TIMEOUT(!IsWindowVisible(m_dialog), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(IsWindowEnabled(m_window), 5000);
    }
    const TElement* close = find(m_tree, Button, QStringLiteral("Schliessen"));
    QVERIFY2(close, "the close button was not read");
    clickScreen(close->bounds.center());
    QVERIFY2(m_program.waitForFinished(10000), "the click on Schliessen was not answered");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

TESSARO_TEST_MAIN(TestWineUiAutomation)
#include "wine_uiautomation.moc"
