#pragma once

// A top-level window that holds standard controls for a test: it records
// the notifications and owner-draw requests its controls send it and gives
// the answers a test sets. Text is measured with fixed metrics: every
// character 8 pixels wide, lines 13 pixels high.

#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/WinUser.h"

#include <functional>
#include <vector>

namespace controltest {

constexpr int CharWidth = 8;
constexpr int LineHeight = 13;

struct Notification {
    int id;
    int code;
    HWND from;
    bool operator==(const Notification&) const = default;
};

class ControlHost {
public:
    ControlHost() {
        WNDCLASSA wc{CS_DBLCLKS, &ControlHost::proc,
                     0,          0,
                     nullptr,    nullptr,
                     nullptr,    reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)),
                     nullptr,    "ControlHost"};
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, "ControlHost", "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500,
                               400, nullptr, nullptr, nullptr, this);
    }
    ~ControlHost() {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }

    HWND add(const char* className, const char* text, DWORD style, RECT r, int id) {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, hwnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }

    // The notification codes one control sent, in order.
    std::vector<int> codes(int id) const {
        std::vector<int> list;
        for (const Notification& n : notifications)
            if (n.id == id)
                list.push_back(n.code);
        return list;
    }

    HWND hwnd = nullptr;
    std::vector<Notification> notifications;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DELETEITEMSTRUCT> deleted;
    std::vector<UINT> colorsAsked;  // WM_CTLCOLOR* messages
    std::vector<WPARAM> keysToItem; // wParam of WM_VKEYTOITEM

    // Answers: the height WM_MEASUREITEM gives (0 keeps the proposal), the
    // answer to WM_VKEYTOITEM, the brush for WM_CTLCOLOREDIT (NULL: default).
    UINT measureHeight = 0;
    std::function<LRESULT(WORD key, WORD caret)> vkeyToItem;
    HBRUSH editBrush = nullptr;
    // Run when a control tells the host of a press (WM_PARENTNOTIFY).
    std::function<void(UINT message)> onPressInControl;

private:
    static LRESULT proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(
                hwnd, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<ControlHost*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (!self)
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        switch (msg) {
        case WM_COMMAND:
            if (lParam)
                self->notifications.push_back(
                    {LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
            return 0;
        case WM_DRAWITEM:
            self->drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            self->measured.push_back(*item);
            if (self->measureHeight)
                item->itemHeight = self->measureHeight;
            return TRUE;
        }
        case WM_DELETEITEM:
            self->deleted.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_PARENTNOTIFY:
            if (self->onPressInControl)
                self->onPressInControl(LOWORD(wParam));
            return 0;
        case WM_VKEYTOITEM:
            self->keysToItem.push_back(wParam);
            return self->vkeyToItem ? self->vkeyToItem(LOWORD(wParam), HIWORD(wParam)) : -1;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
            self->colorsAsked.push_back(msg);
            if (msg == WM_CTLCOLOREDIT && self->editBrush)
                return reinterpret_cast<LRESULT>(self->editBrush);
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        }
    }
};

// A session with the host window shown and fixed text metrics.
class ControlTest : public testdriver::SessionTest {
protected:
    void SetUp() override {
        testdriver::useFixedFontMetrics(CharWidth, 10, 3);
        host = std::make_unique<ControlHost>();
        testdriver::runUntilIdle();
    }
    void TearDown() override { host.reset(); }

    std::unique_ptr<ControlHost> host;
};

} // namespace controltest
