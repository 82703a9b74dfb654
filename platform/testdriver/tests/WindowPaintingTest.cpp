// Painting: WM_PAINT comes from what was invalidated, erasing first when
// asked, parents before children, and draws only into the invalid part of
// the window's image.

#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace testdriver;
using Ids = std::vector<UINT>;

// Paints its whole client area in the colour kept in its user data.
LRESULT fillProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

class WindowPaintingTest : public SessionTest {
protected:
    void SetUp() override {
        WNDCLASSA wc{0,       fillProc, 0,       0,
                     nullptr, nullptr,  nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                     nullptr, "Filler"};
        ASSERT_NE(RegisterClassA(&wc), 0);
        frame = make(nullptr, WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, RGB(0, 0, 255));
        runUntilIdle();
    }

    static HWND make(HWND parent, DWORD style, RECT r, COLORREF colour) {
        HWND hwnd = CreateWindowExA(0, "Filler", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                    parent, nullptr, nullptr, nullptr);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        return hwnd;
    }

    HWND frame = nullptr;
};

TEST_F(WindowPaintingTest, InvalidatingPaintsOnceAndOnlyTheInvalidPart) {
    EXPECT_EQ(windowPixel(frame, {5, 5}), RGB(0, 0, 255));
    SetWindowLongPtrA(frame, GWLP_USERDATA, static_cast<LONG_PTR>(RGB(255, 0, 0)));
    MessageSpy spy(frame);
    auto journal = journalWindow(frame);
    RECT part{10, 10, 20, 20};
    InvalidateRect(frame, &part, TRUE);
    RECT more{15, 15, 30, 25};
    InvalidateRect(frame, &more, FALSE);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(frame, &update, FALSE));
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.bottom, 25);
    runUntilIdle();

    EXPECT_EQ(spy.ids({WM_PAINT, WM_ERASEBKGND}), (Ids{WM_PAINT, WM_ERASEBKGND}));
    // The erase with the class brush, then the window's own fill.
    EXPECT_EQ(journal->lines("FillRect").size(), 2u);
    EXPECT_EQ(windowPixel(frame, {12, 12}), RGB(255, 0, 0));
    EXPECT_EQ(windowPixel(frame, {29, 24}), RGB(255, 0, 0));
    EXPECT_EQ(windowPixel(frame, {12, 22}), RGB(0, 0, 255)); // outside both rectangles
    EXPECT_EQ(windowPixel(frame, {50, 50}), RGB(0, 0, 255));
    EXPECT_FALSE(GetUpdateRect(frame, &update, FALSE));
}

