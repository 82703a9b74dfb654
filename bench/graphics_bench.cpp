// How fast the graphics back-end measures text and fills and copies a
// window-sized memory context. Run by hand on a release build.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace {

// The factories the application object makes.
struct Factories {
    GraphicsMgmtImp::WinFontFactory fonts;
    GraphicsMgmtImp::WinColorFactory colors;
    GraphicsMgmtImp::WinDIBitmapFactory bitmaps;
};

// A memory context holding a colour bitmap of the screen's kind.
class MemoryContext {
public:
    // The bitmap is made from the screen's context because a new memory context starts with a
    // one-pixel monochrome bitmap, and one compatible with that would be monochrome too. The
    // screen context is only borrowed, and goes back once both objects exist.
    MemoryContext(int width, int height) {
        HDC screen = GetDC(nullptr);
        m_dc.Attach(CreateCompatibleDC(screen));
        m_bitmap.Attach(CreateCompatibleBitmap(screen, width, height));
        ReleaseDC(nullptr, screen);
        m_previous = SelectObject(m_dc.m_hDC, m_bitmap.GetSafeHandle());
    }
    // Runs before the members are destroyed, so the bitmap is out of the context by the time its
    // own member goes; GDI does not delete a bitmap that is still selected.
    ~MemoryContext() { SelectObject(m_dc.m_hDC, m_previous); }

    CDC& dc() { return m_dc; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_previous = nullptr;
};

// The surface is given the address of the caller's context, so the context must outlive the
// Graphics; callers declare the context first, and locals go in reverse order.
GraphicsMgmt::Graphics graphicsOn(CDC& dc) {
    auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
    surface->setDC(&dc);
    return GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr(surface));
}

// Ten-character words as a form page holds them.
std::vector<std::string> tenCharacterWords() {
    return {"Withholdin", "Deductions", "Adjustment", "Exemptions", "Dependents",
            "$12,345.67", "Form 1040A", "Schedule B", "Line 21a: ", "taxpayer's"};
}

void TextExtentInHouseFont(benchmark::State& state) {
    Factories factories;
    GraphicsMgmt::FontPool pool;
    MemoryContext context(100, 100);
    GraphicsMgmt::Graphics graphics = graphicsOn(context.dc());
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
    const std::vector<std::string> words = tenCharacterWords();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(graphics.getTextExtent(words[next]));
        // Steps through the ten words and wraps, 8, 9, 0, so consecutive calls never measure the
        // same string.
        next = (next + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TextExtentInHouseFont);

void FillMemoryContext(benchmark::State& state) {
    Factories factories;
    MemoryContext context(1000, 800);
    GraphicsMgmt::Graphics graphics = graphicsOn(context.dc());
    const GraphicsMgmt::Color colors[] = {GraphicsMgmt::Color(247, 244, 227),
                                          GraphicsMgmt::Color(163, 187, 137)};
    int next = 0;
    for (auto _ : state) {
        graphics.setFillColor(colors[next]);
        graphics.fillRect(0, 0, 1000, 800);
        // Flips between 0 and 1, so each fill uses the other colour and has to change it first.
        next ^= 1;
    }
    // An item is one whole 1000 by 800 fill, not a pixel.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FillMemoryContext)->Unit(benchmark::kMicrosecond);

void BlitMemoryContext(benchmark::State& state) {
    Factories factories;
    MemoryContext source(1000, 800);
    MemoryContext target(1000, 800);
    // The temporary Graphics is gone at the end of this statement, before the timed loop, which
    // copies straight from context to context.
    graphicsOn(source.dc()).fillRect(0, 0, 1000, 800);
    for (auto _ : state)
        target.dc().BitBlt(0, 0, 1000, 800, &source.dc(), 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BlitMemoryContext)->Unit(benchmark::kMicrosecond);

} // namespace
