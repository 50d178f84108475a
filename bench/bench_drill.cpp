#include "ratioreporter.h"

#include "application.h"
#include "cardstore.h"
#include "mainwin.h"
#include "winsettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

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
    // The program's own start-up order.
    Cards::LoadCardStore();
    auto application = std::make_unique<TApplication>(argc, argv);
    auto window = std::make_unique<TMainWin>();
    auto settings = std::make_unique<TWinSettings>();
    WinSettings = settings.get();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    QCoreApplication::processEvents();
    Window = window.get();

    const int result = RunWithRatios(
        argc, argv, {{"pcTrainingClick + its repaint", "BM_TrainingClick", "BM_CardRepaint"}});

    Window = nullptr;
    WinSettings = nullptr;
    settings.reset();
    window.reset();
    Cards::FreeCardStore();
    application.reset();
    return result;
}
