/*
 * Checks what the drawing journal records. Each test starts a journal on a memory DC, makes plain
 * GDI calls, then reads the entries back as text lines, by call name, or from a mark taken
 * part-way. A canvas paints itself white in its constructor, before the journals start, so that
 * fill is not counted.
 */
#include "platform/win32/tests/GdiTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using gditest::Canvas;

class GdiJournal : public gditest::GdiTest {};

TEST_F(GdiJournal, RecordsCallsInDeviceUnitsWithTheirState) {
    Canvas canvas(300, 100);
    HDC dc = canvas.dc();
    auto journal = win32::gdi::startJournal(dc);
    // With window origin 0,5 and a scale of 2, device x is 2x and device y is 2(y - 5). The mode
    // comes first because MM_TEXT ignores the extents.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    SetWindowOrgEx(dc, 0, 5, nullptr);

    LOGPEN logPen{PS_SOLID, POINT{3, 3}, PALETTERGB(74, 74, 74)};
    HPEN pen = CreatePenIndirect(&logPen);
    HGDIOBJ old = SelectObject(dc, pen);
    // Marked after the setup, so the mapping calls and the pen's creation and selection stay out
    // of the list below.
    const size_t mark = journal->mark();
    Rectangle(dc, 10, 20, 5, 8); // corners in either order: the journal shows left, top, right, bottom
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 50, 5);
    SetTextColor(dc, PALETTERGB(0, 0, 0));
    RECT area{50, 6, 80, 20};
    DrawTextA(dc, "Filing", -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);

    // Rectangle's corners 10,20 and 5,8 become 20,30 and 10,6 and are then sorted. The flags 0x20,
    // 0x4 and 0x800 add up to 0x824. The pen's number is not fixed, so it is read from the last
    // entry.
    EXPECT_EQ(journal->lines({}, mark),
              (std::vector<std::string>{
                  "Rectangle 10,6,20,30",
                  "MoveToEx 0,0",
                  "LineTo 100,0",
                  "SetTextColor 0x02000000",
                  "DrawTextA \"Filing\" 100,2,160,30 0x824",
                  "SelectObject pen #" + std::to_string(journal->entries().back().object),
              }))
        << journal->dump(mark);
    const auto rectangles = journal->find("Rectangle");
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0]->coords, (std::vector<LONG>{10, 6, 20, 30}));
    EXPECT_EQ(rectangles[0]->penColor, PALETTERGB(74, 74, 74));
    // Coordinates are scaled by 2, but the pen width stays the 3 of the LOGPEN.
    EXPECT_EQ(rectangles[0]->penWidth, 3);
    EXPECT_EQ(rectangles[0]->brushColor, RGB(255, 255, 255));
    const auto texts = journal->find("DrawTextA");
    EXPECT_EQ(texts[0]->fontFace, "System");
    EXPECT_EQ(texts[0]->bkMode, OPAQUE);
    EXPECT_EQ(texts[0]->textColor, PALETTERGB(0, 0, 0));
    DeleteObject(pen);
}

TEST_F(GdiJournal, ShowsWhatEachCallDrewWith) {
    Canvas canvas(100, 100);
    HDC dc = canvas.dc();
    auto journal = win32::gdi::startJournal(dc);
    // One line of the default pen, one of width 3, one of the default again.
    LOGPEN thin{PS_SOLID, POINT{1, 1}, 0};
    LOGPEN thick{PS_SOLID, POINT{3, 3}, 0};
    const LOGPEN* pens[] = {&thin, &thick, &thin};
    for (int i = 0; i < 3; ++i) {
        HPEN pen = CreatePenIndirect(pens[i]);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 0, 10 * i, nullptr);
        LineTo(dc, 50, 10 * i);
        // Deselected before it is deleted. The widths are read after the pens are gone, so an
        // entry has to hold the width itself.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    std::vector<int> widths;
    for (const auto* line : journal->find("LineTo"))
        widths.push_back(line->penWidth);
    EXPECT_EQ(widths, (std::vector<int>{1, 3, 1}));
    // Creating or deleting a pen names no DC, yet this DC's journal counts both.
    EXPECT_EQ(journal->count("CreatePenIndirect"), 3);
    EXPECT_EQ(journal->count("DeleteObject"), 3);
}

TEST_F(GdiJournal, AGlobalJournalSeesEveryDcAndAPerDcJournalOnlyItsOwn) {
    Canvas first(10, 10);
    Canvas second(10, 10);
    auto own = win32::gdi::startJournal(first.dc());
    auto all = std::make_shared<win32::gdi::Journal>();
    win32::gdi::setGlobalJournal(all);
    const RECT area{1, 1, 3, 3};
    FillRect(first.dc(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(second.dc(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(own->count("FillRect"), 1);
    EXPECT_EQ(all->count("FillRect"), 2);
    EXPECT_EQ(all->count("CreateSolidBrush"), 1);
    // Detaching stops the recording; the entries stay readable through the shared pointer, and the
    // next fill leaves the count at 2.
    win32::gdi::setGlobalJournal(nullptr);
    FillRect(second.dc(), &area, brush);
    EXPECT_EQ(all->count("FillRect"), 2);
    DeleteObject(brush);
}

TEST_F(GdiJournal, AMarkLimitsTheViewToOneOperation) {
    Canvas canvas(10, 10);
    auto journal = win32::gdi::startJournal(canvas.dc());
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 5, 5);
    const size_t mark = journal->mark();
    LineTo(canvas.dc(), 9, 0);
    EXPECT_EQ(journal->lines("LineTo", mark), std::vector<std::string>{"LineTo 9,0"});
    // Counted without the mark, so the line drawn before it is included.
    EXPECT_EQ(journal->count("LineTo"), 2);
    EXPECT_EQ(journal->dump(mark), "LineTo 9,0\n");
}

} // namespace
