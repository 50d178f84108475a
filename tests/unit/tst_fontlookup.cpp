#include "programstart.h"
#include "programwindows.h"

#include <QObject>
#include <QTest>

#include <dlfcn.h>

// The program's start-up looks up no font beyond what Qt's first text needs.
// fontconfig's calls are counted on their way from Qt: defined in this
// program, whose symbols are exported, they come before the library's own
// in every lookup, and pass each call on. Listing every installed font
// (FcFontList) and sorting them all as fallbacks (FcFontSort) are what grows
// with the fonts a desktop has: Qt lists them at the first text that is
// measured, whoever asks; nothing before the first window may make it do so
// early, and nothing may make it sort.
namespace {

struct TFontconfigCalls {
    int List = 0;
    int Sort = 0;
    int Match = 0;
    int Substitute = 0;
};
TFontconfigCalls Calls;
// What the program's start (TProgramStart) and then making and showing the
// windows called, filled by main() before the checks run.
TFontconfigCalls AtProgramStart, ForTheWindows;

template <class Function> Function nextDefinition(Function, const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// fontconfig's types, opaque here: only passed on.
extern "C" {
struct FcConfig;
struct FcPattern;
struct FcObjectSet;
struct FcFontSet;
struct FcCharSet;

FcFontSet* FcFontList(FcConfig* config, FcPattern* pattern, FcObjectSet* objects) {
    static const auto real = nextDefinition(&FcFontList, "FcFontList");
    ++Calls.List;
    return real(config, pattern, objects);
}

FcFontSet* FcFontSort(FcConfig* config, FcPattern* pattern, int trim, FcCharSet** coverage,
                      int* result) {
    static const auto real = nextDefinition(&FcFontSort, "FcFontSort");
    ++Calls.Sort;
    return real(config, pattern, trim, coverage, result);
}

FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, int* result) {
    static const auto real = nextDefinition(&FcFontMatch, "FcFontMatch");
    ++Calls.Match;
    return real(config, pattern, result);
}

int FcConfigSubstitute(FcConfig* config, FcPattern* pattern, int kind) {
    static const auto real = nextDefinition(&FcConfigSubstitute, "FcConfigSubstitute");
    ++Calls.Substitute;
    return real(config, pattern, kind);
}
}

class TestFontLookup : public QObject {
    Q_OBJECT
private slots:
    void programStartAsksFontconfigNothing();
    void windowsListTheFontsAndSortNone();
};

void TestFontLookup::programStartAsksFontconfigNothing() {
    // Any question to the font database, as whether a family is installed,
    // initialises fontconfig and lists every font there and then.
    QCOMPARE(AtProgramStart.List, 0);
    QCOMPARE(AtProgramStart.Substitute, 0);
    QCOMPARE(AtProgramStart.Match, 0);
    QCOMPARE(AtProgramStart.Sort, 0);
}

void TestFontLookup::windowsListTheFontsAndSortNone() {
    // Qt's own listing for the first caption, which any window with text
    // makes: seen here, so the counting works.
    QVERIFY2(ForTheWindows.List >= 1,
             "no listing at the first caption: counted nothing, or listed earlier");
    // A family found as named needs no fallbacks; one that is missing has
    // Qt sort every font first.
    QCOMPARE(ForTheWindows.Sort, 0);
}

// The program's own start and windows, counted phase by phase, before Qt
// Test runs the checks on what was counted.
int main(int argc, char** argv) {
    TProgramStart program(argc, argv);
    AtProgramStart = Calls;
    {
        const TProgramWindows windows;
        windows.window()->show();
        if (!QTest::qWaitForWindowExposed(windows.window())) {
            qCritical("tst_fontlookup: the main window was never shown");
            return 1;
        }
        QCoreApplication::processEvents();
        ForTheWindows = {Calls.List - AtProgramStart.List, Calls.Sort - AtProgramStart.Sort,
                         Calls.Match - AtProgramStart.Match,
                         Calls.Substitute - AtProgramStart.Substitute};
    }
    TestFontLookup test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int result = QTest::qExec(&test, argc, argv);
    program.setResult(result);
    return result;
}

#include "tst_fontlookup.moc"
