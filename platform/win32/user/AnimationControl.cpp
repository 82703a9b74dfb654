// The animation control ("SysAnimate32"): it opens an "AVI" resource and
// plays or stops it. Frames are not decoded; playing only changes the state
// the test driver reads, and the control shows a plain frame of the clip's
// size.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/mci/AviHeader.h"
#include "platform/win32/user/CommonControls.h"
#include "platform/win32/user/CommonControlsInternal.h"
#include "platform/win32/user/StandardControlsInternal.h"
#include "platform/win32/user/WinUser.h"

#include <optional>
#include <string_view>

namespace win32::user::controls {

namespace {

struct Animation {
    AnimationState shown;
    int width = 0; // of the clip's frames
    int height = 0;
};

StateTable<Animation>& animations() {
    static StateTable<Animation> table;
    return table;
}

std::string resourceLabel(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<UINT_PTR>(name));
    return name;
}

std::optional<mci::AviClipInfo> findClip(HMODULE module, LPCSTR name) {
    HRSRC found = FindResourceA(module, name, "AVI");
    if (!found)
        return std::nullopt;
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (!data)
        return std::nullopt;
    return mci::readAviHeader(std::string_view(data, SizeofResource(module, found)));
}

// The control takes the size of the clip's frames unless it centres them.
void fitToClip(HWND hwnd, const Animation& animation) {
    const DWORD style = styleOf(hwnd);
    if (style & ACS_CENTER)
        return;
    RECT r{0, 0, animation.width, animation.height};
    AdjustWindowRectEx(&r, style, FALSE, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT open(HWND hwnd, Animation& animation, HMODULE module, LPCSTR name) {
    animation = Animation{};
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!name)
        return TRUE; // closes the clip
    if (!module)
        module = reinterpret_cast<HMODULE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
    const std::optional<mci::AviClipInfo> clip = findClip(module, name);
    if (!clip)
        return FALSE;
    animation.shown.open = true;
    animation.shown.clip = resourceLabel(name);
    animation.shown.frames = static_cast<int>(clip->frames);
    animation.width = static_cast<int>(clip->width);
    animation.height = static_cast<int>(clip->height);
    fitToClip(hwnd, animation);
    return TRUE;
}

LRESULT play(HWND hwnd, Animation& animation, WPARAM repeat, LPARAM range) {
    if (!animation.shown.open)
        return FALSE;
    const int last = animation.shown.frames > 0 ? animation.shown.frames - 1 : 0;
    const int to = static_cast<short>(HIWORD(range));
    animation.shown.playing = true;
    animation.shown.from = LOWORD(range);
    animation.shown.to = to < 0 ? last : to;
    animation.shown.repeat = static_cast<int>(repeat);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

void paintAnimation(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, parentBrush(hwnd, hdc, WM_CTLCOLORSTATIC));
    if (auto animation = animations().find(hwnd); animation && animation->shown.open) {
        const int left = (client.right - animation->width) / 2;
        const int top = (client.bottom - animation->height) / 2;
        HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ oldPen = SelectObject(hdc, frame);
        HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
        Rectangle(hdc, left, top, left + animation->width, top + animation->height);
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(frame);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT animationProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        animations().make(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        animations().erase(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintAnimation(hwnd);
        return 0;
    default:
        break;
    }
    auto animation = animations().find(hwnd);
    if (!animation)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case ACM_OPENA:
        return open(hwnd, *animation, reinterpret_cast<HMODULE>(wParam), reinterpret_cast<LPCSTR>(lParam));
    case ACM_PLAY:
        return play(hwnd, *animation, wParam, lParam);
    case ACM_STOP:
        animation->shown.playing = false;
        return TRUE;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win32::user::controls

namespace win32::user {

AnimationState animationState(HWND hwnd) {
    auto animation = controls::animations().find(hwnd);
    return animation ? animation->shown : AnimationState{};
}

} // namespace win32::user
