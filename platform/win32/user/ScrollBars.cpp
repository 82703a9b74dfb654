// The standard scroll bars of a window: range, page and position, and the
// bar shown (narrowing the client area) while the range exceeds the page.

#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>

using namespace win32::user;

namespace {

// Keeps range, page and position of a window's two standard bars in its Window record and shows
// each bar through a style bit. The setters end in SetScrollInfo, which stores what the mask
// names, fits page and position to the range and then lets showBar add or remove the bar.
// ShowScrollBar switches the bars without touching that state.
ScrollBarState* barOf(HWND hwnd, int bar) {
    if (bar != SB_HORZ && bar != SB_VERT)
        return nullptr;
    Window* w = window(hwnd);
    return w ? &w->scroll[bar] : nullptr;
}

// The last position that still fills a page: a range of 0 to 99 with a page of 10 gives 99 - 9 =
// 90. A page of 0 or 1 gives the maximum itself.
int maxPosition(const ScrollBarState& s) {
    return std::max(s.min, s.max - std::max(static_cast<int>(s.page) - 1, 0));
}

// With a range of 0 to 99, a page of 99 still needs the bar and one of 100 does not. A page of 0
// needs it for any range beyond a single value.
bool wantsBar(const ScrollBarState& s) {
    if (s.max <= s.min)
        return false;
    return s.page == 0 || static_cast<long long>(s.page) <= static_cast<long long>(s.max) - s.min;
}

void showBar(HWND hwnd, int bar, bool show) {
    Window* w = wm().find(hwnd);
    if (!w)
        return;
    DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    // Nothing to change, so the frame is not worked out again.
    if (((w->style & bit) != 0) == show)
        return;
    if (show)
        w->style |= bit;
    else
        w->style &= ~bit;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        // A maximum below the minimum is raised to it, so the range is never reversed.
        s->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        s->page = info->nPage;
    // Counted in 64 bits, since a range across all of int would overflow.
    const long long span = static_cast<long long>(s->max) - s->min + 1;
    if (static_cast<long long>(s->page) > span)
        s->page = static_cast<UINT>(span);
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    // Done after range and page, as both move the upper limit.
    s->pos = std::clamp(s->pos, s->min, maxPosition(*s));
    // Saved before showBar, whose SetWindowPos may run the window procedure and change the state.
    const int pos = s->pos;
    const bool show = wantsBar(*s) || (info->fMask & SIF_DISABLENOSCROLL);
    // A call that sets only the position leaves the bar shown or hidden as it is.
    if (info->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL))
        showBar(hwnd, bar, show);
    if (Window* w = wm().find(hwnd); w && redraw)
        w->frameDirty = true;
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s || !info)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s->page;
    if (info->fMask & SIF_POS)
        info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s->trackPos;
    return TRUE;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    // The comma makes the result TRUE for an existing bar even when the position returned is 0.
    return barOf(hwnd, bar) && (SetScrollInfo(hwnd, bar, &info, redraw), true);
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s)
        return FALSE;
    if (minPos)
        *minPos = s->min;
    if (maxPos)
        *maxPos = s->max;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s)
        return 0;
    const int previous = s->pos;
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollBarState* s = barOf(hwnd, bar);
    return s ? s->pos : 0;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!IsWindow(hwnd))
        return FALSE;
    if (bar == SB_BOTH || bar == SB_HORZ)
        showBar(hwnd, SB_HORZ, show != FALSE);
    if (bar == SB_BOTH || bar == SB_VERT)
        showBar(hwnd, SB_VERT, show != FALSE);
    return TRUE;
}
