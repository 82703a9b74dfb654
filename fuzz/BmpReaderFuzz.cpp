// Feeds arbitrary bytes to the bitmap reader as a ".bmp" file and as a packed
// bitmap; whatever it accepts is decoded and turned into a device bitmap.

#include "platform/win32/gdi/BmpReader.h"
#include "platform/win32/gdi/Gdi.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void useAccepted(const win32::gdi::DibView& view) {
    const std::vector<std::uint32_t> pixels = win32::gdi::decodeDib(view);
    if (pixels.size() != static_cast<size_t>(view.width) * static_cast<size_t>(view.height))
        __builtin_trap();
    HBITMAP bitmap =
        CreateDIBitmap(nullptr, reinterpret_cast<const BITMAPINFOHEADER*>(view.info), CBM_INIT, view.bits,
                       reinterpret_cast<const BITMAPINFO*>(view.info), DIB_RGB_COLORS);
    if (bitmap)
        DeleteObject(bitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    win32::gdi::DibView view;
    std::string error;
    if (win32::gdi::parseBmpFile(data, size, view, error))
        useAccepted(view);
    if (win32::gdi::parsePackedDib(data, size, view, error))
        useAccepted(view);
    return 0;
}
