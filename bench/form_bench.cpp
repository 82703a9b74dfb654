// How many times a second the installed Form 1040 is compiled from its
// display list, laid out and cut into pages, as the form pane and printing
// do before they paint page 1. Run by hand on a release build:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVLET_BENCH=ON -DMAVLET_TESTS=OFF
//   cmake --build build/bench --target form_bench && build/bench/bench/form_bench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

} // namespace
