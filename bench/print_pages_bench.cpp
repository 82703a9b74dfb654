// Printing a return with many W-2s from the command line, as a person does,
// one whole program each time: its peak memory (the counter "peak_MiB",
// goal: 500 W-2s under 40 MiB, and "MiB_per_page"), and its time a page
// against the anchor, pdftocairo writing the same PDF again ("ms_per_page"
// of both; their ratio is the figure). Run on a Release build:
//   scripts/build-release --target print_pages_bench && build/release/bench/print_pages_bench

#include <benchmark/benchmark.h>

#include "MeasuredRun.h"
#include "ProgramPlatform.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"

namespace {

namespace fs = std::filesystem;

// The most W-2s a return of the bench holds. The forms catalog lets a return
// hold 30; the bench's own copy of the installation lets it hold this many,
// so that one print makes hundreds of pages.
constexpr int MostW2s = 500;

struct Bench {
    Bench() {
        fs::create_directories(platform.driveC() / "Out");
        useOwnInstallation();
        platform.useInThisProcess();
    }

    // A copy of the build's installation, its W-2 allowed MostW2s copies, as
    // the program's folder.
    void useOwnInstallation() {
        const fs::path installation = platform.root() / "installation";
        fs::create_directories(installation);
        for (const fs::directory_entry& entry : fs::directory_iterator(platform.programFolder()))
            if (entry.is_directory() || entry.path().extension() == ".cfg" ||
                entry.path().extension() == ".txt")
                fs::copy(entry.path(), installation / entry.path().filename(), fs::copy_options::recursive);
        const fs::path catalog = installation / "forms" / "catalog.txt";
        std::ifstream in(catalog);
        std::stringstream text;
        text << in.rdbuf();
        std::string forms = text.str();
        const std::string w2 = "form|52|1|30|";
        const std::size_t at = forms.find(w2);
        if (at != std::string::npos)
            forms.replace(at, w2.size(), "form|52|1|" + std::to_string(MostW2s) + "|");
        in.close();
        std::ofstream(catalog, std::ios::trunc) << forms;
        std::ofstream(platform.root() / "config" / "mavlet" / "platform.ini", std::ios::trunc)
            << "[Drives]\nC=" << platform.driveC().string() << "\n"
            << "C:\\Program Files\\Mavlet=" << installation.string() << "\n"
            << "[Program]\nModulePath=C:\\Program Files\\Mavlet\\Mavlet.exe\n";
        programFolder = installation;
    }

    bench::ProgramPlatform platform{"mavlet-print-pages-bench"};
    fs::path programFolder;
};

Bench& bench() {
    static Bench instance;
    return instance;
}

// The sample return with `copies` W-2s, each of its own employer and wages,
// written as the program writes returns; answers its Windows path.
std::string returnWithW2s(int copies) {
    const std::string path = "C:\\Out\\W2s " + std::to_string(copies) + ".m06";
    const fs::path file = bench().platform.driveC() / "Out" / ("W2s " + std::to_string(copies) + ".m06");
    if (fs::exists(file))
        return path;
    DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    std::ifstream in(bench().programFolder / "samples" / "sample.m06");
    std::stringstream text;
    text << in.rdbuf();
    PersistanceMgmt::ReturnFile::readDocument(text.str(), *store.getBody(), "sample.m06");
    DataMgmt::TaxReturnHandle federal = store.getTaxReturn(DataMgmt::kFederalReturn);
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    for (int copy = 1; copy <= copies; ++copy) {
        federal.getOrCreateForm(w2, copy);
        federal.setFieldValue(w2, Primitives::MVImmutableIdentifier(10), copy, std::to_string(1000 + copy),
                              false);
        federal.setFieldValue(w2, Primitives::MVImmutableIdentifier(11), copy, std::to_string(100 + copy),
                              false);
    }
    std::ofstream(file, std::ios::binary) << PersistanceMgmt::ReturnFile::writeDocument(*store.getBody());
    return path;
}

fs::path outputOf(int copies) {
    return bench().platform.driveC() / "Out" / ("W2s " + std::to_string(copies) + ".pdf");
}

// The forms for filing of a return with this many W-2s, to a PDF.
void BM_PrintW2Copies(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    const std::string file = returnWithW2s(copies);
    const std::string output = "-output:C:\\Out\\W2s " + std::to_string(copies) + ".pdf";
    double peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        const bench::MeasuredRun run = bench::runMeasured(
            {MAVLET_PROGRAM, "-print", "-file:" + file, "-printer:PDF995", output, "-irs"});
        if (!run.ok) {
            state.SkipWithError("the print failed");
            return;
        }
        peak = std::max(peak, run.peakMiB);
        seconds += run.seconds;
    }
    const int pages = bench::pdfPages(outputOf(copies));
    state.counters["pages"] = pages;
    state.counters["peak_MiB"] = peak;
    state.counters["ms_per_page"] =
        seconds * 1000 / static_cast<double>(state.iterations()) / std::max(1, pages);
}
BENCHMARK(BM_PrintW2Copies)
    ->Arg(1)
    ->Arg(50)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The anchor: the same PDF (of 500 W-2s) written again as a PDF by
// pdftocairo, one whole program each time.
void Anchor_PdftocairoRewritesThePdf(benchmark::State& state) {
    const fs::path input = outputOf(500);
    if (!fs::exists(input)) {
        state.SkipWithError("BM_PrintW2Copies/500 runs first and writes the PDF");
        return;
    }
    const fs::path output = bench().platform.driveC() / "Out" / "pdftocairo.pdf";
    double peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        const bench::MeasuredRun run =
            bench::runMeasured({"pdftocairo", "-pdf", input.string(), output.string()});
        if (!run.ok) {
            state.SkipWithError("pdftocairo failed (poppler-utils)");
            return;
        }
        peak = std::max(peak, run.peakMiB);
        seconds += run.seconds;
    }
    const int pages = bench::pdfPages(input);
    state.counters["pages"] = pages;
    state.counters["peak_MiB"] = peak;
    state.counters["ms_per_page"] =
        seconds * 1000 / static_cast<double>(state.iterations()) / std::max(1, pages);
}
BENCHMARK(Anchor_PdftocairoRewritesThePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
