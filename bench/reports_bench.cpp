// The reports of the sample return in the running program: the data tier's
// tax summaries, and each report built by the data tier, compiled into the
// report window's pane and painted. Each figure is read against the anchor
// of the same run (sorting 100,000 integers); the ratios follow the table.
// Run on a release build:
//   scripts/build-release --target reports_bench && build/release/bench/reports_bench

#include <benchmark/benchmark.h>

#include "ProgramSession.h"
#include "SortAnchor.h"

#include <string>

#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/ParagraphReports.h"
#include "mainwindow/MavletPresentationModel.h"
#include "navigation/MainNavigationViewport.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/WinUser.h"
#include "screens/reports/ReportNavViewport.h"
#include "screens/reports/ReportViewport.h"
#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

// The running program with the sample return, interest and dividends added.
struct World {
    World()
        : program({"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06"},
                  bench::installSampleStartedBefore) {
        DataMgmt::TaxReturnHandle federal = store().getTaxReturn(DataMgmt::kFederalReturn);
        federal.setFieldValue(MVImmutableFormIdentifier(7, false), MVImmutableIdentifier(39), 1,
                              std::string("1200"), false);
        federal.setFieldValue(MVImmutableFormIdentifier(7, false), MVImmutableIdentifier(57), 1,
                              std::string("850"), false);
        // The wages came from last year's return, for the last-year reports.
        for (const DataMgmt::TaxFormPtr& copy : federal.getBody()->getCopies(52))
            copy->findField(10)->llyLoaded = true;
        store().recalc(true, false);
    }
    DataMgmt::TaxDataStoreHandle store() { return program.store(); }

    bench::ProgramSession program;
};

// Invalidates a window and every window inside it and paints them now.
void paintAll(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        paintAll(child);
}

World& world() {
    return bench::world<World>();
}

BENCHMARK(Anchor_Sort100kIntegers)->Unit(benchmark::kMillisecond);

// The data tier's summaries of every return of the store.
void TaxSummaryGeneration(benchmark::State& state) {
    DataMgmt::TaxDataStoreHandle store = world().store();
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        ReportMgmt::TaxSummaryReportIter reports =
            DataMgmt::TaxDataMgrHandle::getInstance().getTaxSummaryReports(store);
        paragraphs = reports.getTaxSummaryReport()->getParagraphs().size();
        benchmark::DoNotOptimize(paragraphs);
    }
    state.SetLabel(std::to_string(paragraphs) + " paragraphs");
}
BENCHMARK(TaxSummaryGeneration)->Unit(benchmark::kMillisecond);

// A report of the open report window asked of the data tier again, compiled
// into the pane and painted.
void ReportBuiltAndPainted(benchmark::State& state) {
    World& w = world();
    const int reportId = static_cast<int>(state.range(0));
    w.program.model()->openReport(reportId);
    testdriver::runUntilIdle();
    auto* frame = dynamic_cast<SecondaryFrame*>(
        w.program.application().getWindowRegistry().findWindow(UIBridgeMgmt::ReportWindowId));
    auto* viewport = frame != nullptr && frame->getView() != nullptr
                         ? dynamic_cast<UIMgmt::ReportNavViewport*>(frame->getView()->getViewport())
                         : nullptr;
    if (viewport == nullptr) {
        state.SkipWithError("the report window did not open");
        return;
    }
    HWND window = frame->m_hWnd;
    for (auto _ : state) {
        DataMgmt::TaxDataMgrHandle::getInstance().generateReport(w.store(), reportId);
        testdriver::runUntilIdle();
        paintAll(window);
        benchmark::DoNotOptimize(viewport->getReportPane()->getGlyph().get());
    }
    frame->PostMessage(WM_CLOSE);
    testdriver::runUntilIdle();
    state.SetLabel(viewport != nullptr ? "report " + std::to_string(reportId) : "");
}
BENCHMARK(ReportBuiltAndPainted)
    ->Arg(2)
    ->Arg(5)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Arg(12)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond);

// A chart page of the interview shown by the data tier (page, chart handed
// to the main window's report pane) and the pane painted; then the page
// before it again, so that every round shows the chart page anew.
void ChartPageShownAndPainted(benchmark::State& state) {
    World& w = world();
    const Primitives::MVImmutableTopicIdentifier chartPage(static_cast<int>(state.range(0)));
    const Primitives::MVImmutableTopicIdentifier pageBefore(static_cast<int>(state.range(1)));
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    auto* viewport =
        dynamic_cast<UIMgmt::MainNavigationViewport*>(w.program.model()->getNavigationViewport());
    auto* pane =
        viewport != nullptr ? dynamic_cast<UIMgmt::ReportViewport*>(viewport->getReportViewport()) : nullptr;
    auto* imp = pane != nullptr ? dynamic_cast<ControlMgmtImp::WinViewportImp*>(pane->getImp()) : nullptr;
    if (imp == nullptr || imp->getWindow() == nullptr) {
        state.SkipWithError("the main window has no report pane");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bool before = dataTier.showTopicById(w.store(), pageBefore);
        testdriver::runUntilIdle();
        state.ResumeTiming();
        const bool shown = dataTier.showTopicById(w.store(), chartPage);
        testdriver::runUntilIdle();
        if (!before || !shown || !pane->isVisible()) {
            state.SkipWithError("the chart page was not shown");
            break;
        }
        paintAll(imp->getWindow()->m_hWnd);
        benchmark::DoNotOptimize(pane->getGlyph().get());
    }
    state.SetLabel(pane->getGlyph().isNull() ? "" : "chart shown");
}
// Where the money went (from the federal return's last page), the tax
// projection (from the tax plan).
BENCHMARK(ChartPageShownAndPainted)->Args({184, 183})->Args({461, 460})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<World>(argc, argv, {{"", "Anchor_Sort100kIntegers"}});
}
