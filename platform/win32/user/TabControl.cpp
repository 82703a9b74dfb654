// The tab control ("SysTabControl32"): one row of tabs over a framed body.
// A press on a tab that is not the current one asks the parent
// (TCN_SELCHANGING), selects it and tells the parent (TCN_SELCHANGE);
// TCM_SETCURSEL selects without telling anyone.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/CommonControls.h"
#include "platform/win32/user/CommonControlsInternal.h"
#include "platform/win32/user/StandardControlsInternal.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>

namespace win32::user::controls {

namespace {

using TabState = TabControlState;

StateTable<TabState>& tabs() {
    static StateTable<TabState> table;
    return table;
}

// Geometry in client pixels: the tabs stand TabTop below the top edge, the
// current one is drawn Lift pixels larger on every side but the bottom; the
// body's frame starts under the row; pages go Inset pixels inside it.
constexpr int TabTop = 2;
constexpr int Lift = 2;
constexpr int TextPadding = 6;
constexpr int Inset = 4;

int rowHeight(HWND hwnd) {
    return TextMeasure(drawingFont(hwnd)).lineHeight() + TextPadding;
}

int bodyTop(HWND hwnd) {
    return TabTop + rowHeight(hwnd);
}

// Every tab's rectangle as it stands when it is not the current one.
std::vector<RECT> tabRects(HWND hwnd, const TabState& state) {
    const TextMeasure measure(drawingFont(hwnd));
    const int height = measure.lineHeight() + TextPadding;
    std::vector<RECT> rects;
    int x = Lift;
    for (const std::string& text : state.items) {
        const int width = measure.width(text) + 2 * TextPadding;
        rects.push_back(RECT{x, TabTop, x + width, TabTop + height});
        x += width;
    }
    return rects;
}

bool contains(const RECT& r, POINT pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

RECT lifted(RECT r) {
    return RECT{r.left - Lift, r.top - Lift, r.right + Lift, r.bottom + 1};
}

int tabAt(HWND hwnd, const TabState& state, POINT pt) {
    const std::vector<RECT> rects = tabRects(hwnd, state);
    if (state.selection >= 0 && contains(lifted(rects[static_cast<size_t>(state.selection)]), pt))
        return state.selection;
    for (size_t i = 0; i < rects.size(); ++i)
        if (contains(rects[i], pt))
            return static_cast<int>(i);
    return -1;
}

LRESULT notify(HWND hwnd, UINT code) {
    HWND parent = GetParent(hwnd);
    if (!parent)
        return 0;
    NMHDR header{};
    header.hwndFrom = hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    header.code = code;
    return SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The user chooses a tab: the parent may refuse before anything changes.
void choose(HWND hwnd, int index) {
    auto state = tabs().find(hwnd);
    if (!state || index < 0 || index == state->selection)
        return;
    if (notify(hwnd, TCN_SELCHANGING))
        return;
    state = tabs().find(hwnd); // the parent may have changed the tabs meanwhile
    if (!state || index >= static_cast<int>(state->items.size()))
        return;
    state->selection = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    notify(hwnd, TCN_SELCHANGE);
}

// Highlight on the left and top, shadow on the right.
void drawRaised(HDC hdc, const RECT& r, bool bottomShadow) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(hdc, GetStockObject(WHITE_PEN));
    MoveToEx(hdc, r.left, r.bottom - 1, nullptr);
    LineTo(hdc, r.left, r.top);
    LineTo(hdc, r.right - 1, r.top);
    SelectObject(hdc, shadow);
    LineTo(hdc, r.right - 1, r.bottom - 1);
    if (bottomShadow)
        LineTo(hdc, r.left, r.bottom - 1);
    SelectObject(hdc, old);
    DeleteObject(shadow);
}

void paintTabs(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    auto state = tabs().find(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (state) {
        drawRaised(hdc, RECT{client.left, bodyTop(hwnd), client.right, client.bottom}, true);
        HGDIOBJ oldFont = SelectObject(hdc, drawingFont(hwnd));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        const std::vector<RECT> rects = tabRects(hwnd, *state);
        for (size_t i = 0; i < rects.size(); ++i) {
            const bool current = static_cast<int>(i) == state->selection;
            RECT r = current ? lifted(rects[i]) : rects[i];
            FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE)); // the current tab opens onto the body
            drawRaised(hdc, r, false);
            const std::string& text = state->items[i];
            DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

LRESULT insertItem(HWND hwnd, TabState& state, WPARAM index, const TCITEMA* item) {
    if (!item)
        return -1;
    const size_t at = std::min<size_t>(index, state.items.size());
    const std::string text = (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "";
    state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(at), text);
    if (state.selection < 0)
        state.selection = 0; // the first tab comes selected
    else if (static_cast<int>(at) <= state.selection)
        ++state.selection;
    InvalidateRect(hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(at);
}

} // namespace

LRESULT tabControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        tabs().make(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        tabs().erase(hwnd);
        forgetFont(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
        rememberFont(hwnd, reinterpret_cast<HFONT>(wParam));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(rememberedFont(hwnd));
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintTabs(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (auto state = tabs().find(hwnd))
            choose(hwnd,
                   tabAt(hwnd, *state,
                         POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}));
        return 0;
    default:
        break;
    }
    auto state = tabs().find(hwnd);
    if (!state)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    const int count = static_cast<int>(state->items.size());
    switch (msg) {
    case TCM_GETITEMCOUNT:
        return count;
    case TCM_INSERTITEMA:
        return insertItem(hwnd, *state, wParam, reinterpret_cast<const TCITEMA*>(lParam));
    case TCM_DELETEALLITEMS:
        state->items.clear();
        state->selection = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count)
            return FALSE;
        *rect = tabRects(hwnd, *state)[wParam];
        return TRUE;
    }
    case TCM_GETCURSEL:
        return state->selection;
    case TCM_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= count)
            return -1;
        const int previous = state->selection;
        state->selection = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return previous;
    }
    case TCM_ADJUSTRECT: {
        // wParam FALSE: the display area of a window rectangle; TRUE: the
        // window rectangle of a display area.
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return 0;
        const int sign = wParam ? -1 : 1;
        rect->left += sign * Inset;
        rect->top += sign * (bodyTop(hwnd) + Inset);
        rect->right -= sign * Inset;
        rect->bottom -= sign * Inset;
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win32::user::controls

namespace win32::user {

TabControlState tabControlState(HWND tab) {
    auto state = controls::tabs().find(tab);
    return state ? *state : TabControlState{};
}

} // namespace win32::user
