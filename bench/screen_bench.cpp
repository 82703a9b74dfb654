// How many times a second a screen page of about 2,000 words is compiled
// from its display list, laid out and word-wrapped, as the interview pane
// and the report window do before they paint. The page has paragraphs with
// a field value and a macro, links, a numbered list and a table. Run by hand
// on a release build:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVLET_BENCH=ON -DMAVLET_TESTS=OFF
//   cmake --build build/bench --target screen_bench && build/bench/bench/screen_bench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DisplayListBuilder.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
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

// The interview pane's width on a screen of 800 pixels.
constexpr int PageWidth = 600;
constexpr int Paragraphs = 40;

// The platform's settings in a folder of their own, with the tree's
// installation as the program's folder.
void useTheTreesInstallation() {
    const fs::path root = fs::temp_directory_path() / "screen-bench";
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

// About 2,000 words: paragraphs of about 45 words, each with a field value
// and a macro, every fourth one ending in a link; a numbered list and a
// table of two columns, one of automatic width.
DataMgmt::DisplayListPtr screenOfWords(int& words) {
    static const char* const sentence =
        "Enter the wages, tips and other compensation shown in box 1 of each Form W-2 you received "
        "for this year; include amounts from every employer, ";
    DataMgmt::DisplayListBuilder b;
    words = 0;
    b.text(1, "Wages and salaries");
    for (int p = 0; p < Paragraphs; ++p) {
        b.mark('P').text(1, sentence).text(3, "and check the totals").text(1, "before you go on.");
        b.fieldText(1, 92, 0, 1, "(your name)")
            .text(1, "\x01"
                     "4 figures.");
        words += 26 + 4 + 4 + 1 + 2;
        if (p % 4 == 3) {
            b.link(p, "mv:helpfile=wages.htm").text(1, "More about wages").mark(']');
            words += 3;
        }
    }
    b.beginList('1', 1);
    for (int i = 0; i < 20; ++i) {
        b.mark('c').text(1, "A step of the list in a few words.").mark('$');
        words += 8;
    }
    b.mark('~').table(0, 2, 0, 0);
    for (int row = 0; row < 20; ++row) {
        b.mark('w').tableCell(0, 0).text(1, "Line label").tableCell(300, 0).text(1, "A value with its note.");
        words += 7;
    }
    b.mark('l');
    return b.build();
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
        federal.setMVInt16Property(ui_prop_interview_instance, 1);
        federal.setMVInt16Property(ui_prop_form_copy, 1);
        federal.setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                              Primitives::MVImmutableIdentifier(1), 1, "Ann", false);
        list = screenOfWords(words);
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
    DataMgmt::DisplayListPtr list;
    int words = 0;
    CDC dc;
    CBitmap bitmap;
    std::unique_ptr<GraphicsMgmt::Graphics> graphics;
};

World& world() {
    static World* theWorld = new World();
    return *theWorld;
}

void CompileScreen(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        GlyphMgmt::InterviewGlyphCompiler compiler(w.list.get(), w.federal, 1);
        const std::unique_ptr<GlyphMgmt::InterviewGlyph> page(compiler.compileInterview());
        benchmark::DoNotOptimize(page.get());
    }
    state.SetItemsProcessed(state.iterations() * w.words);
}
BENCHMARK(CompileScreen)->Unit(benchmark::kMillisecond);

// Laying out an already compiled page again, as a window does when it is
// resized: the field values and macros are fetched anew each time.
void MeasureScreen(benchmark::State& state) {
    World& w = world();
    GlyphMgmt::InterviewGlyphCompiler compiler(w.list.get(), w.federal, 1);
    const std::unique_ptr<GlyphMgmt::InterviewGlyph> page(compiler.compileInterview());
    for (auto _ : state)
        benchmark::DoNotOptimize(page->measure(*w.graphics, PageWidth));
    state.SetItemsProcessed(state.iterations() * w.words);
}
BENCHMARK(MeasureScreen)->Unit(benchmark::kMillisecond);

// The figure: compile, lay out and word-wrap; items are words.
void CompileAndMeasureScreen(benchmark::State& state) {
    World& w = world();
    int height = 0;
    for (auto _ : state) {
        GlyphMgmt::InterviewGlyphCompiler compiler(w.list.get(), w.federal, 1);
        const std::unique_ptr<GlyphMgmt::InterviewGlyph> page(compiler.compileInterview());
        height = page->measure(*w.graphics, PageWidth).height;
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations() * w.words);
    state.SetLabel(std::to_string(w.words) + " words, " + std::to_string(height) + " pixels high");
}
BENCHMARK(CompileAndMeasureScreen)->Unit(benchmark::kMillisecond);

} // namespace
