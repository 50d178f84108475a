#include "ratioreporter.h"

#include "captionstyle.h"
#include "programstart.h"
#include "programwindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

#include <benchmark/benchmark.h>

// One step of the practice drill in the real, shown main window: the click
// handler and every repaint it leads to, beside a repaint of the same card
// alone through the same path. And a button's repaint through the program's
// style, which fits each caption to its room, beside the same repaint
// through the desktop's style it wraps. And a colour scheme switched while
// the window shows, beside a repaint of the whole window.
namespace {

TMainWin* Window = nullptr;
std::unique_ptr<QStyle> BaseStyle;
std::unique_ptr<QStyle> CaptionStyle;

// Paints whatever is marked dirty and hands it to the window system, as the
// event loop would on its next turn.
void paintPending() {
    QCoreApplication::sendPostedEvents(Window, QEvent::UpdateRequest);
}

void BM_CardRepaint(benchmark::State& state) {
    for (auto _ : state) {
        Window->pcTraining->update();
        paintPending();
    }
}

void BM_TrainingClick(benchmark::State& state) {
    for (auto _ : state) {
        Window->pcTrainingClick(nullptr);
        paintPending();
    }
}

void repaintButton(benchmark::State& state, QStyle* style) {
    QPushButton* button = Window->bSettings;
    button->setStyle(style);
    for (auto _ : state) {
        button->update();
        paintPending();
    }
}

void BM_ButtonRepaintBaseStyle(benchmark::State& state) {
    repaintButton(state, BaseStyle.get());
}

void BM_ButtonRepaintCaptionStyle(benchmark::State& state) {
    repaintButton(state, CaptionStyle.get());
}

QPalette LightPalette;
QPalette DarkPalette;

void BM_WindowRepaint(benchmark::State& state) {
    for (auto _ : state) {
        Window->update();
        paintPending();
    }
}

// The scheme switched, light and dark in turn, as a desktop switches it: the
// palette reaches every control, the suit symbols are drawn anew, the window
// repaints.
void BM_SchemeSwitch(benchmark::State& state) {
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        QApplication::setPalette(dark ? DarkPalette : LightPalette);
        // What the change posts (to the windows among others) comes first.
        QCoreApplication::sendPostedEvents();
        paintPending();
    }
    QApplication::setPalette(LightPalette);
}

} // namespace

BENCHMARK(BM_ButtonRepaintBaseStyle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ButtonRepaintCaptionStyle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrainingClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchemeSwitch)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const TProgramStart program(argc, argv);
    const TProgramWindows windows;
    Window = windows.window();
    // The desktop's style, as the program's own wraps it.
    QStyle* desktopStyle = QApplication::style();
    if (auto* wrapper = qobject_cast<QProxyStyle*>(desktopStyle))
        desktopStyle = wrapper->baseStyle();
    const QString styleName = desktopStyle->name();
    BaseStyle.reset(QStyleFactory::create(styleName));
    CaptionStyle = std::make_unique<TCaptionStyle>(QStyleFactory::create(styleName));
    LightPalette = QApplication::palette();
    // Breeze Dark's window, view, button and selection colours.
    DarkPalette = QPalette(QColor(0x292C30), QColor(0x202326));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        DarkPalette.setColor(role, QColor(0xFCFCFC));
    DarkPalette.setColor(QPalette::Base, QColor(0x141618));
    DarkPalette.setColor(QPalette::Highlight, QColor(0x3DAEE9));
    Window->show();
    if (!QTest::qWaitForWindowExposed(Window))
        return 1;
    QCoreApplication::processEvents();

    const int result = RunWithRatios(
        argc, argv,
        {{"pcTrainingClick + its repaint", "BM_TrainingClick", "BM_CardRepaint"},
         {"Einstellungen repainted, fitting captions", "BM_ButtonRepaintCaptionStyle",
          "BM_ButtonRepaintBaseStyle"},
         {"scheme switched, main window repainted", "BM_SchemeSwitch", "BM_WindowRepaint"}});
    Window->bSettings->setStyle(nullptr);
    return result;
}
