/*
 * Draws a PDF417 barcode on a device context by letting zint encode the text into a list of
 * rectangles and filling each one in black. zint is loaded at run time through dlopen, and
 * drawPdf417 gives up before drawing when the library or the encoding fails. The rectangles come
 * in zint's units and are scaled to the fixed module width and row height.
 */
#include "datatier/printing/Pdf417.h"

#include <dlfcn.h>
#include <zint.h>

#include <cmath>
#include <memory>

#include "platform/win32/gdi/Gdi.h"

namespace DataPrintMgmt {

namespace {

// The barcode library's functions, loaded with it when the first barcode is
// drawn (most starts print nothing); none when it cannot be loaded.
struct Zint {
    decltype(&ZBarcode_Create) create = nullptr;
    decltype(&ZBarcode_Delete) destroy = nullptr;
    decltype(&ZBarcode_Encode_and_Buffer_Vector) encode = nullptr;
};

const Zint* zint() {
    // The static is initialised once, so a failed load is remembered too and not tried again. The
    // library stays open because the pointers are used as long as the process runs.
    static const Zint loaded = [] {
        Zint functions;
        void* library = dlopen(MAVLET_LIBZINT, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return functions;
        functions.create = reinterpret_cast<decltype(functions.create)>(dlsym(library, "ZBarcode_Create"));
        functions.destroy = reinterpret_cast<decltype(functions.destroy)>(dlsym(library, "ZBarcode_Delete"));
        functions.encode = reinterpret_cast<decltype(functions.encode)>(
            dlsym(library, "ZBarcode_Encode_and_Buffer_Vector"));
        // A partly resolved set is emptied, which lets the test of create below stand for all
        // three functions.
        if (!functions.create || !functions.destroy || !functions.encode)
            functions = Zint{};
        return functions;
    }();
    return loaded.create != nullptr ? &loaded : nullptr;
}

struct SymbolDeleter {
    // zint() cannot be null here: a symbol exists only after its create function was found.
    void operator()(zint_symbol* symbol) const { zint()->destroy(symbol); }
};

int scaled(float value, double unit, int size) {
    return static_cast<int>(std::lround(value / unit * size));
}

} // namespace

bool drawPdf417(HDC hdc, int left, int top, const std::string& text, SIZE* size) {
    const Zint* functions = zint();
    if (functions == nullptr || text.empty())
        return false;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(functions->create());
    if (!symbol)
        return false;
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->whitespace_height = 0;
    symbol->border_width = 0;
    const int encoded = functions->encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), 0);
    // Codes below ZINT_ERROR are warnings, with which a symbol is still produced. The size tests
    // also protect the divisions below.
    if (encoded >= ZINT_ERROR || symbol->vector == nullptr || symbol->width <= 0 || symbol->rows <= 0)
        return false;

    // The vector's units are zint's own: one module across is its width
    // over the modules of a row, one row its height over the rows.
    const zint_vector& vector = *symbol->vector;
    const double module = vector.width / symbol->width;
    const double row = vector.height / symbol->rows;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const zint_vector_rect* bar = vector.rectangles; bar != nullptr; bar = bar->next) {
        // Both edges of a bar are scaled, not its width, so bars that share an edge still meet
        // after rounding. With a vector 200 wide for 100 modules, module is 2 and an x of 6 lands
        // at 6 / 2 * 15 = 45 from left.
        const RECT box{left + scaled(bar->x, module, Pdf417ModuleWidth),
                       top + scaled(bar->y, row, Pdf417RowHeight),
                       left + scaled(bar->x + bar->width, module, Pdf417ModuleWidth),
                       top + scaled(bar->y + bar->height, row, Pdf417RowHeight)};
        FillRect(hdc, &box, black);
    }
    if (size != nullptr)
        *size = SIZE{symbol->width * Pdf417ModuleWidth, symbol->rows * Pdf417RowHeight};
    return true;
}

} // namespace DataPrintMgmt
