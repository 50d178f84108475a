#include "ratioreporter.h"

#include "programstart.h"
#include "programwindows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <benchmark/benchmark.h>

// One step of the practice drill in the real, shown main window: the click
// handler and every repaint it leads to, beside a repaint of the same card
// alone through the same path.
namespace {

TMainWin* Window = nullptr;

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

} // namespace

BENCHMARK(BM_CardRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrainingClick)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const TProgramStart program(argc, argv);
    const TProgramWindows windows;
    Window = windows.window();
    Window->show();
    if (!QTest::qWaitForWindowExposed(Window))
        return 1;
    QCoreApplication::processEvents();

    return RunWithRatios(argc, argv,
                         {{"pcTrainingClick + its repaint", "BM_TrainingClick", "BM_CardRepaint"}});
}
