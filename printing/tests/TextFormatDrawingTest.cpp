#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/mfc/CDC.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Session.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/TextFormat.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace {

using GraphicsMgmt::Rect;
using GraphicsMgmt::TextFormat;

// Where a drawing left ink: the smallest box holding every pixel that is
// not white (right and bottom exclusive); empty when nothing was drawn.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;
    int lines = 0; // bands of rows with ink, separated by blank rows
    bool empty() const { return right <= left; }
};

// Text drawn through a TextFormat onto a white memory picture, every font
// measuring 8 pixels a character and 20 pixels a line.
class TextFormatDrawingTest : public ::testing::Test {
protected:
    static constexpr int Width = 240;
    static constexpr int Height = 120;

    TextFormatDrawingTest() { testdriver::useFixedFontMetrics(8, 14, 6); }

    Ink draw(const Rect& rect, const std::string& text, const TextFormat& format) {
        CDC dc;
        dc.Attach(CreateCompatibleDC(nullptr));
        HDC screen = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, Width, Height);
        DeleteDC(screen);
        HGDIOBJ previous = SelectObject(dc.m_hDC, bitmap);
        const win32::gdi::JournalPtr journal = win32::gdi::startJournal(dc.m_hDC);
        const RECT all{0, 0, Width, Height};
        FillRect(dc.m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        {
            auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
            surface->setDC(&dc);
            GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(surface)};
            graphics.drawText(rect, text, format);
        }
        for (const win32::gdi::JournalEntry* entry : journal->find("DrawTextA"))
            m_drawTextFlags.push_back(entry->flags);
        Ink ink;
        bool any = false;
        bool previousRowInked = false;
        for (int y = 0; y < Height; ++y) {
            bool rowInked = false;
            for (int x = 0; x < Width; ++x) {
                if ((GetPixel(dc.m_hDC, x, y) & 0xFFFFFF) == 0xFFFFFF)
                    continue;
                rowInked = true;
                if (!any)
                    ink = Ink{x, y, x + 1, y + 1};
                any = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = y + 1;
            }
            if (rowInked && !previousRowInked)
                ++ink.lines;
            previousRowInked = rowInked;
        }
        SelectObject(dc.m_hDC, previous);
        DeleteObject(bitmap);
        return ink;
    }

    testdriver::Session m_session;
    // The format flags of every DrawTextA call made.
    std::vector<UINT> m_drawTextFlags;
};

// Each case: the format's four fields, the text, then where its ink must
// lie in the rectangle (20, 10)-(100, 90): the character cell its widest
// line starts at (x) and its first line's top (y), the widest line's
// character count and the number of lines.
TEST_F(TextFormatDrawingTest, TextIsPlacedAlignedWrappedAndOnOneLineAsTheFormatSays) {
    const struct {
        int horizontal;
        int vertical;
        bool wordBreak;
        bool singleLine;
        const char* text;
        int cellLeft;
        int cellTop;
        int widestChars;
        int lines;
    } cases[] = {
        // As made: left, top, the text's own lines, no wrapping (a long
        // line is cut at the right edge).
        {1, 0, false, false, "TAX", 20, 10, 3, 1},
        {1, 0, false, false, "TAX\nREFUND", 20, 10, 6, 2},
        {1, 0, false, false, "TAX REFUND DUE NOW", 20, 10, 10, 1},
        // Word wrap breaks at the blank that keeps a line inside.
        {1, 0, true, false, "TAX REFUND DUE NOW", 20, 10, 10, 2},
        // Centred and right; unknown values are left and top.
        {0, 0, false, false, "TAX", 48, 10, 3, 1},
        {2, 0, false, false, "TAX", 76, 10, 3, 1},
        {7, 9, false, true, "TAX", 20, 10, 3, 1},
        // Vertical placement takes effect on a single line only.
        {1, 1, false, true, "TAX", 20, 40, 3, 1},
        {1, 2, false, true, "TAX", 20, 70, 3, 1},
        {1, 2, false, false, "TAX", 20, 10, 3, 1},
        // A single line ignores line breaks and, set with word wrap, wins.
        {1, 0, false, true, "TAX\nREFUND", 20, 10, 10, 1},
        {1, 0, true, true, "TAX REFUND DUE NOW", 20, 10, 10, 1},
    };
    for (const auto& c : cases) {
        TextFormat format;
        format.setHorizontalAlignment(c.horizontal);
        format.setVerticalAlignment(c.vertical);
        format.setWordBreak(c.wordBreak);
        format.setSingleLine(c.singleLine);
        const Ink ink = draw(Rect(20, 10, 100, 90), c.text, format);
        const std::string name = std::string(c.text) + " h" + std::to_string(c.horizontal) + " v" +
                                 std::to_string(c.vertical) + (c.wordBreak ? " wrap" : "") +
                                 (c.singleLine ? " single" : "");
        ASSERT_FALSE(ink.empty()) << name;
        const int lineEnd = c.cellLeft + 8 * c.widestChars;
        EXPECT_GE(ink.left, c.cellLeft) << name;
        EXPECT_LE(ink.left, c.cellLeft + 2) << name;
        EXPECT_GE(ink.right, lineEnd - 2) << name;
        EXPECT_LE(ink.right, std::min(lineEnd + 3, 100)) << name;
        EXPECT_GE(ink.top, c.cellTop) << name;
        EXPECT_LE(ink.top, c.cellTop + 8) << name;
        EXPECT_GT(ink.bottom, c.cellTop + 20 * (c.lines - 1) + 8) << name;
        EXPECT_LE(ink.bottom, c.cellTop + 20 * c.lines) << name;
        EXPECT_EQ(ink.lines, c.lines) << name;
    }
}

TEST_F(TextFormatDrawingTest, WordWrapAndSingleLineReachTheDrawingCallTogether) {
    TextFormat format;
    format.setWordBreak(true);
    format.setSingleLine(true);
    format.setHorizontalAlignment(2);
    format.setVerticalAlignment(1);
    draw(Rect(20, 10, 100, 90), "TAX", format);
    ASSERT_EQ(m_drawTextFlags.size(), 1u);
    const UINT wanted = DT_WORDBREAK | DT_SINGLELINE | DT_RIGHT | DT_VCENTER;
    EXPECT_EQ(m_drawTextFlags[0] & wanted, wanted);
}

} // namespace
