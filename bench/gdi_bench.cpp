// Drawing figures: measuring text in a house font (the glyph engine measures
// every word it lays out) and filling and copying a window-sized memory DC.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/SurfaceDC.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Ten-character words of a return's pages.
constexpr std::array<const char*, 8> Words = {"Adjusted g", "Exemptions", "Wages, sal", "Taxable in",
                                              "Withholdi",  "Refund due", "Form 1040A", "Dependents"};

// The first argument picks the face and the second the weight, so {0, 0} measures regular MS Sans
// Serif and {1, 1} bold Arial. The DC and font are made before the loop, which leaves only the
// measuring timed.
void BM_TextExtentHouseFont(benchmark::State& state) {
    HDC screen = win32::gdi::createScreenDC();
    HDC dc = CreateCompatibleDC(screen);
    const char* face = state.range(0) == 0 ? "MS Sans Serif" : "Arial";
    // A negative height asks for a character height of 11 units, not a cell height.
    HFONT font = CreateFontA(-11, 0, 0, 0, state.range(1) ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                             0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    size_t i = 0;
    for (auto _ : state) {
        GetTextExtentPoint32A(dc, Words[i++ % Words.size()], 10, &size);
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations());
    // The font must leave the DC before it is deleted, as GDI objects may not be deleted while
    // selected.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    DeleteDC(screen);
}
BENCHMARK(BM_TextExtentHouseFont)->Args({0, 0})->Args({1, 1});

struct WindowSizedDCs {
    static constexpr int Width = 1000;
    static constexpr int Height = 800;
    WindowSizedDCs() {
        HDC screen = win32::gdi::createScreenDC();
        for (int i = 0; i < 2; ++i) {
            dc[i] = CreateCompatibleDC(screen);
            // Made from the screen, because a new memory DC holds a monochrome bitmap and a bitmap
            // compatible with it would be monochrome too.
            bitmap[i] = CreateCompatibleBitmap(screen, Width, Height);
            old[i] = SelectObject(dc[i], bitmap[i]);
        }
        DeleteDC(screen);
    }
    ~WindowSizedDCs() {
        for (int i = 0; i < 2; ++i) {
            // Putting the old bitmap back first frees ours for deletion.
            SelectObject(dc[i], old[i]);
            DeleteObject(bitmap[i]);
            DeleteDC(dc[i]);
        }
    }
    HDC dc[2] = {};
    HBITMAP bitmap[2] = {};
    HGDIOBJ old[2] = {};
};

void BM_FillMemoryDC(benchmark::State& state) {
    WindowSizedDCs dcs;
    HBRUSH brush = CreateSolidBrush(RGB(247, 244, 227));
    const RECT all{0, 0, WindowSizedDCs::Width, WindowSizedDCs::Height};
    for (auto _ : state)
        FillRect(dcs.dc[0], &all, brush);
    state.SetItemsProcessed(state.iterations());
    // Four bytes a pixel gives 1000 * 800 * 4 = 3,200,000 bytes an iteration.
    state.SetBytesProcessed(state.iterations() * WindowSizedDCs::Width * WindowSizedDCs::Height * 4);
    DeleteObject(brush);
}
BENCHMARK(BM_FillMemoryDC);

void BM_BlitMemoryDC(benchmark::State& state) {
    WindowSizedDCs dcs;
    // SRCCOPY overwrites the destination, while SRCAND must also read it to combine the two.
    const auto rop = static_cast<DWORD>(state.range(0));
    for (auto _ : state)
        BitBlt(dcs.dc[1], 0, 0, WindowSizedDCs::Width, WindowSizedDCs::Height, dcs.dc[0], 0, 0, rop);
    state.SetItemsProcessed(state.iterations());
    // Counts the pixels written once, not the source and destination reads, so both operations'
    // rates compare directly.
    state.SetBytesProcessed(state.iterations() * WindowSizedDCs::Width * WindowSizedDCs::Height * 4);
}
BENCHMARK(BM_BlitMemoryDC)->Arg(SRCCOPY)->Arg(SRCAND);

} // namespace


