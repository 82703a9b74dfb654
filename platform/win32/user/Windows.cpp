// Windows: creation and destruction, the tree of parents, owners and
// z-order, styles and the per-window slots, showing and hiding.

#include "platform/win32/gdi/Region.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/user/Clipboard.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace win32::user;

namespace win32::user {

namespace {

// One hook for the whole process: createWindow calls it, setCreateHook replaces it.
CreateHook& createHook() {
    static CreateHook hook;
    return hook;
}

// The z-order list that holds the window. A child's parent must still be registered, since the
// result of the lookup is used directly; ncDestroyTree keeps to this by finishing children before
// their parent.
std::vector<HWND>& siblingsOf(Window& w) {
    if (isTopLevel(w))
        return wm().topLevel;
    return wm().find(w.parent)->children;
}

void unlink(Window& w) {
    auto& list = siblingsOf(w);
    std::erase(list, w.handle);
}

// Tells each ancestor in turn, nearest first. For a button in a panel in a frame, the panel hears
// of it and then the frame, both with the button's id and handle. The climb ends at a top-level
// window or at one with WS_EX_NOPARENTNOTIFY, which still gets the message but does not pass it
// on.
void sendParentNotify(Window& child, UINT event) {
    Window* cur = &child;
    while (cur && !isTopLevel(*cur) && !(cur->exStyle & WS_EX_NOPARENTNOTIFY)) {
        Window* parent = wm().find(cur->parent);
        if (!parent)
            break;
        HWND childHandle = child.handle;
        SendMessageA(parent->handle, WM_PARENTNOTIFY, MAKEWPARAM(event, child.id),
                     reinterpret_cast<LPARAM>(childHandle));
        cur = parent;
    }
}

// The root counts as part of its own tree. The climb stops at a top-level window, so a popup is
// not in the tree of its owner.
bool isInTree(HWND root, HWND hwnd) {
    for (Window* w = wm().find(hwnd); w; w = isTopLevel(*w) ? nullptr : wm().find(w->parent))
        if (w->handle == root)
            return true;
    return false;
}

// Sends WM_DESTROY from the top down, so a parent can still use its children in its handler. The
// child list is read after that message, because the handler may have destroyed some of them or
// the window itself.
void sendDestroyTree(HWND hwnd) {
    Window* w = wm().find(hwnd);
    if (!w)
        return;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    w = wm().find(hwnd);
    if (!w)
        return;
    auto children = w->children;
    for (HWND child : children)
        sendDestroyTree(child);
}

// Takes a window out of the manager along with what refers to its handle there: timers, posted
// messages, focus, activation, capture and the owner links of other windows. It sends no message
// itself; callers send WM_NCDESTROY first. Unlinking comes before the removal because it needs the
// record to find the sibling list.
void finishWindow(HWND hwnd) {
    Window* w = wm().find(hwnd);
    if (!w)
        return;
    killTimersOf(hwnd);
    dropPostedFor(hwnd);
    releaseSurface(*w);
    if (wm().focus == hwnd)
        wm().focus = nullptr;
    if (wm().active == hwnd)
        wm().active = nullptr;
    if (wm().capture == hwnd)
        wm().capture = nullptr;
    for (auto& [handle, other] : wm().windows())
        if (other->owner == hwnd)
            other->owner = nullptr;
    unlink(*w);
    wm().remove(hwnd);
}

// Works from the bottom up, the reverse of sendDestroyTree: WM_NCDESTROY reaches a parent once its
// children are gone.
void ncDestroyTree(HWND hwnd) {
    Window* w = wm().find(hwnd);
    if (!w)
        return;
    auto children = w->children;
    for (HWND child : children)
        ncDestroyTree(child);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    finishWindow(hwnd);
}

// CW_USEDEFAULT in x replaces y too, and in width replaces height too. Positions step by 26 from 0
// to 182, and the ninth window starts at 0 again. On a 1920 by 1080 screen the default size is
// 1440 by 810.
void defaultPlacement(int& x, int& y, int& width, int& height) {
    static int cascade = 0;
    SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (x == CW_USEDEFAULT) {
        x = y = 26 * (cascade++ % 8);
    }
    if (width == CW_USEDEFAULT) {
        width = screen.cx * 3 / 4;
        height = screen.cy * 3 / 4;
    }
}

// Expects WS_VISIBLE to be cleared already. A top-level window is the display driver's business; a
// child leaves a hole in its parent, which has to be painted again.
void markHidden(Window& w) {
    if (isTopLevel(w))
        displayDriver().windowPlaced(w.handle, w.rect, false);
    else
        exposeUnder(w, w.rect);
}

void focusLeavesTree(HWND root) {
    if (wm().focus && isInTree(root, wm().focus))
        SetFocus(nullptr);
}

} // namespace

// Hands back the previous hook so that the caller can restore it.
CreateHook setCreateHook(CreateHook hook) {
    CreateHook old = std::move(createHook());
    createHook() = std::move(hook);
    return old;
}

// Hides or brings back the windows a top-level window owns directly. The mark hiddenWithOwner is
// set just on those that were showing, so a popup the program had hidden itself stays hidden when
// the owner is restored. The handles are collected first because ShowWindow runs window procedures
// that can change the top-level list.
void hideOwnedPopups(HWND owner, bool hide) {
    std::vector<HWND> owned;
    for (HWND top : wm().topLevel) {
        Window* w = wm().find(top);
        if (w && w->owner == owner)
            owned.push_back(top);
    }
    for (HWND hwnd : owned) {
        Window* w = wm().find(hwnd);
        if (!w)
            continue;
        if (hide && (w->style & WS_VISIBLE)) {
            w->hiddenWithOwner = true;
            ShowWindow(hwnd, SW_HIDE);
        } else if (!hide && w->hiddenWithOwner) {
            w->hiddenWithOwner = false;
            // SW_SHOWNA, so that returning popups do not take the activation from their owner.
            ShowWindow(hwnd, SW_SHOWNA);
        }
    }
}

// Registers the window first and then sends the creation messages: WM_GETMINMAXINFO (top-level),
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE and, for a child, WM_PARENTNOTIFY.
// Showing comes last. A handler may destroy the window at any of these steps, so the code looks it
// up again by handle and returns NULL once it is gone.
HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param,
                  std::unique_ptr<DialogState> dialog) {
    auto cls = findWindowClass(className, instance);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // The desktop as parent means no parent, so a WS_CHILD window asking for it fails below with
    // ERROR_TLW_WITH_WSCHILD.
    if (isDesktop(parent))
        parent = nullptr;
    if (parent && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }

    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.handle = wm().newHandle();
    w.cls = cls;
    w.proc = cls->proc;
    w.instance = instance;
    w.exStyle = exStyle;
    // Visibility is held back until the end. With the bit set now, ShowWindow would take the
    // window as already shown and skip WM_SHOWWINDOW and the first painting. The handlers still
    // see the requested style in the CREATESTRUCT.
    w.style = style & ~WS_VISIBLE;
    if (!child && !(style & WS_POPUP))
        w.style |= WS_CAPTION | WS_CLIPSIBLINGS; // an overlapped window always has a caption
    // The menu argument has two meanings: a control id for a child, a menu handle for a top-level
    // window.
    if (child) {
        w.parent = parent;
        w.id = reinterpret_cast<UINT_PTR>(menuOrId);
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    } else {
        // An owner is a top-level window: a control passed as parent is replaced by the window it
        // sits in. hideOwnedPopups and DestroyWindow rely on this when they compare owners with a
        // top-level handle.
        w.owner = parent ? topLevelOf(parent) : nullptr;
        w.menu = menuOrId;
        defaultPlacement(x, y, width, height);
    }
    // Negative sizes become 0, so the rectangle is not inverted.
    w.rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // Provisional, until WM_NCCALCSIZE gives the real client area.
    w.clientRect = w.rect;
    w.extra.assign(std::max(cls->windowExtra, 0), 0);
    w.scroll[SB_HORZ].max = (style & WS_HSCROLL) ? 100 : 0;
    w.scroll[SB_VERT].max = (style & WS_VSCROLL) ? 100 : 0;
    w.dialog = std::move(dialog);
    HWND hwnd = w.handle;
    // From here the manager owns the record, and the handle works in the functions that handlers
    // may call.
    wm().add(std::move(owned));
    // The list runs top first, so a new child goes to the bottom of the z-order, while a new
    // top-level window goes to the top of its band.
    if (child)
        wm().find(parent)->children.push_back(hwnd);
    else
        placeOnTop(hwnd);

    // Runs before the first message, so a hook that replaces the window procedure gets WM_NCCREATE
    // through the new one.
    if (createHook())
        createHook()(hwnd);

    // The structure holds height before width and y before x.
    CREATESTRUCTA cs{param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    if (!child) {
        // The result is not needed here; the call is made for its WM_GETMINMAXINFO, which a
        // top-level window receives before WM_NCCREATE.
        minMaxInfo(*wm().find(hwnd));
        if (!IsWindow(hwnd))
            return nullptr;
    }
    // A refusal here ends with WM_NCDESTROY alone, without WM_DESTROY. A -1 from WM_CREATE further
    // down goes through DestroyWindow and so gets both.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (IsWindow(hwnd)) {
            SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
            finishWindow(hwnd);
        }
        return nullptr;
    }
    Window* live = wm().find(hwnd);
    if (!live)
        return nullptr;
    // The message takes the window rectangle and leaves the client rectangle in its place. If {10,
    // 10, 210, 110} loses 4 on each side it becomes {14, 14, 206, 106}; WM_SIZE then reports 192
    // by 92 and WM_MOVE (14, 14).
    RECT client = live->rect;
    SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    if (!(live = wm().find(hwnd)))
        return nullptr;
    live->clientRect = client;
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!(live = wm().find(hwnd)))
        return nullptr;
    live->created = true;
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(client.right - client.left, client.bottom - client.top));
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    if (!(live = wm().find(hwnd)))
        return nullptr;
    if (child)
        sendParentNotify(*live, WM_CREATE);
    if (!IsWindow(hwnd))
        return nullptr;
    // A child gets the visible bit directly, without WM_SHOWWINDOW; a top-level window goes
    // through ShowWindow, which also tries to activate it.
    if (style & WS_VISIBLE) {
        if (child) {
            Window* c = wm().find(hwnd);
            c->style |= WS_VISIBLE;
            InvalidateRect(hwnd, nullptr, TRUE);
            c->frameDirty = true;
        } else {
            ShowWindow(hwnd, SW_SHOW);
        }
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Fills in the default size limits and lets the window change them through WM_GETMINMAXINFO. The
// left inset serves for both directions because the top one can include the caption. With a frame
// of 4 on an 800 by 600 screen the maximized window is 808 by 608 at (-4, -4), its borders just
// off the screen. The window is not touched after the message, so the result holds even if the
// handler destroyed it.
MINMAXINFO minMaxInfo(Window& w) {
    SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT ins = nonClientInsets(w);
    int frameX = ins.left, frameY = ins.left;
    MINMAXINFO info{};
    info.ptMaxSize = {screen.cx + 2 * frameX, screen.cy + 2 * frameY};
    info.ptMaxPosition = {-frameX, -frameY};
    info.ptMinTrackSize = {0, 0};
    info.ptMaxTrackSize = {screen.cx + 2 * frameX, screen.cy + 2 * frameY};
    SendMessageA(w.handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

} // namespace win32::user

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return createWindow(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                        instance, param, nullptr);
}

// Goes in a fixed order: owned windows, notice to the parent, hiding, capture, focus and
// activation, then WM_DESTROY from the top down and WM_NCDESTROY from the bottom up. The
// destroying flag makes a nested call for the same window return FALSE instead of starting again.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || isDesktop(hwnd) || w->destroying)
        return FALSE;
    w->destroying = true;
    const bool top = isTopLevel(*w);

    if (top) {
        // Collected first, because each nested call changes the top-level list.
        std::vector<HWND> owned;
        for (HWND other : wm().topLevel) {
            Window* o = wm().find(other);
            if (o && o->owner == hwnd)
                owned.push_back(other);
        }
        for (HWND o : owned)
            DestroyWindow(o);
    }
    if (!(w = wm().find(hwnd)))
        return TRUE;
    if (!top)
        sendParentNotify(*w, WM_DESTROY);
    // A parent's handler may have destroyed the parent, and this child with it. The window is gone
    // as asked, so that counts as success.
    if (!(w = wm().find(hwnd)))
        return TRUE;
    if (w->style & WS_VISIBLE) {
        w->style &= ~WS_VISIBLE;
        markHidden(*w);
    }
    if (wm().capture && isInTree(hwnd, wm().capture))
        ReleaseCapture();
    // The field is cleared directly instead of through SetFocus, so no focus message is sent from
    // here.
    if (wm().focus && isInTree(hwnd, wm().focus))
        wm().focus = nullptr;
    // Has to come before the window is finished: finishWindow would just clear the active handle
    // and choose no successor.
    if (top && wm().active == hwnd)
        activateNextAfter(hwnd);
    sendDestroyTree(hwnd);
    ncDestroyTree(hwnd);
    return TRUE;
}

