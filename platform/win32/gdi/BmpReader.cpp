/*
 * Turns uncompressed bitmap data of 1, 4, 8 or 24 bits into rows of 0x00RRGGBB pixels. The parsers
 * for a whole file, a packed DIB and a bare header share one header check and fill a DibView; the
 * first two also check that the pixel data is complete. The view points into the caller's bytes,
 * which must outlive it. Decoding does no range checks on those bytes, so it has to follow a
 * successful parse.
 */
#include "platform/win32/gdi/BmpReader.h"

#include <algorithm>

#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"

namespace win32::gdi {

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;
constexpr size_t MaxFileSize = 512u * 1024 * 1024;

// Assembled byte by byte, so it works at odd addresses and on hosts of either byte order.
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Returns false so that a check can set its message and leave in one statement.
bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// Checks the information header at `info` (with `available` bytes from there
// to the end of the data) and fills everything of the view but the bits.
bool parseInfo(const std::uint8_t* info, size_t available, DibView& view, std::string& error) {
    if (available < InfoHeaderSize)
        return fail(error, "truncated bitmap header");
    BITMAPINFOHEADER& h = view.header;
    h.biSize = le32(info);
    h.biWidth = static_cast<LONG>(le32(info + 4));
    h.biHeight = static_cast<LONG>(le32(info + 8));
    h.biPlanes = le16(info + 12);
    h.biBitCount = le16(info + 14);
    h.biCompression = le32(info + 16);
    h.biSizeImage = le32(info + 20);
    h.biXPelsPerMeter = static_cast<LONG>(le32(info + 24));
    h.biYPelsPerMeter = static_cast<LONG>(le32(info + 28));
    h.biClrUsed = le32(info + 32);
    h.biClrImportant = le32(info + 36);

    // With the header size fixed, the colour table can be taken to start 40 bytes in.
    if (h.biSize != InfoHeaderSize)
        return fail(error, "unsupported bitmap header size " + std::to_string(h.biSize));
    if (h.biPlanes != 1)
        return fail(error, "bitmap has " + std::to_string(h.biPlanes) + " planes");
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24)
        return fail(error, "unsupported bit count " + std::to_string(h.biBitCount));
    if (h.biCompression != BI_RGB)
        return fail(error, "compressed bitmaps are not supported");
    const std::int64_t width = h.biWidth;
    // Negated in 64 bits, because the lowest 32-bit height has no positive counterpart in 32 bits.
    const std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
    if (width <= 0 || height <= 0 || width > MaxBitmapSide || height > MaxBitmapSide ||
        width * height > MaxBitmapPixels)
        return fail(error, "bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                               " is out of range");
    view.width = static_cast<int>(width);
    view.height = static_cast<int>(height);
    view.topDown = h.biHeight < 0;
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, which round up to 12
    // bytes.
    view.stride = static_cast<size_t>((width * h.biBitCount + 31) / 32 * 4);

    const std::uint32_t maxColors = h.biBitCount <= 8 ? (1u << h.biBitCount) : 256u;
    if (h.biClrUsed > maxColors)
        return fail(error, "colour table of " + std::to_string(h.biClrUsed) + " entries is too large");
    // A count of zero stands for a full table at low depths, so 4 bits give 16 entries; at 24 bits
    // it means no table. A 24-bit bitmap may still carry one, which then has to be stepped over.
    view.colorCount = static_cast<int>(h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? maxColors : 0));
    const size_t tableBytes = 4u * static_cast<size_t>(view.colorCount);
    // The subtraction cannot wrap, as the first check ensured that the header fits.
    if (available - InfoHeaderSize < tableBytes)
        return fail(error, "truncated colour table");
    view.info = info;
    view.colors = view.colorCount ? info + InfoHeaderSize : nullptr;
    return true;
}

// Demands the last row's padding as well: two rows with a stride of 12 need 24 bytes.
bool checkBits(const std::uint8_t* bits, size_t available, DibView& view, std::string& error) {
    if (view.stride * static_cast<size_t>(view.height) > available)
        return fail(error, "truncated pixel data");
    view.bits = bits;
    return true;
}

} // namespace