TEST_F(WindowPaintingTest, ValidatedAndRedrawOffWindowsAreNotPainted) {
    MessageSpy spy(frame);
    InvalidateRect(frame, nullptr, TRUE);
    ValidateRect(frame, nullptr);
    runUntilIdle();
    EXPECT_EQ(spy.count(WM_PAINT), 0);

    SendMessageA(frame, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(frame, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(spy.count(WM_PAINT), 0);
    SendMessageA(frame, WM_SETREDRAW, TRUE, 0);
    runUntilIdle();
    EXPECT_EQ(spy.count(WM_PAINT), 0); // redraw on does not repaint by itself
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    EXPECT_EQ(spy.count(WM_PAINT), 1); // at once, without the queue
}

TEST_F(WindowPaintingTest, ParentsPaintBeforeChildrenAndClipChildrenKeepsThemApart) {
    HWND green = make(frame, WS_CHILD | WS_VISIBLE, {20, 20, 60, 60}, RGB(0, 255, 0));
    runUntilIdle();
    EXPECT_EQ(windowPixel(green, {5, 5}), RGB(0, 255, 0));

    // Without WS_CLIPCHILDREN a parent's paint covers its child, which is
    // then painted again after it.
    MessageSpy spy(frame, true);
    InvalidateRect(frame, nullptr, TRUE);
    runUntilIdle();
    std::vector<HWND> painted;
    for (const auto& e : spy.of(WM_PAINT))
        painted.push_back(e.hwnd);
    EXPECT_EQ(painted, (std::vector<HWND>{frame, green}));
    EXPECT_EQ(windowPixel(green, {5, 5}), RGB(0, 255, 0));

    // With it the child is left alone.
    SetWindowLongA(frame, GWL_STYLE, GetWindowLongA(frame, GWL_STYLE) | WS_CLIPCHILDREN);
    spy.clear();
    InvalidateRect(frame, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(spy.count(WM_PAINT), 1);
    EXPECT_EQ(windowPixel(green, {5, 5}), RGB(0, 255, 0));
}

// A top-level window made larger gets a new image: every window in it is
// painted again, a child whose parent clips its children included, even
// when the child keeps its place.
TEST_F(WindowPaintingTest, ResizingATopLevelWindowRepaintsEveryWindowInIt) {
    HWND pane = make(frame, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, {10, 10, 150, 150}, RGB(255, 255, 0));
    HWND field = make(pane, WS_CHILD | WS_VISIBLE, {20, 20, 60, 40}, RGB(0, 255, 0));
    runUntilIdle();
    EXPECT_EQ(windowPixel(field, {5, 5}), RGB(0, 255, 0));

    MoveWindow(frame, 100, 100, 400, 300, TRUE);
    runUntilIdle();
    EXPECT_EQ(windowPixel(pane, {5, 5}), RGB(255, 255, 0));
    EXPECT_EQ(windowPixel(field, {5, 5}), RGB(0, 255, 0)) << "the field is not drawn in the new image";
}

TEST_F(WindowPaintingTest, HidingAChildRepaintsWhatWasUnderIt) {
    HWND green = make(frame, WS_CHILD | WS_VISIBLE, {20, 20, 60, 60}, RGB(0, 255, 0));
    runUntilIdle();
    ShowWindow(green, SW_HIDE);
    runUntilIdle();
    EXPECT_EQ(windowPixel(frame, {30, 30}), RGB(0, 0, 255));
    MoveWindow(green, 100, 50, 20, 20, TRUE);
    ShowWindow(green, SW_SHOW);
    runUntilIdle();
    EXPECT_EQ(windowPixel(frame, {105, 55}), RGB(0, 255, 0));
}

// A pane shown again (as a wizard shows a page it showed before) paints the
// fields in it, although it clips them: while it was hidden another window
// drew where they are.
TEST_F(WindowPaintingTest, APaneShownAgainPaintsTheFieldsInIt) {
    HWND pane = make(frame, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, {10, 10, 150, 150}, RGB(255, 255, 0));
    HWND field = make(pane, WS_CHILD | WS_VISIBLE, {20, 20, 60, 40}, RGB(0, 255, 0));
    runUntilIdle();
    ShowWindow(pane, SW_HIDE);
    HWND other = make(frame, WS_CHILD | WS_VISIBLE, {10, 10, 150, 150}, RGB(255, 0, 0));
    runUntilIdle();
    EXPECT_EQ(windowPixel(frame, {35, 35}), RGB(255, 0, 0));
    ShowWindow(other, SW_HIDE);
    ShowWindow(pane, SW_SHOW);
    runUntilIdle();
    EXPECT_EQ(windowPixel(pane, {5, 5}), RGB(255, 255, 0));
    EXPECT_EQ(windowPixel(field, {5, 5}), RGB(0, 255, 0)) << "the field is not drawn again";
}

TEST_F(WindowPaintingTest, TheDefaultEraseFillsWithTheClassBrushAndFramesAreDrawn) {
    WNDCLASSA wc{0,       DefWindowProcA, 0,       0,
                 nullptr, nullptr,        nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                 nullptr, "Grey"};
    RegisterClassA(&wc);
    HWND grey = CreateWindowExA(0, "Grey", "Caption", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0,
                                0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    runUntilIdle();
    EXPECT_EQ(windowPixel(grey, {10, 10}), GetSysColor(COLOR_BTNFACE));
    // The active caption, above the client area.
    EXPECT_EQ(windowPixel(grey, {60, -10}), GetSysColor(COLOR_ACTIVECAPTION));

    const std::string png = session.root() + "/grey.png";
    ASSERT_TRUE(saveWindowPng(grey, png));
    EXPECT_GT(std::filesystem::file_size(png), 100u);
}

TEST_F(WindowPaintingTest, WindowDCsDrawAtTheClientOriginAndMustBeReleased) {
    HWND green = make(frame, WS_CHILD | WS_VISIBLE, {20, 20, 60, 60}, RGB(0, 255, 0));
    runUntilIdle();
    HDC hdc = GetDC(green);
    RECT r{0, 0, 5, 5};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(hdc, &r, black);
    RECT outside{-10, -10, 0, 0}; // clipped to the child
    FillRect(hdc, &outside, black);
    EXPECT_EQ(windowLeaks({frame}).size(), 1u); // the DC
    ReleaseDC(green, hdc);
    EXPECT_TRUE(windowLeaks({frame}).empty());
    EXPECT_EQ(windowPixel(green, {2, 2}), RGB(0, 0, 0));
    EXPECT_EQ(windowPixel(frame, {15, 15}), RGB(0, 0, 255));
    EXPECT_EQ(ReleaseDC(green, hdc), 0); // a second release is tolerated
}

// Without any display the windows still paint, each into an image of one
// pixel: every drawing call, those that write pixels themselves included,
// stays inside it.
TEST_F(WindowPaintingTest, OnTheUnseenDisplayWindowsPaintIntoOnePixel) {
    struct Restore {
        ~Restore() { win32::user::setDisplayDriver(nullptr); }
    } restore;
    win32::user::setDisplayDriver(win32::user::makeUnseenDisplay());
    HWND top = CreateWindowExA(0, "Filler", "Unseen", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 400, 300,
                               nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(top, GWLP_USERDATA, static_cast<LONG_PTR>(RGB(255, 0, 0)));
    HWND child = make(top, WS_CHILD | WS_VISIBLE, {150, 100, 350, 250}, RGB(0, 255, 0));
    auto journal = journalWindow(child);
    InvalidateRect(child, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(journal->lines("FillRect").size(), 2u); // the erase and the child's own fill

    cairo_surface_t* image = win32::user::windowSurface(top, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(image), 1);
    EXPECT_EQ(cairo_image_surface_get_height(image), 1);

    HDC hdc = GetDC(child);
    RECT box{10, 10, 120, 90};
    EXPECT_TRUE(DrawFocusRect(hdc, &box));
    EXPECT_EQ(GetPixel(hdc, 50, 50), CLR_INVALID);
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 100, 100);
    HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_TRUE(BitBlt(memory, 0, 0, 100, 100, hdc, 20, 20, SRCCOPY));
    EXPECT_TRUE(BitBlt(hdc, 20, 20, 100, 100, memory, 0, 0, SRCCOPY));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(child, hdc);
    DestroyWindow(top);
}

} // namespace
