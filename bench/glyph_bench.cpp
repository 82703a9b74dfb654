// How fast a page of 2,000 word glyphs is built, walked, painted and
// hit-tested. Run by hand on a release build:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVLET_BENCH=ON -DMAVLET_TESTS=OFF
//   cmake --build build/bench --target glyph_bench && build/bench/bench/glyph_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace {

constexpr int Paragraphs = 20;
constexpr int WordsPerParagraph = 100;
constexpr int PageWidth = 640;
constexpr int LineHeight = 16;

// The factories and pools the application object and the main model make.
struct HouseGraphics {
    GraphicsMgmtImp::WinFontFactory fontFactory;
    GraphicsMgmtImp::WinColorFactory colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory bitmapFactory;
    GraphicsMgmt::FontPool fonts;
    GraphicsMgmt::ColorPool colors{"palette"};
};

// A memory context of the screen's kind and a Graphics drawing on it.
class Canvas {
public:
    Canvas(int width, int height) {
        HDC screen = GetDC(nullptr);
        m_dc.Attach(CreateCompatibleDC(screen));
        m_bitmap.Attach(CreateCompatibleBitmap(screen, width, height));
        ReleaseDC(nullptr, screen);
        m_previous = SelectObject(m_dc.m_hDC, m_bitmap.GetSafeHandle());
        auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
        surface->setDC(&m_dc);
        m_graphics = std::make_unique<GraphicsMgmt::Graphics>(GraphicsMgmt::GraphicsImpPtr(surface));
    }
    ~Canvas() {
        // The drawing surface puts the stock pen and brush back before the
        // context goes.
        m_graphics.reset();
        SelectObject(m_dc.m_hDC, m_previous);
    }

    GraphicsMgmt::Graphics& graphics() { return *m_graphics; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_previous = nullptr;
    std::unique_ptr<GraphicsMgmt::Graphics> m_graphics;
};

std::string paragraphText() {
    static const char* const words[] = {"Enter ", "the ", "amount ",    "of ",  "wages ", "shown ",
                                        "in ",    "box ", "1 ",         "of ",  "each ",  "Form ",
                                        "W-2 ",   "you ", "received, ", "then "};
    std::string text;
    for (int i = 0; i < WordsPerParagraph; ++i)
        text += words[i % 16];
    return text;
}

// Twenty paragraphs of a hundred words each, cut into word glyphs as the
// compilers cut them.
std::unique_ptr<GlyphMgmt::InterviewGlyph> buildPage() {
    static const std::string text = paragraphText();
    auto page = std::make_unique<GlyphMgmt::InterviewGlyph>();
    for (int p = 0; p < Paragraphs; ++p) {
        auto* paragraph = new GlyphMgmt::ParagraphGlyph(0);
        page->appendChild(paragraph);
        auto* run =
            new GlyphMgmt::TextGlyph(0, text, GraphicsMgmt::FontId_NormalFont, GraphicsMgmt::Point(), -1);
        run->splitIntoContainer(paragraph);
    }
    return page;
}

// Lines of words 7 pixels a character wide, as the word wrap would place
// them; answers the page's height.
int layOut(GlyphMgmt::Glyph& page) {
    int x = 0;
    int y = 0;
    for (int p = 0; p < page.getComponentCount(); ++p) {
        GlyphMgmt::Glyph* paragraph = page.getChildGlyph(p);
        y += 10;
        x = 0;
        for (int w = 0; w < paragraph->getComponentCount(); ++w) {
            auto* word = static_cast<GlyphMgmt::TextGlyph*>(paragraph->getChildGlyph(w));
            const int width = 7 * static_cast<int>(word->getText().size());
            if (x + width > PageWidth) {
                x = 0;
                y += LineHeight;
            }
            word->setBounds(x, y, width, LineHeight);
            x += width;
        }
        y += LineHeight;
    }
    page.setBounds(0, 0, PageWidth, y);
    return y;
}

class CountingVisitor : public GlyphMgmt::GlyphVisitor {
public:
    int texts = 0;
    int containers = 0;
    void visitText(GlyphMgmt::TextGlyph*) override { ++texts; }
    void visitParagraph(GlyphMgmt::ParagraphGlyph*, bool) override { ++containers; }
};

void BuildPage(benchmark::State& state) {
    HouseGraphics house;
    for (auto _ : state) {
        std::unique_ptr<GlyphMgmt::InterviewGlyph> page = buildPage();
        benchmark::DoNotOptimize(page.get());
    }
    state.SetItemsProcessed(state.iterations() * Paragraphs * WordsPerParagraph);
}
BENCHMARK(BuildPage)->Unit(benchmark::kMicrosecond);

void VisitPage(benchmark::State& state) {
    HouseGraphics house;
    std::unique_ptr<GlyphMgmt::InterviewGlyph> page = buildPage();
    for (auto _ : state) {
        CountingVisitor visitor;
        page->accept(visitor);
        benchmark::DoNotOptimize(visitor.texts);
    }
    state.SetItemsProcessed(state.iterations() * Paragraphs * WordsPerParagraph);
}
BENCHMARK(VisitPage)->Unit(benchmark::kMicrosecond);

// The whole page on a context as tall as the page (printing a long report),
// or a window's worth of it, where the clip test turns the rest away.
void PaintPage(benchmark::State& state) {
    HouseGraphics house;
    std::unique_ptr<GlyphMgmt::InterviewGlyph> page = buildPage();
    const int height = layOut(*page);
    Canvas canvas(PageWidth, state.range(0) == 0 ? height : 480);
    for (auto _ : state)
        page->paint(canvas.graphics());
    state.SetItemsProcessed(state.iterations() * Paragraphs * WordsPerParagraph);
    state.SetLabel(state.range(0) == 0 ? "whole page" : "640x480 window");
}
BENCHMARK(PaintPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void HitTestPage(benchmark::State& state) {
    HouseGraphics house;
    std::unique_ptr<GlyphMgmt::InterviewGlyph> page = buildPage();
    const int height = layOut(*page);
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(page->getGlyphAt(GraphicsMgmt::Point(321, y)));
        y = (y + 37) % height;
    }
}
BENCHMARK(HitTestPage);

} // namespace
