// Printing a return whose W-2 box 1 is an itemized list, from the command
// line with -itemized, as a person does: one whole program each time. The
// figure is a list of 100,000 items against the anchor, the same return with
// a list of 10,000: its time and its peak memory. Printing a list takes
// time and memory in proportion to its length, so both ratios stay near 10
// (the memory one below it: a page is laid out at a time). Run on a Release
// build:
//   scripts/build-release --target itemized_print_bench && build/release/bench/itemized_print_bench

#include <benchmark/benchmark.h>

#include "MeasuredRun.h"
#include "ProgramPlatform.h"
#include "Ratios.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datatier/model/DataBodies.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int AnchorItems = 10000;
constexpr int FigureItems = 100000;

struct Bench {
    Bench() {
        fs::create_directories(platform.driveC() / "Out");
        platform.useInThisProcess();
    }

    bench::ProgramPlatform platform{"mavlet-itemized-print-bench"};
    // The peak memory of each list's print, in MiB, for the ratio.
    std::map<int, double> peakMiB;
};

Bench& theBench() {
    static Bench instance;
    return instance;
}

// The sample return with W-2 box 1 an itemized list of `items` pay periods
// of $1,000.00 each, written as the program writes returns; its Windows path.
std::string returnWithItems(int items) {
    const std::string name = "Items " + std::to_string(items);
    const fs::path file = theBench().platform.driveC() / "Out" / (name + ".m06");
    if (!fs::exists(file)) {
        DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        std::ifstream in(theBench().platform.programFolder() / "samples" / "sample.m06");
        std::stringstream text;
        text << in.rdbuf();
        PersistanceMgmt::ReturnFile::readDocument(text.str(), *store.getBody(), "sample.m06");
        DataMgmt::TaxReturnHandle federal = store.getTaxReturn(DataMgmt::kFederalReturn);
        DataMgmt::FormField& wages = federal.getTaxForm(Primitives::MVImmutableFormIdentifier(52, false), 1)
                                         .getFormField(Primitives::MVImmutableIdentifier(10))
                                         .body("bench");
        wages.itemized = true;
        wages.items.clear();
        for (int item = 1; item <= items; ++item)
            wages.items.emplace_back("Pay period " + std::to_string(item), 100000);
        federal.setFieldValue(Primitives::MVImmutableFormIdentifier(52, false), 10, 1,
                              std::to_string(1000L * items), false);
        std::ofstream(file, std::ios::binary) << PersistanceMgmt::ReturnFile::writeDocument(*store.getBody());
    }
    return "C:\\Out\\" + name + ".m06";
}

// The W-2 for filing and its itemized statement, to a PDF.
void BM_PrintItemizedList(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const std::string file = returnWithItems(items);
    const std::string pdf = "Items " + std::to_string(items) + ".pdf";
    double peak = 0;
    for (auto _ : state) {
        const bench::MeasuredRun run =
            bench::runMeasured({MAVLET_PROGRAM, "-print", "-file:" + file, "-printer:PDF995",
                                "-output:C:\\Out\\" + pdf, "-irs", "-itemized"});
        if (!run.ok) {
            state.SkipWithError("the print failed");
            return;
        }
        peak = std::max(peak, run.peakMiB);
        state.SetIterationTime(run.seconds);
    }
    theBench().peakMiB[items] = peak;
    state.counters["pages"] = bench::pdfPages(theBench().platform.driveC() / "Out" / pdf);
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_PrintItemizedList)
    ->Arg(AnchorItems)
    ->Arg(FigureItems)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    const std::string figure = "BM_PrintItemizedList/" + std::to_string(FigureItems);
    const std::string anchor = "BM_PrintItemizedList/" + std::to_string(AnchorItems);
    return bench::runWithRatios(argc, argv, {{figure, anchor}}, bench::AlsoCpuTime::No, [&] {
        const auto& peaks = theBench().peakMiB;
        if (peaks.count(FigureItems) != 0 && peaks.count(AnchorItems) != 0 && peaks.at(AnchorItems) > 0)
            std::cout << figure << ": peak memory " << peaks.at(FigureItems) << " MiB; anchor " << anchor
                      << ": " << peaks.at(AnchorItems) << " MiB; ratio "
                      << peaks.at(FigureItems) / peaks.at(AnchorItems) << "\n";
    });
}
