// The animation control ("SysAnimate32"): it opens an "AVI" resource and
// plays or stops it. It shows the clip's current frame (a clip whose frames
// cannot be decoded shows a plain frame of its size); while it plays, a
// window timer steps the frames at the clip's rate, from the first frame
// asked for to the last, as many times as asked. On Windows the control
// plays on a thread of its own, so that a clip goes on while the program
// waits in a call that blocks; here the blocking calls of the platform
// (Sleep, sockets) step the playing clips between their slices.

#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/mci/AviFrames.h"
#include "platform/win32/mci/AviHeader.h"
#include "platform/win32/user/CommonControls.h"
#include "platform/win32/user/CommonControlsInternal.h"
#include "platform/win32/user/StandardControlsInternal.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace win32::user {
bool retrieveTimer(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
} // namespace win32::user

namespace win32::user::controls {

namespace {

struct Animation {
    AnimationState shown;
    int width = 0; // of the clip's frames
    int height = 0;
    std::optional<mci::AviFrames> pictures;
    UINT stepMilliseconds = 0; // between frames while playing
    int playsLeft = 0;         // after this one; -1 for ever
};

constexpr UINT_PTR StepTimer = 1;

StateTable<Animation>& animations() {
    static StateTable<Animation> table;
    return table;
}

// The controls whose clip plays.
std::set<HWND>& playing() {
    static std::set<HWND> windows;
    return windows;
}

// While the thread is blocked: each playing clip whose step is due steps
// and shows its frame at once. Answers the shortest step of those that
// play on.
std::optional<DWORD> stepWhileBlocked() {
    std::optional<DWORD> next;
    for (HWND hwnd : std::vector<HWND>(playing().begin(), playing().end())) {
        MSG due{};
        if (retrieveTimer(&due, hwnd, WM_TIMER, WM_TIMER, true) && due.wParam == StepTimer) {
            DispatchMessageA(&due);
            UpdateWindow(hwnd);
        }
        if (auto animation = animations().find(hwnd); animation && animation->shown.playing)
            next = std::min(next.value_or(animation->stepMilliseconds), animation->stepMilliseconds);
    }
    return next;
}

std::string resourceLabel(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<UINT_PTR>(name));
    return name;
}

// The clip's bytes, nothing when there is no such resource.
std::optional<std::string_view> findClip(HMODULE module, LPCSTR name) {
    HRSRC found = FindResourceA(module, name, "AVI");
    if (!found)
        return std::nullopt;
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (!data)
        return std::nullopt;
    return std::string_view(data, SizeofResource(module, found));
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

void stop(HWND hwnd, Animation& animation) {
    if (animation.shown.playing)
        KillTimer(hwnd, StepTimer);
    animation.shown.playing = false;
    playing().erase(hwnd);
}

LRESULT open(HWND hwnd, Animation& animation, HMODULE module, LPCSTR name) {
    stop(hwnd, animation);
    animation = Animation{};
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!name)
        return TRUE; // closes the clip
    if (!module)
        module = reinterpret_cast<HMODULE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
    const std::optional<std::string_view> bytes = findClip(module, name);
    const std::optional<mci::AviClipInfo> clip = bytes ? mci::readAviHeader(*bytes) : std::nullopt;
    if (!clip)
        return FALSE;
    animation.shown.open = true;
    animation.shown.clip = resourceLabel(name);
    animation.shown.frames = static_cast<int>(clip->frames);
    animation.width = static_cast<int>(clip->width);
    animation.height = static_cast<int>(clip->height);
    animation.pictures = mci::AviFrames::read(std::string(*bytes));
    const double rate = clip->microsecondsPerFrame > 0 ? clip->microsecondsPerFrame / 1000.0 : 100.0;
    animation.stepMilliseconds = static_cast<UINT>(rate < 10 ? 10 : rate);
    fitToClip(hwnd, animation);
    return TRUE;
}

LRESULT play(HWND hwnd, Animation& animation, WPARAM repeat, LPARAM range) {
    if (!animation.shown.open)
        return FALSE;
    const int last = animation.shown.frames > 0 ? animation.shown.frames - 1 : 0;
    const int to = static_cast<short>(HIWORD(range));
    animation.shown.playing = true;
    animation.shown.from = std::min<int>(LOWORD(range), last);
    animation.shown.to = to < 0 || to > last ? last : to;
    animation.shown.repeat = static_cast<int>(repeat);
    animation.shown.frame = animation.shown.from;
    animation.playsLeft = static_cast<int>(repeat) < 0 ? -1 : static_cast<int>(repeat) - 1;
    SetTimer(hwnd, StepTimer, animation.stepMilliseconds, nullptr);
    playing().insert(hwnd);
    setBlockedWork(stepWhileBlocked);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// The next frame; past the last one the range starts again while plays are left.
void step(HWND hwnd, Animation& animation) {
    if (!animation.shown.playing)
        return;
    if (animation.shown.frame < animation.shown.to) {
        ++animation.shown.frame;
    } else if (animation.playsLeft != 0) {
        if (animation.playsLeft > 0)
            --animation.playsLeft;
        animation.shown.frame = animation.shown.from;
    } else {
        stop(hwnd, animation);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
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
        if (animation->pictures && animation->pictures->decodable() && animation->pictures->count() > 0) {
            const RECT frame{left, top, left + animation->width, top + animation->height};
            const auto& pixels =
                animation->pictures->frame(static_cast<std::uint32_t>(animation->shown.frame));
            gdi::paintPixels(hdc, frame, pixels, animation->pictures->width(), animation->pictures->height());
            EndPaint(hwnd, &ps);
            return;
        }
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
        KillTimer(hwnd, StepTimer);
        playing().erase(hwnd);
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
        stop(hwnd, *animation);
        return TRUE;
    case WM_TIMER:
        if (wParam == StepTimer)
            step(hwnd, *animation);
        return 0;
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
