// How many times a second the installed Form 1040 is compiled from its
// display list, laid out and cut into pages, as the form pane and printing
// do before they paint page 1. Run on a release build:
//   scripts/build-release --target form_bench && build/release/bench/form_bench
// The last line gives the figure and its ratio to an anchor measured in the
// same run (the figure's rate over the anchor's: above 1, more pages a
// second than anchors).

#include <benchmark/benchmark.h>

#include "Ratios.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/layout/GlyphPaginator.h"
#include "identifiers/FormIds.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace {

namespace fs = std::filesystem;

// A letter page at the screen's resolution.
constexpr int PageWidth = 700;
constexpr int PageHeight = 1400;

// The platform's settings in a folder of their own, with the tree's
// installation as the program's folder.
void useTheTreesInstallation() {
    const fs::path root = fs::temp_directory_path() / "form-bench";
    fs::create_directories(root / "config" / "mavlet");
    fs::create_directories(root / "drive_c");
    std::ofstream(root / "config" / "mavlet" / "platform.ini")
        << "[Drives]\nC=" << (root / "drive_c").string() << "\n"
        << "C:\\Program Files\\Mavlet=" << MAVLET_SOURCE_DIR << "/install\n"
        << "[Program]\nModulePath=C:\\Program Files\\Mavlet\\Mavlet.exe\n";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    win32::settings::reload();
}

// The factories and pools of the application object and the main model, a
// new return, and a screen-like context to lay out on.
struct World {
    World() {
        useTheTreesInstallation();
        fonts = std::make_unique<GraphicsMgmt::FontPool>();
        colors = std::make_unique<GraphicsMgmt::ColorPool>("palette");
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(DataMgmt::kFederalReturn);
        form = federal.getTaxForm(FormIds::Form1, 1);
        HDC screen = GetDC(nullptr);
        dc.Attach(CreateCompatibleDC(screen));
        bitmap.Attach(CreateCompatibleBitmap(screen, 1, 1));
        ReleaseDC(nullptr, screen);
        SelectObject(dc.m_hDC, bitmap.GetSafeHandle());
        auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
        surface->setDC(&dc);
        graphics = std::make_unique<GraphicsMgmt::Graphics>(GraphicsMgmt::GraphicsImpPtr(surface));
    }

    GraphicsMgmtImp::WinFontFactory fontFactory;
    GraphicsMgmtImp::WinColorFactory colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory bitmapFactory;
    std::unique_ptr<GraphicsMgmt::FontPool> fonts;
    std::unique_ptr<GraphicsMgmt::ColorPool> colors;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    DataMgmt::TaxFormHandle form;
    CDC dc;
    CBitmap bitmap;
    std::unique_ptr<GraphicsMgmt::Graphics> graphics;
};

World& world() {
    static World* theWorld = new World();
    return *theWorld;
}

void CompileForm1040(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        GlyphMgmt::FormGlyphCompiler compiler(w.form);
        const std::unique_ptr<GlyphMgmt::FormGlyph> page(compiler.compileForm());
        benchmark::DoNotOptimize(page.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CompileForm1040)->Unit(benchmark::kMillisecond);

// The figure: compile, measure, paginate; items are pages 1 made ready.
void CompileMeasurePaginateForm1040(benchmark::State& state) {
    World& w = world();
    std::vector<GraphicsMgmt::Rect> pages;
    for (auto _ : state) {
        GlyphMgmt::FormGlyphCompiler compiler(w.form);
        const std::unique_ptr<GlyphMgmt::FormGlyph> page(compiler.compileForm());
        page->measure(*w.graphics, -1);
        GlyphMgmt::GlyphPaginator(page.get(), w.graphics.get(), GraphicsMgmt::Size(PageWidth, PageHeight))
            .paginate(pages);
        benchmark::DoNotOptimize(pages.front());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(pages.size()) + " pages");
}
BENCHMARK(CompileMeasurePaginateForm1040)->Unit(benchmark::kMillisecond);

// The anchor: a fixed piece of sorting and allocation, to compare the
// figure across machines and loads (the figure divided by the anchor's rate).
void Anchor(benchmark::State& state) {
    std::vector<std::uint32_t> numbers(1 << 14);
    std::uint32_t seed = 12345;
    for (std::uint32_t& number : numbers)
        number = seed = seed * 1664525u + 1013904223u;
    for (auto _ : state) {
        std::vector<std::uint32_t> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::unique_ptr<char[]>> blocks;
        for (std::uint32_t i = 0; i < 1000; ++i)
            blocks.emplace_back(new char[64 + sorted[i] % 600]);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Anchor)->Unit(benchmark::kMillisecond);

// Prints pages 1 a second and their ratio to the anchor after the table,
// from each benchmark's median with repetitions and its one run otherwise.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.counters.count("items_per_second") != 0)
                m_rates.add(run, run.counters.at("items_per_second"));
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::optional<double> figure = m_rates.of("CompileMeasurePaginateForm1040");
        const std::optional<double> anchor = m_rates.of("Anchor");
        if (figure && anchor)
            std::cout << "Form 1040 page 1 compiled, measured and paginated: " << *figure
                      << " a second; anchor " << *anchor << " a second; ratio " << *figure / *anchor << "\n";
    }

private:
    bench::MedianOfRuns m_rates;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
