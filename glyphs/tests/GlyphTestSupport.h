#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CPrintInfo.h"
#include "platform/testdriver/Session.h"
#include "platform/win32/gdi/Journal.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"

namespace GlyphMgmt {
class Glyph;
class GlyphVisitor;
} // namespace GlyphMgmt

namespace glyphtest {

// A fresh platform per test with the graphics the application object sets
// up: the Win32 font, colour and bitmap factories and the font and colour
// pools. Fonts measure with fixed metrics (8 units a character, lines 13
// high: ascent 10, descent 3). The installation holds the program's bitmaps
// and settings (its tax year) and whatever a test installs. The data tier's singletons are freed after
// each test.
class GlyphTest : public ::testing::Test {
protected:
    GlyphTest();
    ~GlyphTest() override;

    // Writes a 24-bit bitmap of the installation: `cells` columns of equal
    // width, each filled with its own colour (0x00RRGGBB).
    void installBitmap(const std::string& name, int width, int height,
                       const std::vector<std::uint32_t>& cellColors = {0x808080});

    testdriver::Session m_session;
    GraphicsMgmtImp::WinFontFactory m_fontFactory;
    GraphicsMgmtImp::WinColorFactory m_colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory m_bitmapFactory;
    std::unique_ptr<GraphicsMgmt::FontPool> m_fonts;
    std::unique_ptr<GraphicsMgmt::ColorPool> m_colors;
};

// A memory device context holding a bitmap, a Graphics drawing on it and the
// journal of what was drawn. A clip rectangle narrows the area painted, as a
// window's update region does.
class Canvas {
public:
    // A printing canvas draws as on a printer's page whose printable area is
    // the whole bitmap.
    Canvas(int width, int height, bool printing = false);
    ~Canvas();

    GraphicsMgmt::Graphics& graphics() { return m_graphics; }
    win32::gdi::Journal& journal() { return *m_journal; }
    void clipTo(int left, int top, int right, int bottom);
    COLORREF pixel(int x, int y) const;

    // The drawing calls recorded since the mark (state calls left out), as
    // text lines.
    std::vector<std::string> drawn(std::size_t since = 0) const;
    // The entries of one function.
    std::vector<const win32::gdi::JournalEntry*> calls(const std::string& function,
                                                       std::size_t since = 0) const;

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_previous = nullptr;
    CPrintInfo m_printInfo;
    GraphicsMgmt::Graphics m_graphics;
    win32::gdi::JournalPtr m_journal;
};

// Left, top, right and bottom, for comparing rectangles.
std::vector<int> edges(const GraphicsMgmt::Rect& rect);

// The colour value a pool colour is drawn with (palette flag removed).
COLORREF poolColor(int colorId);
// The colour value of a journal entry (palette flag removed).
COLORREF plain(COLORREF color);
// Whether an entry drew with the font of the pool's id.
bool drewWithFont(const win32::gdi::JournalEntry& entry, int fontId);

// A small store of the data tier with one federal return. Its forms: 92
// "Info" (1 first name, 2 a text field, 3 a check box, 4 an amount, 5 a
// calculated amount, 6 a restricted list, 7 a calculated one) and 52 "W-2"
// (10 wages, up to three copies), one copy each.
class SampleReturn {
public:
    SampleReturn();

    // The form's pages become this display list, as if its layout file
    // held it.
    void setPages(int formId, const DataMgmt::DisplayListPtr& list);

    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

// Runs the action and checks that it throws the program's exception with
// these three texts.
void expectMavletException(const std::function<void()>& action, const std::string& text,
                           const std::string& className, const std::string& methodName);

// The name tests give a glyph: its key (setKey), "?" when it has none.
std::string nameOf(const GlyphMgmt::Glyph* glyph);

// Records every call it receives, each visit under its own slot's name and
// without falling back: "enter P", "paragraph+ P", "text T", "paragraph- P".
std::vector<std::string> visitLog(GlyphMgmt::Glyph& root);

} // namespace glyphtest
