/*
 * Gives graphics tests a platform in a known state, off-screen canvases to draw on and bitmap
 * files built in memory. The fixture resets the process-wide GDI state before and after a test and
 * places files in the session's C: drive, where code under test reaches them by their Windows
 * path. A canvas ties a memory context, a colour bitmap and a drawing surface together, and has to
 * undo those ties in a fixed order. Bytes from the bitmap builder can go to disk through the
 * fixture or lose their file header to stand in for a resource.
 */
#include "toolkit/tests/graphics/GraphicsTestSupport.h"

#include <filesystem>
#include <fstream>

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiSettings.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace GraphicsTest {

namespace {

// installFile() spells the same folder out again as path pieces, so both places have to change
// together.
constexpr const char* InstallationFolder = "C:\\Program Files\\Mavlet";

// Low byte first, the order bitmap headers use: 0x1234 is stored as 34 12. Bits above the
// sixteenth are dropped.
void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so 0x11223344 is stored as 44 33 22 11.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

// GDI settings and misuse reports outlive a single test, so they are reset here; a test that
// expects no reports then sees just its own.
WinGraphicsTest::WinGraphicsTest() {
    win32::gdi::resetSettings();
    win32::gdi::clearMisuseReports();
}

// This body runs before the session and factories are destroyed. Dropping the global journal here
// keeps a test's journal from recording their teardown or the next test.
WinGraphicsTest::~WinGraphicsTest() {
    win32::gdi::setGlobalJournal(nullptr);
    win32::gdi::resetSettings();
    win32::spool::resetSpool();
}

void WinGraphicsTest::useInstalledBitmaps() {
    m_session.mapFolder(std::string(InstallationFolder) + "\\bitmaps", MAVLET_SOURCE_DIR "/install/bitmaps");
}

void WinGraphicsTest::installFile(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path =
        std::filesystem::path(m_session.driveRoot('C')) / "Program Files" / "Mavlet" / relativePath;
    // Opening an output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string WinGraphicsTest::installedPath(const std::string& relativePath) {
    std::string path = std::string(InstallationFolder) + "\\" + relativePath;
    // A caller's "bitmaps/x.bmp" ends up as "\bitmaps\x.bmp" below the installation folder.
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

MemoryCanvas::MemoryCanvas(int width, int height)
    : m_graphics(GraphicsMgmt::GraphicsImpPtr(new GraphicsMgmtImp::WinGraphicsImp())) {
    // The context gets its handle and bitmap first, and the surface is pointed at it last, when it
    // is ready to draw on.
    m_dc.Attach(CreateCompatibleDC(nullptr));
    m_bitmap.Attach(screenBitmap(width, height));
    // The bitmap selected before is kept, because the destructor has to select it again.
    m_previous = SelectObject(m_dc.m_hDC, m_bitmap.GetSafeHandle());
    static_cast<GraphicsMgmtImp::WinGraphicsImp&>(*m_graphics.getImpPtr()).setDC(&m_dc);
}

MemoryCanvas::~MemoryCanvas() {
    // The drawing surface puts the stock pen and brush back before the
    // context goes.
    m_graphics = GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr());
    // GDI does not delete a bitmap that is still selected. The members are destroyed after this
    // body, the bitmap before the context, so it must be deselected here.
    SelectObject(m_dc.m_hDC, m_previous);
}

COLORREF MemoryCanvas::pixel(int x, int y) const {
    return m_dc.GetPixel(x, y);
}

HBITMAP screenBitmap(int width, int height) {
    // The bitmap is made from the screen's context because a new memory context holds a monochrome
    // bitmap, and one compatible with that would be monochrome too.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

GraphicsMgmt::Graphics graphicsOn(CDC& dc) {
    // The returned Graphics takes the surface, which keeps a pointer to the caller's context; the
    // context therefore has to outlive it.
    auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
    surface->setDC(&dc);
    return GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr(surface));
}

std::vector<std::uint8_t> makeBmp(int width, int height, int bitCount,
                                  const std::vector<std::uint32_t>& colors,
                                  const std::vector<std::uint32_t>& pixels, bool writeColorCount) {
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // = 3 words, 12 bytes.
    const size_t stride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    std::vector<std::uint8_t> rows(stride * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // Input row 0 is the top one and lands last in the file.
        std::uint8_t* row = rows.data() + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = pixels[static_cast<size_t>(y) * width + x];
            switch (bitCount) {
            case 1:
                // The leftmost pixel takes the highest bit: x = 10 is bit 5 of byte 1.
                row[x / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - x % 8));
                break;
            case 4:
                row[x / 2] |= static_cast<std::uint8_t>((value & 0xF) << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<std::uint8_t>(value);
                break;
            default:
                // The low byte of 0x00RRGGBB is blue, so each pixel is stored blue, green, red.
                row[3 * x] = static_cast<std::uint8_t>(value);
                row[3 * x + 1] = static_cast<std::uint8_t>(value >> 8);
                row[3 * x + 2] = static_cast<std::uint8_t>(value >> 16);
            }
        }
    }
    // Two headers and four bytes per colour come before the pixels: with 2 colours they start at
    // 62.
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(colors.size());
    std::vector<std::uint8_t> out{'B', 'M'};
    put32(out, offset + static_cast<std::uint32_t>(rows.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<unsigned>(bitCount));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(rows.size()));
    put32(out, 2835);
    put32(out, 2835);
    // A zero count tells readers that the table is full for the bit depth, so `colors` should then
    // hold 2, 16 or 256 entries.
    put32(out, writeColorCount ? static_cast<std::uint32_t>(colors.size()) : 0);
    put32(out, 0);
    for (std::uint32_t color : colors)
        put32(out, color & 0xFFFFFF); // stored blue, green, red, reserved
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

std::vector<std::uint8_t> packedDib(const std::vector<std::uint8_t>& bmpFile) {
    // Drops the 14 bytes of file header, so the input must be at least that long. The pixel offset
    // goes with them, and a reader has to work it out from the headers.
    return std::vector<std::uint8_t>(bmpFile.begin() + 14, bmpFile.end());
}

COLORREF plain(COLORREF color) {
    return color & 0x00FFFFFF;
}

} // namespace GraphicsTest
