// Printing the sample return to a PDF from the command line (the cover
// page, the forms for filing and the supporting form), against the same
// pages written as HTML by the program's HTML writer and printed to a PDF
// by headless Chromium. The ratio of the two is the figure. Chromium is
// installed by bench/run-print-bench, which builds and runs this:
//   bench/run-print-bench

#include <benchmark/benchmark.h>

#include "ProgramPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datatier/io/FileName.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/printing/FilingChecklist.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/output/HtmlWriterGlyphVisitor.h"
#include "glyphs/reports/ParagraphReportCompiler.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/testdriver/ChildProcess.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/PathSpace.h"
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

// Both names are tried, and when both are installed the later one, chromium-browser, wins, because
// the loop in Bench does not stop at the first match. With neither installed the string stays
// empty, which the Chromium benchmark takes as its signal to skip.
const char* const Chromium[] = {"chromium", "chromium-browser"};

// The platform's settings for both the program and the in-process writer:
// drive C: of their own, the build's installation as the program's folder.
struct Bench {
    Bench() {
        // The folder behind C:\Out has to exist before the first round, since both benchmarks name
        // their PDF in it.
        fs::create_directories(platform.driveC() / "Out");
        platform.useInThisProcess();
        for (const char* name : Chromium)
            if (testdriver::programInstalled(name))
                chromium = name;
    }

    bench::ProgramPlatform platform{"mavlet-print-bench"};
    // These two references are bound by calling platform, so platform must stay declared above
    // them: members are initialised in the order of declaration.
    const fs::path& root = platform.root();
    const fs::path& program = platform.programFolder();
    std::string chromium;
};

// Built at the first call, not when the benchmarks are registered, and shared by both of them, so
// they work under the same root and drive C:.
Bench& bench() {
    static Bench instance;
    return instance;
}

