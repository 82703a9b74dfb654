// The main window as a person uses it, each step to the main window painted
// again: NEXT from the taxes page to the payments page (the data tier moves
// the interview, the new page is read, its fields bound and its texts
// filled in, laid out once and painted; the page was shown before, so the
// browser takes the layout engine's tree it made of it again; both pages
// show Form 1040, whose page the form pane keeps); a click on the Federal
// tab and on the File tab in turn (pages shown before, their trees and the
// forms' pages kept); and Form 1040 opened
// in the form pane from the interview. Each figure is read against the
// anchor of the same run (sorting 100,000 integers), so runs on different
// machines compare; the ratios follow the table, with those of the CPU
// time, which on a busy machine carry less of the other processes' share.
// Run on a release build:
//   scripts/build-release --target mainwindow_bench && build/release/bench/mainwindow_bench

#include <benchmark/benchmark.h>

#include "ProgramSession.h"
#include "SortAnchor.h"

#include <string>

#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/topics/UserEvents.h"
#include "mainwindow/MavletPresentationModel.h"
#include "navigation/MainNavigationViewport.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/WinUser.h"

namespace {

using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

// The running program with a single filer's return of one W-2, its
// interview on the payments page.
struct World {
    World() {
        DataMgmt::TaxReturnHandle federal = store().getTaxReturn(DataMgmt::kFederalReturn);
        const MVImmutableFormIdentifier info(92, false);
        const MVImmutableFormIdentifier w2(52, false);
        federal.setFieldValue(info, MVImmutableIdentifier(1), 1, "Pat", false);
        federal.setFieldValue(info, MVImmutableIdentifier(30), 1, "1", false);
        federal.setFieldValue(w2, MVImmutableIdentifier(10), 1, "60450", false);
        federal.setFieldValue(w2, MVImmutableIdentifier(11), 1, "10000", false);
        show(Payments);
    }
    UIMgmt::MavletPresentationModel* model() { return program.model(); }
    DataMgmt::TaxDataStoreHandle store() { return program.store(); }
    void show(int topic) {
        model()->goToTopicId(Primitives::MVImmutableTopicIdentifier(topic));
        painted();
    }
    // Runs the program until it is idle and the main window painted.
    static void painted() {
        testdriver::runUntilIdle();
        UpdateWindow(AfxGetMainWnd()->m_hWnd);
    }
    static void command(unsigned id) {
        AfxGetMainWnd()->SendMessage(WM_COMMAND, id, 0);
        painted();
    }

    static constexpr int Payments = 170;
    static constexpr int Taxes = 160;
    bench::ProgramSession program{{}, bench::installSampleStartedBefore};
};

World& world() {
    return bench::world<World>();
}

BENCHMARK(Anchor_Sort100kIntegers)->Unit(benchmark::kMillisecond);

// NEXT from the taxes page to the payments page, painted; going back is
// not timed.
void NextToThePaintedPage(benchmark::State& state) {
    World& w = world();
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::TaxDataStoreHandle store = w.store();
    for (auto _ : state) {
        state.PauseTiming();
        w.show(World::Taxes);
        state.ResumeTiming();
        dataTier.changeInterviewState(store, TopicMgmt::kUserEvent_NEXT);
        World::painted();
    }
}
BENCHMARK(NextToThePaintedPage)->Unit(benchmark::kMillisecond);

// A click on the Federal tab and on the File tab, in turn; each switch is
// one iteration.
void TabSwitch(benchmark::State& state) {
    world();
    bool federal = false;
    for (auto _ : state) {
        federal = !federal;
        World::command(federal ? 5502 : 5504);
    }
}
BENCHMARK(TabSwitch)->Unit(benchmark::kMillisecond);

// The tool bar's "Show the form" on the payments page: Form 1040 in the
// form pane, painted. Closing it is not timed.
void OpenForm1040InTheFormPane(benchmark::State& state) {
    World& w = world();
    w.show(World::Payments);
    for (auto _ : state) {
        World::command(6037);
        state.PauseTiming();
        auto* main = dynamic_cast<UIMgmt::MainNavigationViewport*>(w.model()->getNavigationViewport());
        if (main == nullptr || !main->isFormPaneShown()) {
            state.SkipWithError("the form pane did not open");
            break;
        }
        World::command(6034);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenForm1040InTheFormPane)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<World>(argc, argv, {{"", "Anchor_Sort100kIntegers"}});
}
