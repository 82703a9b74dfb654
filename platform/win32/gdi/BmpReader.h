#pragma once

// Reading Windows bitmap data from outside: ".bmp" files and packed
// device-independent bitmaps (an information header, its colour table and
// the pixel rows, as bitmap resources hold them). Every size and offset is
// checked against the length of the data, so a damaged, truncated or hostile
// file is refused with a reason instead of being read out of bounds.

#include "platform/win32/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win32::gdi {

// A checked view into bitmap data; the pointers point into the bytes that
// were checked and live as long as they do.
struct DibView {
    BITMAPINFOHEADER header{};            // a copy of the information header
    const std::uint8_t* info = nullptr;   // the information header in the data
    const std::uint8_t* colors = nullptr; // the colour table (RGBQUAD entries), or null
    const std::uint8_t* bits = nullptr;   // the first stored pixel row
    int width = 0;
    int height = 0;       // always positive
    bool topDown = false; // rows stored top row first
    int colorCount = 0;   // entries in the colour table (2/16/256 by default when indexed)
    size_t stride = 0;    // bytes per stored row (a multiple of 4)
};

// Largest image accepted, in pixels (both sides and the area).
constexpr int MaxBitmapSide = 32767;
constexpr std::int64_t MaxBitmapPixels = 64LL * 1024 * 1024;

// Checks a whole ".bmp" file image. On failure answers false and says why in
// `error` ("not a bitmap file", "truncated pixel data" ...).
bool parseBmpFile(const std::uint8_t* data, size_t size, DibView& view, std::string& error);

// Checks a packed bitmap (information header at offset 0).
bool parsePackedDib(const std::uint8_t* data, size_t size, DibView& view, std::string& error);

// Checks an information header and its colour table, `available` bytes long
// from the header on; the view's bits are left for the caller to set. For
// data handed over without a length (CreateDIBitmap), the caller vouches for
// what the header describes.
bool parseDibHeader(const std::uint8_t* info, size_t available, DibView& view, std::string& error);

// The pixels of a checked bitmap as 0x00RRGGBB, top row first, width x
// height. Indexes beyond the colour table draw black.
std::vector<std::uint32_t> decodeDib(const DibView& view);
// The same pixels written straight into rows of `pixelsPerRow` pixels each
// (an image surface's own memory).
void decodeDibInto(const DibView& view, std::uint32_t* pixels, size_t pixelsPerRow);

// Reads a whole bitmap file (a Windows path) into `bytes`; false with the
// reason in `error` when it cannot be read. All file access of the reader is
// here.
bool readBitmapFile(const std::string& windowsPath, std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace win32::gdi