// A popup reports its owner, a child its parent. An overlapped window reports NULL even when it
// has an owner; GetWindow with GW_OWNER still gives that.
HWND GetParent(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return nullptr;
    if (isTopLevel(*w))
        return (w->style & WS_POPUP) ? w->owner : nullptr;
    return w->parent;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = window(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_OWNER)
        return isTopLevel(*w) ? w->owner : nullptr;
    if (cmd == GW_CHILD) {
        // Top-level windows are kept in a list of their own, not among the desktop's children.
        if (isDesktop(hwnd))
            return wm().topLevel.empty() ? nullptr : wm().topLevel.front();
        return w->children.empty() ? nullptr : w->children.front();
    }
    if (isDesktop(hwnd))
        return nullptr;
    auto& list = isTopLevel(*w) ? wm().topLevel : wm().find(w->parent)->children;
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    // Next means below in the z-order and previous means above, since the list runs top first.
    case GW_HWNDNEXT:
        return (it != list.end() && it + 1 != list.end()) ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
        return (it != list.begin() && it != list.end()) ? *(it - 1) : nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    return GetWindow(hwnd ? hwnd : desktopHandle(), GW_CHILD);
}

// A window is not its own child, and ownership does not count: the climb ends at the first
// top-level window.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = wm().find(hwnd);
    while (w && !isTopLevel(*w)) {
        if (w->parent == parent)
            return TRUE;
        w = wm().find(w->parent);
    }
    return FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = window(hwnd);
    return w && !isTopLevel(*w) ? static_cast<int>(w->id) : 0;
}

