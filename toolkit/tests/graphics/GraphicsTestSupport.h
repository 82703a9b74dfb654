#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/mfc/CDC.h"
#include "platform/testdriver/Session.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinIconFactory.h"

namespace GraphicsTest {

// A fresh platform per test with the Win32 graphics factories the
// application object makes. The installation's bitmap folder is empty until
// a test installs the repository's bitmaps or writes bitmaps of its own.
class WinGraphicsTest : public ::testing::Test {
protected:
    WinGraphicsTest();
    ~WinGraphicsTest() override;

    // The installation's bitmap folder becomes the repository's install/bitmaps.
    void useInstalledBitmaps();
    // Writes a file into the installation folder (a relative POSIX path such
    // as "bitmaps/x.bmp").
    void installFile(const std::string& relativePath, const std::vector<std::uint8_t>& bytes);
    // The Windows path of a file of the installation folder.
    static std::string installedPath(const std::string& relativePath);

    testdriver::Session m_session;
    GraphicsMgmtImp::WinFontFactory m_fontFactory;
    GraphicsMgmtImp::WinColorFactory m_colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory m_bitmapFactory;
    GraphicsMgmtImp::WinIconFactory m_iconFactory;
};

// A memory device context holding a colour bitmap, and a Graphics on it.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height);
    ~MemoryCanvas();

    CDC& dc() { return m_dc; }
    GraphicsMgmt::Graphics& graphics() { return m_graphics; }
    COLORREF pixel(int x, int y) const;

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_previous = nullptr;
    GraphicsMgmt::Graphics m_graphics;
};

// A new colour bitmap of the screen's kind.
HBITMAP screenBitmap(int width, int height);

// A Graphics drawing on a device context the caller owns.
GraphicsMgmt::Graphics graphicsOn(CDC& dc);

// A bottom-up ".bmp" file image: 1, 4 or 8 bits per pixel with the colour
// table given (0x00RRGGBB each; colour-used stays 0 when `writeColorCount`
// is false), or 24 bits with `colors` empty. `pixels` holds the palette
// indexes (or 0x00RRGGBB values for 24 bits) of each row, top row first.
std::vector<std::uint8_t> makeBmp(int width, int height, int bitCount,
                                  const std::vector<std::uint32_t>& colors,
                                  const std::vector<std::uint32_t>& pixels, bool writeColorCount = true);
// The same image as a packed bitmap (no file header), as resources hold it.
std::vector<std::uint8_t> packedDib(const std::vector<std::uint8_t>& bmpFile);

// 0x00BBGGRR without the palette-relative flag.
COLORREF plain(COLORREF color);

} // namespace GraphicsTest
