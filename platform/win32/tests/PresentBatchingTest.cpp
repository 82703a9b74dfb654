// A top-level window's image goes to the display once for what is painted
// together: its frame and client area in UpdateWindow, and the paints that
// follow one another from the queue. What a paint holds back is sent as
// soon as a message loop waits, so that a dialog a paint opens is seen.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Present {
    HWND window;
    RECT area;
};

// A display that shows nothing and notes each image it is sent.
class RecordingDisplay : public win32::user::DisplayDriver {
public:
    explicit RecordingDisplay(std::vector<Present>& sent) : m_sent(sent) {}
    SIZE screenSize() const override { return {1024, 768}; }
    cairo_surface_t* createWindowSurface(HWND, int width, int height) override {
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    void windowSurfaceReleased(HWND) override {}
    void windowPlaced(HWND, const RECT&, bool) override {}
    void present(HWND window, const RECT& area) override { m_sent.push_back({window, area}); }
    void cursorChanged(HCURSOR) override {}
    bool takesInput() const override { return false; }
    bool waitForInput(DWORD) override { return false; }

private:
    std::vector<Present>& m_sent;
};

// What a child runs after painting itself, when anything.
std::function<void()> afterChildPaint;

LRESULT childProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &paint);
    if (afterChildPaint)
        afterChildPaint();
    return 0;
}

class PresentBatching : public ::testing::Test {
protected:
    void SetUp() override {
        win32::user::setDisplayDriver(std::make_unique<RecordingDisplay>(sent));
        static const WNDCLASSA child{0,       childProc, 0,       0,       nullptr,
                                     nullptr, nullptr,   nullptr, nullptr, "BatchedChild"};
        static const ATOM registered = RegisterClassA(&child);
        ASSERT_NE(registered, 0);
        frame = CreateWindowExA(0, "BatchedChild", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(frame, nullptr);
        for (int i = 0; i < 3; ++i)
            children.push_back(CreateWindowExA(0, "BatchedChild", "", WS_CHILD | WS_VISIBLE, 10 + 100 * i, 10,
                                               50, 40, frame, nullptr, nullptr, nullptr));
        runUntilIdle();
        sent.clear();
    }
    void TearDown() override {
        afterChildPaint = nullptr;
        DestroyWindow(frame);
        runUntilIdle();
        win32::user::setDisplayDriver(nullptr);
    }

    // Handles messages until none is left; how many there were.
    static int runUntilIdle() {
        int handled = 0;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
            ++handled;
        }
        return handled;
    }

    std::vector<Present> sent;
    HWND frame = nullptr;
    std::vector<HWND> children;
};

TEST_F(PresentBatching, UpdateWindowSendsFrameAndClientOnce) {
    // A new size paints the whole window again, frame and client.
    SetWindowPos(frame, nullptr, 0, 0, 420, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    sent.clear();
    UpdateWindow(frame);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].window, frame);
    RECT whole;
    GetWindowRect(frame, &whole);
    EXPECT_EQ(sent[0].area.left, 0);
    EXPECT_EQ(sent[0].area.top, 0);
    EXPECT_EQ(sent[0].area.right, whole.right - whole.left);
    EXPECT_EQ(sent[0].area.bottom, whole.bottom - whole.top);
}

TEST_F(PresentBatching, QueuedPaintsAreSentOnceTheQueueRunsDry) {
    for (HWND child : children)
        InvalidateRect(child, nullptr, TRUE);
    std::vector<size_t> sentAfterEachPaint;
    afterChildPaint = [this, &sentAfterEachPaint] { sentAfterEachPaint.push_back(sent.size()); };
    runUntilIdle();

    EXPECT_EQ(sentAfterEachPaint, (std::vector<size_t>{0, 0, 0}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].window, frame);
    // The bounds of the three children, in the frame's image.
    RECT first, last, outer;
    GetWindowRect(children.front(), &first);
    GetWindowRect(children.back(), &last);
    GetWindowRect(frame, &outer);
    EXPECT_EQ(sent[0].area.left, first.left - outer.left);
    EXPECT_EQ(sent[0].area.top, first.top - outer.top);
    EXPECT_EQ(sent[0].area.right, last.right - outer.left);
    EXPECT_EQ(sent[0].area.bottom, last.bottom - outer.top);
}

TEST_F(PresentBatching, AMessageLoopInsideAPaintSendsWhatIsHeld) {
    // A paint that waits for an answer, as a message box would: its loop
    // finds nothing, and what was painted so far is on the display by then.
    std::vector<size_t> sentWhileWaiting;
    afterChildPaint = [this, &sentWhileWaiting] {
        MSG msg;
        PeekMessageA(&msg, nullptr, WM_USER + 99, WM_USER + 99, PM_NOREMOVE);
        sentWhileWaiting.push_back(sent.size());
        afterChildPaint = nullptr;
    };
    InvalidateRect(children[1], nullptr, TRUE);
    UpdateWindow(children[1]);
    ASSERT_EQ(sentWhileWaiting.size(), 1u);
    EXPECT_EQ(sentWhileWaiting[0], 1u);
    EXPECT_EQ(sent.size(), 1u);
}

} // namespace