// Looks at direct children only; with duplicate ids the topmost wins. Comparing as int makes an id
// stored as a wide -1 match a plain -1.
HWND GetDlgItem(HWND dialog, int id) {
    Window* w = window(dialog);
    if (!w)
        return nullptr;
    for (HWND child : w->children) {
        Window* c = wm().find(child);
        if (c && static_cast<int>(c->id) == id)
            return child;
    }
    return nullptr;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    // In a dialog these indexes name the dialog's own slots and hide the extra bytes at the same
    // offsets. Other non-negative indexes go on to the extra bytes.
    if (w->dialog && index >= 0) {
        switch (index) {
        case DWLP_MSGRESULT:
            return w->dialog->msgResult;
        case DWLP_DLGPROC:
            return reinterpret_cast<LONG_PTR>(w->dialog->proc);
        case DWLP_USER:
            return w->dialog->user;
        }
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_ID:
        return static_cast<LONG_PTR>(w->id);
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default:
        // The whole slot must fit: with 16 extra bytes and an 8-byte LONG_PTR, index 8 is accepted
        // and 9 is not. The copy is bytewise because the index need not be aligned.
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR value;
            std::memcpy(&value, w->extra.data() + index, sizeof value);
            return value;
        }
        return 0;
    }
}

// Returns the previous value, so 0 can mean a failure or a slot that held 0. The old value is read
// before the change, through the getter, so both agree on which slot an index names.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = window(hwnd);
    if (!w || isDesktop(hwnd))
        return 0;
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    if (w->dialog && index >= 0) {
        switch (index) {
        case DWLP_MSGRESULT:
            w->dialog->msgResult = value;
            return old;
        case DWLP_DLGPROC:
            w->dialog->proc = reinterpret_cast<DLGPROC>(value);
            return old;
        case DWLP_USER:
            w->dialog->user = value;
            return old;
        }
    }
    switch (index) {
    case GWLP_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_ID:
        w->id = static_cast<UINT_PTR>(value);
        break;
    case GWL_STYLE: {
        // Visibility and enabling change through their own calls; the other
        // bits take effect at once (WS_TABSTOP for the dialog manager, the
        // frame bits at the next frame change).
        DWORD keep = w->style & (WS_VISIBLE | WS_DISABLED);
        w->style = (static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_DISABLED)) | keep;
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            std::memcpy(w->extra.data() + index, &value, sizeof value);
            break;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return old;
}