void BM_BatchPrintOfTheSampleReturn(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        // Each round starts the program anew, so its start-up and the reading of the return are
        // part of the measured time, as Chromium's start is on the other side.
        const auto result = testdriver::runProgram(
            {MAVLET_PROGRAM, "-print", "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06",
             "-printer:PDF995", "-output:C:\\Out\\Sample.pdf", "-cover", "-irs", "-support"});
        if (result.exitCode != 0) {
            state.SkipWithError(("the print failed: " + result.err).c_str());
            return;
        }
    }
    // Every round writes the same path, so the size is that of the last PDF. file_size throws when
    // the file is missing.
    state.SetLabel(std::to_string(fs::file_size(b.root / "drive_c" / "Out" / "Sample.pdf")) + " bytes");
}
// Real time is needed because the work happens in a child process, which this process's own CPU
// time leaves out.
BENCHMARK(BM_BatchPrintOfTheSampleReturn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same pages as glyph trees, written by the HTML writer: the cover
// page, Form 1040, the W-2 and the Taxpayer Information Worksheet.
struct Pages {
    Pages() {
        fonts = std::make_unique<GraphicsMgmt::FontPool>();
        colors = std::make_unique<GraphicsMgmt::ColorPool>("palette");
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        std::ifstream in(bench().program / "samples" / "sample.m06");
        std::stringstream text;
        text << in.rdbuf();
        PersistanceMgmt::ReturnFile::readDocument(text.str(), *store.getBody(), "sample.m06");
        // Taken only after the document has been read into the store's body, since the return
        // comes from there.
        federal = store.getTaxReturn(DataMgmt::kFederalReturn);
        HDC screen = GetDC(nullptr);
        dc.Attach(CreateCompatibleDC(screen));
        // Made compatible with the screen, not with the new memory context: that one starts out
        // with a monochrome bitmap of one pixel, and a bitmap made to match it would be monochrome
        // too.
        bitmap.Attach(CreateCompatibleBitmap(screen, 1, 1));
        ReleaseDC(nullptr, screen);
        SelectObject(dc.m_hDC, bitmap.GetSafeHandle());
        auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
        // The surface keeps working on the address of dc, so dc must outlive graphics. Members are
        // destroyed in reverse order, and graphics, declared last, goes first.
        surface->setDC(&dc);
        graphics = std::make_unique<GraphicsMgmt::Graphics>(GraphicsMgmt::GraphicsImpPtr(surface));
    }

    // Writes every page and joins them into one document, a page each.
    fs::path write() {
        const fs::path folder = bench().root / "drive_c" / "Html";
        fs::create_directories(folder);
        std::vector<std::unique_ptr<GlyphMgmt::Glyph>> trees;
        const auto checklist = DataPrintMgmt::generateFilingChecklistCoverPage(
            store, DataMgmt::kFederalReturn, DataPrintMgmt::kFileByMail);
        GlyphReportMgmt::ParagraphReportCompiler cover(&federal);
        trees.emplace_back(cover.buildParagraphReport(checklist->getParagraphs()));
        // The order here is the page order: the cover is already tree 0, so forms 1, 52 and 92
        // become page1.html, page2.html and page3.html.
        for (int formId : {1, 52, 92}) {
            GlyphMgmt::FormGlyphCompiler compiler(
                federal.getTaxForm(Primitives::MVImmutableFormIdentifier(formId, false), 1));
            std::unique_ptr<GlyphMgmt::FormGlyph> form(compiler.compileForm());
            form->measure(*graphics, -1);
            trees.emplace_back(form.release());
        }
        std::string joined = "<html><body>";
        for (std::size_t i = 0; i < trees.size(); ++i) {
            const std::string name = "C:\\Html\\page" + std::to_string(i) + ".html";
            {
                // The inner block destroys the writer before the page is read back, so whatever it
                // finishes in its destructor is already in the file.
                GlyphMgmt::HtmlWriterGlyphVisitor writer(IOMgmt::FileNamePtr(new IOMgmt::FileName(name)));
                trees[i]->accept(writer);
            }
            // The writer takes the Windows path, but the standard stream needs the host's, hence
            // the mapping.
            std::ifstream page(*win32::mapPath(name));
            std::stringstream text;
            text << page.rdbuf();
            joined += "<div style=\"page-break-after: always\">" + text.str() + "</div>";
        }
        joined += "</body></html>";
        const fs::path document = folder / "return.html";
        // The temporary stream closes at the end of this statement, so the document is complete
        // before its path is handed to Chromium.
        std::ofstream(document) << joined;
        return document;
    }

    GraphicsMgmtImp::WinFontFactory fontFactory;
    GraphicsMgmtImp::WinColorFactory colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory bitmapFactory;
    std::unique_ptr<GraphicsMgmt::FontPool> fonts;
    std::unique_ptr<GraphicsMgmt::ColorPool> colors;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    CDC dc;
    CBitmap bitmap;
    std::unique_ptr<GraphicsMgmt::Graphics> graphics;
};

void BM_HtmlPagesPrintedByChromium(benchmark::State& state) {
    Bench& b = bench();
    if (b.chromium.empty()) {
        state.SkipWithError("Chromium is not installed: bench/run-print-bench installs it");
        return;
    }
    // Created after the check for Chromium and before the loop, so a skipped run does not pay for
    // it and reading the sample is not timed. Building the glyph trees and writing the HTML happen
    // in write(), inside the timed loop.
    static Pages* pages = new Pages();
    int run = 0;
    for (auto _ : state) {
        const fs::path document = pages->write();
        // A fresh profile folder each round, ending in 0, 1, 2 and so on, so that no round finds
        // caches or a profile lock left by the one before.
        const fs::path profile = b.root / ("chromium-profile-" + std::to_string(run++));
        const fs::path pdf = b.root / "drive_c" / "Out" / "Chromium.pdf";
        const auto result = testdriver::runProgram(
            {b.chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + profile.string(), "--print-to-pdf=" + pdf.string(),
             "file://" + document.string()},
            {}, 120000);
        if (result.exitCode != 0 || !fs::exists(pdf)) {
            state.SkipWithError(("Chromium did not print: " + result.err).c_str());
            return;
        }
    }
}
BENCHMARK(BM_HtmlPagesPrintedByChromium)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
