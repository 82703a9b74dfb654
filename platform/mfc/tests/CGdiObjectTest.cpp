/*
 * Exercises the wrappers of pens, brushes, fonts and regions and checks who owns the handle behind
 * each. Ownership is observed from outside: the count of live GDI objects rises with the wrappers
 * that create one and falls back when they leave scope, and a raw ::DeleteObject shows that a
 * handle was still alive. A lookup by handle gives the owning wrapper if there is one, otherwise a
 * temporary one kept in a map.
 */
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CException.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CGdiObject, AWrapperDeletesTheObjectItOwns) {
    const int before = win32::gdi::liveObjectCount();
    {
        CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
        CBrush brush(RGB(4, 5, 6));
        CFont font;
        LOGFONTA log{};
        log.lfHeight = -12;
        std::strcpy(log.lfFaceName, "Arial");
        ASSERT_TRUE(font.CreateFontIndirect(&log));
        LOGFONTA back{};
        EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof back));
        EXPECT_STREQ(back.lfFaceName, "Arial");
        CRgn region;
        ASSERT_TRUE(region.CreateRectRgn(0, 0, 5, 5));
        // One object each for the pen, brush, font and region.
        EXPECT_EQ(win32::gdi::liveObjectCount(), before + 4);
    }
    EXPECT_EQ(win32::gdi::liveObjectCount(), before);

    CBrush kept(RGB(1, 1, 1));
    // After Detach the caller must delete the handle; the destructor finds nothing left to delete.
    HGDIOBJ handle = kept.Detach();
    EXPECT_EQ(kept.m_hObject, nullptr);
    EXPECT_TRUE(::DeleteObject(handle));
}

TEST(CGdiObject, FromHandleAnswersTheOwnerOrATemporaryWrapper) {
    CPen pen(PS_SOLID, 1, 0);
    EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(pen.m_hObject)), &pen);

    HBRUSH raw = ::CreateSolidBrush(RGB(9, 9, 9));
    CBrush* temporary = CBrush::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hObject, raw);
    EXPECT_EQ(CBrush::FromHandle(raw), temporary); // the same until the map is emptied
    LOGBRUSH log{};
    EXPECT_EQ(temporary->GetObject(sizeof log, &log), static_cast<int>(sizeof log));
    EXPECT_EQ(log.lbColor, RGB(9, 9, 9));
    // Ends the temporary wrapper, so its pointer must not be used below.
    CGdiObject::DeleteTempMap();
    EXPECT_TRUE(::DeleteObject(raw)); // the temporary wrapper did not delete it
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
}

TEST(CGdiObject, RegionsCombineThroughTheirWrappers) {
    CRgn a;
    CRgn b;
    CRgn result;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(0, 0, 3, 10);
    result.CreateRectRgn(0, 0, 0, 0);
    // Taking columns 0 to 3 from a 10 by 10 square leaves one rectangle, hence SIMPLEREGION.
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_DIFF), SIMPLEREGION);
}

} // namespace