LONG GetWindowLongA(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

// Style bits are widened without a sign, so WS_POPUP stays 0x80000000. Other values keep their
// sign, so -1 remains -1 in the wider slot.
LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG>(
            SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

// Returns whether the window was visible before, not whether the call worked. Position and state
// change first, then the window becomes visible, then it is activated, so a hidden window first
// shows at its final place.
BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = window(hwnd);
    if (!w || isDesktop(hwnd))
        return FALSE;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool top = isTopLevel(*w);

    if (cmd == SW_HIDE) {
        if (!wasVisible)
            return FALSE;
        // Sent while the window still counts as visible; the handler may destroy it, hence the new
        // lookup.
        SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = wm().find(hwnd)))
            return TRUE;
        w->style &= ~WS_VISIBLE;
        markHidden(*w);
        focusLeavesTree(hwnd);
        if (top && wm().active == hwnd)
            activateNextAfter(hwnd);
        return TRUE;
    }

    bool activateIt = top;
    switch (cmd) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!w->minimized) {
            // The normal rectangle is saved only when leaving the normal state. A maximized window
            // that is minimized keeps its older one, and since the maximized flag is dropped,
            // SW_RESTORE brings it back to the normal size.
            if (!w->maximized)
                w->normalRect = w->rect;
            w->minimized = true;
            w->maximized = false;
            // Far outside the screen, where Windows puts minimized windows too.
            const int x = -32000, y = -32000;
            SetWindowPos(hwnd, nullptr, x, y, 160, 24, SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageA(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
            hideOwnedPopups(hwnd, true);
        }
        activateIt = cmd == SW_SHOWMINIMIZED;
        break;
    case SW_MAXIMIZE: {
        if (!w->maximized) {
            if (!w->minimized)
                w->normalRect = w->rect;
            const bool wasMinimized = w->minimized;
            // The flags change before the window is moved, so handlers that run during the move
            // see the new state in IsZoomed and IsIconic.
            w->maximized = true;
            w->minimized = false;
            MINMAXINFO info = minMaxInfo(*w);
            SetWindowPos(hwnd, nullptr, info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x,
                         info.ptMaxSize.y, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            if (wasMinimized)
                hideOwnedPopups(hwnd, false);
        }
        break;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (w->minimized || w->maximized) {
            const bool wasMinimized = w->minimized;
            w->minimized = w->maximized = false;
            RECT r = w->normalRect;
            SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            if (wasMinimized)
                hideOwnedPopups(hwnd, false);
        }
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        activateIt = false;
        break;
    // SW_SHOW ends up here: placement stays as it is, and a top-level window is activated.
    default:
        break;
    }
    if (!(w = wm().find(hwnd)))
        return wasVisible;
    if (!wasVisible) {
        SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = wm().find(hwnd)))
            return FALSE;
        // Set before the invalidation, which has to find the window visible.
        w->style |= WS_VISIBLE;
        // What was behind the window shows there now: the window and every
        // window in it are painted, children that it clips included.
        invalidateAll(*w);
        if (top)
            displayDriver().windowPlaced(hwnd, w->rect, true);
    }
    // A disabled window is shown but not activated. The style is read afresh because handlers may
    // have changed it.
    if (activateIt && IsWindow(hwnd) && !(GetWindowLongA(hwnd, GWL_STYLE) & WS_DISABLED))
        activate(hwnd, WA_ACTIVE);
    return wasVisible;
}