bool parseBmpFile(const std::uint8_t* data, size_t size, DibView& view, std::string& error) {
    view = DibView{};
    if (!data || size < 2 || data[0] != 'B' || data[1] != 'M')
        return fail(error, "not a bitmap file");
    if (size < FileHeaderSize)
        return fail(error, "truncated file header");
    const size_t offBits = le32(data + 10);
    if (!parseInfo(data + FileHeaderSize, size - FileHeaderSize, view, error))
        return false;
    const size_t tableEnd = FileHeaderSize + InfoHeaderSize + 4u * static_cast<size_t>(view.colorCount);
    // The offset counts from the start of the file and may leave a gap after the colour table, but
    // must not point into it. The upper bound keeps `size - offBits` from wrapping.
    if (offBits < tableEnd || offBits > size)
        return fail(error, "pixel data offset " + std::to_string(offBits) + " is out of range");
    return checkBits(data + offBits, size - offBits, view, error);
}

// Leaves `bits` null, for a caller such as CreateDIBitmap that gets the pixels separately.
bool parseDibHeader(const std::uint8_t* info, size_t available, DibView& view, std::string& error) {
    view = DibView{};
    if (!info)
        return fail(error, "no bitmap header");
    return parseInfo(info, available, view, error);
}

bool parsePackedDib(const std::uint8_t* data, size_t size, DibView& view, std::string& error) {
    view = DibView{};
    if (!data)
        return fail(error, "no bitmap data");
    if (!parseInfo(data, size, view, error))
        return false;
    // In a packed DIB the pixels follow the colour table directly. parseInfo has shown that the
    // table fits, so `tableEnd` does not exceed `size`.
    const size_t tableEnd = InfoHeaderSize + 4u * static_cast<size_t>(view.colorCount);
    return checkBits(data + tableEnd, size - tableEnd, view, error);
}

void decodeDibInto(const DibView& view, std::uint32_t* pixels, size_t pixelsPerRow) {
    // A view without pixel data decodes to black.
    if (!view.bits) {
        for (int y = 0; y < view.height; ++y)
            std::fill_n(pixels + static_cast<size_t>(y) * pixelsPerRow, view.width, 0u);
        return;
    }
    const int bpp = view.header.biBitCount;
    // The colours of every index a row can hold, black past the table.
    std::uint32_t palette[256] = {};
    if (bpp <= 8)
        for (int index = 0; index < (1 << bpp) && index < view.colorCount; ++index) {
            // Table entries take 4 bytes, stored blue, green, red and one unused.
            const std::uint8_t* q = view.colors + 4u * static_cast<unsigned>(index);
            palette[index] =
                (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[1]) << 8) | q[0];
        }
    const int width = view.width;
    for (int y = 0; y < view.height; ++y) {
        // Output always starts with the top row, so bottom-up data is read from its last stored
        // row backwards.
        const int stored = view.topDown ? y : view.height - 1 - y;
        const std::uint8_t* row = view.bits + static_cast<size_t>(stored) * view.stride;
        std::uint32_t* out = pixels + static_cast<size_t>(y) * pixelsPerRow;
        switch (bpp) {
        case 1:
            // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
            for (int x = 0; x < width; ++x)
                out[x] = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            // Two pixels share a byte, the even column in its upper half.
            for (int x = 0; x < width; ++x)
                out[x] = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = palette[row[x]];
            break;
        default:
            // `row` is set anew for each y, so the padding left after the last pixel is skipped.
            for (int x = 0; x < width; ++x, row += 3)
                out[x] = (static_cast<std::uint32_t>(row[2]) << 16) |
                         (static_cast<std::uint32_t>(row[1]) << 8) | row[0];
        }
    }
}

std::vector<std::uint32_t> decodeDib(const DibView& view) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(view.width) * static_cast<size_t>(view.height));
    decodeDibInto(view, pixels.data(), static_cast<size_t>(view.width));
    return pixels;
}

bool readBitmapFile(const std::string& windowsPath, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    HANDLE file = CreateFileA(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return fail(error, "cannot open " + windowsPath);
    const DWORD size = GetFileSize(file, nullptr);
    // The size is checked before the buffer is allocated.
    bool ok = size != INVALID_FILE_SIZE && size <= MaxFileSize;
    if (ok) {
        bytes.resize(size);
        DWORD read = 0;
        // An empty file counts as read and gives no bytes, which parseBmpFile then rejects; a
        // short read is a failure.
        ok = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
    }
    // Closed before the result is examined, so that success and failure both release the handle.
    CloseHandle(file);
    if (!ok) {
        bytes.clear();
        return fail(error, "cannot read " + windowsPath);
    }
    return true;
}

} // namespace win32::gdi