// True only if the ancestors are visible too. IsWindowEnabled below looks at the window's own flag
// alone.
BOOL IsWindowVisible(HWND hwnd) {
    Window* w = wm().find(hwnd);
    return w && isVisible(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = wm().find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, so FALSE is the normal answer when disabling an
// enabled one. If the state does not change, no WM_ENABLE is sent.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = window(hwnd);
    if (!w || isDesktop(hwnd))
        return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable == !wasDisabled)
        return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled window takes no input, so focus and capture are taken from it and from its
        // descendants before it is told.
        focusLeavesTree(hwnd);
        if (wm().capture && isInTree(hwnd, wm().capture))
            ReleaseCapture();
    }
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = wm().find(hwnd);
    return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = wm().find(hwnd);
    return w && w->maximized;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    Window* w = window(hwnd);
    if (!w || !placement)
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    placement->showCmd = w->minimized ? SW_SHOWMINIMIZED : w->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    // While minimized or maximized, the current rectangle is not the normal one, so the saved one
    // is reported.
    placement->rcNormalPosition = (w->minimized || w->maximized) ? w->normalRect : w->rect;
    return TRUE;
}

// Goes through WM_SETTEXT, so a window procedure can react to the text or refuse it; NULL is
// passed on as an empty string.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd))
        return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0 || !IsWindow(hwnd))
        return 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    return IsWindow(hwnd) ? static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// A NULL argument matches anything, and the topmost match wins. The title must match exactly,
// including case.
HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    for (HWND hwnd : wm().topLevel) {
        Window* w = wm().find(hwnd);
        if (!w)
            continue;
        if (className && !sameText(w->cls->name, className))
            continue;
        if (windowName && w->text != windowName)
            continue;
        return hwnd;
    }
    return nullptr;
}

// Falls back to the window itself unless the popup recorded last is owned directly by it, visible
// and enabled.
HWND GetLastActivePopup(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return nullptr;
    HWND popup = wm().lastActivePopup;
    Window* p = wm().find(popup);
    if (p && p->owner == hwnd && (p->style & WS_VISIBLE) && !(p->style & WS_DISABLED))
        return popup;
    return hwnd;
}

namespace win32::user {

void resetBeeps();

void resetWindowSystem() {
    // Top-level windows are destroyed properly, so that the objects behind
    // them are told; what remains is forgotten.
    setCreateHook(nullptr);
    // Works on a copy, because destroying changes the list. The IsWindow check skips owned windows
    // that already went with their owner. The manager is reset last, since destroying windows
    // still uses its state.
    auto tops = wm().topLevel;
    for (HWND hwnd : tops)
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    resetPainting();
    resetBeeps();
    resetClipboard();
    wm().reset();
}

} // namespace win32::user
