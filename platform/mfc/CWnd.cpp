/*
 * Binds C++ window objects to native window handles and turns window messages into virtual handler
 * calls. CreateEx arms a creation hook that attaches the object at the window's first message and
 * puts AfxWndProc in as its procedure; SubclassWindow does the same to a window that exists
 * already. From then on AfxWndProc looks the object up in the permanent map, pushes the message on
 * a shared stack and runs WindowProc, OnWndMsg and the handler, whose Default() reads that stack
 * to reach the replaced procedure. Control notifications are offered to the control's own object
 * before the parent deals with them. OnNcDestroy undoes the binding, and handles without an object
 * get temporary wrappers that live until DeleteTempMap.
 */
#include "platform/mfc/CWnd.h"

#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Objects bound to their windows by Attach, not owned by the map. Detach takes the entry out. The
// map is a function-local static, so it exists at first use even when a global object's
// constructor gets here early.
std::map<HWND, CWnd*>& permanentMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

// Wrappers owned by the map, made by FromHandle for windows that have no object of their own. An
// entry goes when DeleteTempMap runs or when Attach binds a real object to the handle.
std::map<HWND, std::unique_ptr<CWnd>>& tempMap() {
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The messages being handled, innermost last (Default() answers the last).
std::vector<MSG>& currentMessages() {
    // A stack, not a single slot: a handler that sends a message enters AfxWndProc again, and once
    // that returns the outer message must be current again.
    static std::vector<MSG> stack;
    return stack;
}

// The object whose window CreateEx is making; it is attached at the window's
// first message.
CWnd* g_wndInit = nullptr;

// Puts the pre-translation filter in place once per process. The flag is set before the call, so
// later CWnd constructions return at once.
void installApplicationFilter() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The application is looked up for each message, not captured here, because a window object
    // may be constructed before the application is. Without an application the walk up the window
    // tree runs directly.
    win32::user::setApplicationFilter([](MSG& msg) {
        if (CWinApp* app = AfxGetApp())
            return app->PreTranslateMessage(&msg) != FALSE;
        return AfxPreTranslateMessage(&msg) != FALSE;
    });
}

// Both halves are read as signed 16-bit numbers, since the mouse can be left of or above the
// origin. For lParam 0xFFF60005 the low word gives x = 5 and the high word 0xFFF6 gives y = -10,
// not 65526.
CPoint pointOf(LPARAM lParam) {
    return CPoint(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
}

} // namespace

// Gives the class the run-time type data that the class library's type checks use, with CCmdTarget
// as its base.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

void attachCreatedWindow(HWND hwnd) {
    // Runs as the creation hook, inside CreateWindowExA. With no object waiting the window is left
    // as it is.
    CWnd* wnd = g_wndInit;
    if (!wnd)
        return;
    // The hook is disarmed before anything else, so that a window made while this one is still
    // being created is not bound to the same object. The null pointer is also what
    // AfxUnhookWindowCreate takes as proof of attachment.
    g_wndInit = nullptr;
    win32::user::setCreateHook(nullptr);
    wnd->Attach(hwnd);
    // Attach has to come before this swap: AfxWndProc finds its object through the permanent map
    // and would treat an unknown handle with default processing only.
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // A class may name AfxWndProc as its own procedure. Storing it as the replaced one would make
    // DefWindowProc call back into AfxWndProc without end.
    if (old != AfxWndProc)
        wnd->m_pfnSuper = old;
}

// Call right before CreateWindowExA and pair with AfxUnhookWindowCreate right after it. There is
// one waiting slot, so a second call replaces the object that waits.
void AfxHookWindowCreate(CWnd* wnd) {
    g_wndInit = wnd;
    win32::user::setCreateHook(attachCreatedWindow);
}

// True when the window being made was attached.
bool AfxUnhookWindowCreate() {
    // Read before the slot is cleared: attachCreatedWindow has emptied it if the window sent a
    // message, while a pointer still there means that no window reached the object.
    const bool attached = g_wndInit == nullptr;
    g_wndInit = nullptr;
    win32::user::setCreateHook(nullptr);
    return attached;
}

// Stand for places in the z-order when passed to SetWindowPos, which reads their m_hWnd. They hold
// special values, not real windows, and are never entered in the permanent map.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// Each ordinary window object makes sure the filter is installed, so pre-translation works without
// a separate set-up call.
CWnd::CWnd() {
    installApplicationFilter();
}

// Used for the z-order markers. It skips the filter, so these globals touch nothing else while the
// program starts up.
CWnd::CWnd(HWND marker) : m_hWnd(marker) {}

// Destroys the window if this object is the one bound to it; markers and temporary wrappers fail
// the map test and leave the window alone. Messages sent by DestroyWindow here reach CWnd's own
// handlers, since the derived part is already gone. A derived class that needs its overrides to
// run must destroy the window in its own destructor.
CWnd::~CWnd() {
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        // OnNcDestroy has normally detached the object by now. This covers a window that was
        // already gone, so that the map keeps no pointer to a dead object.
        if (m_hWnd)
            Detach();
    }
}

// Looks up without creating anything: null means that no object was attached to the handle.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    auto it = permanentMap().find(hwnd);
    return it == permanentMap().end() ? nullptr : it->second;
}

// Answers the attached object if there is one, else a temporary wrapper, reused while it lives.
// Don't keep the pointer beyond the current message: idle processing frees the wrappers. Null
// gives null.
CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hwnd))
        return permanent;
    auto& temps = tempMap();
    auto it = temps.find(hwnd);
    if (it != temps.end())
        return it->second.get();
    // The wrapper is a plain CWnd whatever the window's class is, and the window's procedure is
    // not replaced, so its messages don't pass through the wrapper.
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hwnd;
    CWnd* result = wrapper.get();
    temps[hwnd] = std::move(wrapper);
    return result;
}

void CWnd::DeleteTempMap() {
    // The map is emptied before the wrappers are destroyed, so nothing that runs during their
    // destruction meets a half-freed entry. The clear() is there because a moved-from map has no
    // guaranteed content.
    auto temps = std::move(tempMap());
    tempMap().clear();
    for (auto& [hwnd, wrapper] : temps)
        wrapper->m_hWnd = nullptr;
}

// Binds the object to the handle without touching the window's procedure; CreateEx and
// SubclassWindow see to that. An object bound to the handle before loses its entry. A temporary
// wrapper for the handle is freed, so pointers to it end here.
BOOL CWnd::Attach(HWND hwnd) {
    if (!hwnd)
        return FALSE;
    m_hWnd = hwnd;
    permanentMap()[hwnd] = this;
    tempMap().erase(hwnd);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    if (hwnd) {
        auto it = permanentMap().find(hwnd);
        // Another object may have been attached to the same handle since; its entry must stay.
        if (it != permanentMap().end() && it->second == this)
            permanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return hwnd;
}

// ---------------------------------------------------------------- creation

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // The style gains WS_CHILD whatever the caller passes. The context travels as the creation
    // parameter and comes back in lpCreateParams of WM_CREATE.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    static_cast<LPVOID>(pContext));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Edges become a position and a size: left 10 and right 110 give x = 10 and width 100. The id
    // goes in the menu argument, which for a child window holds its control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    // The fields are filled in the order the structure declares them, which puts height before
    // width and y before x.
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(),     nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
                    x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    // PreCreateWindow may change any field, so the call below reads from cs and not from the
    // arguments. On refusal PostNcDestroy still runs, so that an object made to delete itself
    // there is not left over; the caller must not use such an object after FALSE.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hwnd =
        ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                          cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If the window was attached and then failed, WM_NCDESTROY has already led to PostNcDestroy,
    // and a second call could delete the object twice.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy(); // the window never reached this object
    // Uses the local handle and no member, as the object may have been deleted by now.
    return hwnd ? TRUE : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // Without CS_DBLCLKS the window would get no double-click messages. The background is a system
    // colour index plus one, the form in which a window class takes a colour in place of a brush.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
    return TRUE;
}

// FALSE when no window is attached. An object whose PostNcDestroy deletes it is gone when this
// returns.
BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// The last call an object gets for its window. It is empty here because many objects belong to
// their creator; a class made with new can override it to delete itself.
void CWnd::PostNcDestroy() {}

// Takes over a window made elsewhere, such as a dialog's control. The object is in the map before
// the procedure is swapped, so the first message through AfxWndProc already finds it. The replaced
// procedure is kept for DefWindowProc.
BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd))
        return FALSE;
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    if (old != AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

// FALSE without a parent or when the parent has no control with this id; the object then stays
// unattached.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hwnd = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hwnd ? SubclassWindow(hwnd) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The old procedure goes back while m_hWnd is still set, as Detach clears it. The window lives
    // on, and its handle is the answer.
    if (m_pfnSuper)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---------------------------------------------------------------- dispatch

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only attached objects count here. A window whose object has been detached but which still
    // has this procedure gets default processing.
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // The message stays current for Default() until the handler returns or throws.
    struct Current {
        Current(const MSG& msg) { currentMessages().push_back(msg); }
        ~Current() { currentMessages().pop_back(); }
    } current(MSG{hwnd, message, wParam, lParam, 0, {}});
    // The object may be deleted inside this call, by WM_NCDESTROY for one, so nothing afterwards
    // may touch it; leaving the scope changes the message stack alone.
    return wnd->WindowProc(message, wParam, lParam);
}

// Null outside message handling. The pointer goes into the stack's storage, which may move when a
// nested message is pushed, so read the fields before sending anything.
const MSG* CWnd::GetCurrentMessage() {
    return currentMessages().empty() ? nullptr : &currentMessages().back();
}

// A message that OnWndMsg doesn't take goes to default processing with its parameters unchanged.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Calls the procedure that was there before AfxWndProc, which keeps a subclassed control behaving
// as its class does. Without one the system's default is used.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the message as it arrived, not the arguments a handler was given: an override that
// passes changed values to the base handler doesn't change what the default sees. Outside a
// message it does nothing and answers 0.
LRESULT CWnd::Default() {
    const MSG* msg = GetCurrentMessage();
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

// Unpacks the message's parameters and calls its handler. TRUE means handled, with the answer in
// *pResult. FALSE leaves *pResult alone and makes WindowProc run the default, so a handler that
// returns through here must call Default() itself if it wants that.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    auto hwndOf = [](WPARAM value) { return reinterpret_cast<HWND>(value); };
    auto dcOf = [](WPARAM value) { return CDC::FromHandle(reinterpret_cast<HDC>(value)); };
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        result = 1;
        break;
    case WM_NOTIFY:
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        break;
    case WM_CREATE:
        // The handler's answer goes back to the system, where -1 makes the window's creation fail.
        result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NCDESTROY:
        OnNcDestroy();
        *pResult = 0;
        return TRUE; // the object may be gone
    case WM_PAINT:
        OnPaint();
        break;
    case WM_ERASEBKGND:
        result = OnEraseBkgnd(dcOf(wParam));
        break;
    case WM_SIZE:
        // Sizes are unsigned words, unlike the signed positions of WM_MOVE, where a low word of
        // 0xFFFF means x = -1.
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SIZING:
        OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam));
        // TRUE tells the system that the handler may have changed the rectangle in place.
        result = TRUE;
        break;
    case WM_MOVE:
        OnMove(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(hwndOf(wParam)));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(hwndOf(wParam)));
        break;
    case WM_ACTIVATE:
        // The low word says how the window is activated, the high word is non-zero when it is
        // minimised, and lParam names the other window, which may be null.
        OnActivate(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        break;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        break;
    case WM_KEYDOWN:
        // The low word is the repeat count; the high word carries the scan code and the key state
        // flags.
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), pointOf(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), pointOf(lParam));
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), pointOf(lParam));
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), pointOf(lParam));
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), pointOf(lParam));
        break;
    case WM_MBUTTONDOWN:
        OnMButtonDown(static_cast<UINT>(wParam), pointOf(lParam));
        break;
    case WM_MBUTTONUP:
        OnMButtonUp(static_cast<UINT>(wParam), pointOf(lParam));
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), pointOf(lParam));
        break;
    case WM_MOUSEACTIVATE:
        result = OnMouseActivate(FromHandle(hwndOf(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_PARENTNOTIFY:
        OnParentNotify(static_cast<UINT>(wParam), lParam);
        break;
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(hwndOf(wParam)), pointOf(lParam));
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_INITMENU:
        OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        break;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case WM_GETDLGCODE:
        result = OnGetDlgCode();
        break;
    case WM_SETCURSOR:
        result = OnSetCursor(FromHandle(hwndOf(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    // lParam is zero when the scroll comes from the window's own bars, so bar is then null.
    case WM_VSCROLL:
    case WM_HSCROLL: {
        auto* bar = static_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam)));
        if (message == WM_VSCROLL)
            OnVScroll(LOWORD(wParam), HIWORD(wParam), bar);
        else
            OnHScroll(LOWORD(wParam), HIWORD(wParam), bar);
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // Turns the message number into a control kind counted from 1: WM_CTLCOLOREDIT gives 1 and
        // WM_CTLCOLORSTATIC, five higher, gives 6. The scroll bar's colour message has no case
        // here and takes the default path.
        result = reinterpret_cast<LRESULT>(OnCtlColor(
            dcOf(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLOREDIT + 1));
        break;
    case WM_DRAWITEM:
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    case WM_MEASUREITEM:
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    case WM_DELETEITEM: {
        auto* item = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam);
        // The control's object is asked first and may set the result. Default() runs when the
        // control has no attached object or its object declines.
        if (!(item && ReflectLastMsg(item->hwndItem, &result)))
            result = Default();
        break;
    }
    case WM_COMPAREITEM: {
        auto* item = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam);
        if (!(item && ReflectLastMsg(item->hwndItem, &result)))
            result = Default();
        break;
    }
    case WM_VKEYTOITEM:
        if (!ReflectLastMsg(reinterpret_cast<HWND>(lParam), &result))
            result = Default();
        break;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam)));
        break;
    default:
        return FALSE;
    }
    *pResult = result;
    return TRUE;
}

// TRUE means that the message is used up and must not be dispatched. The base lets each one
// through.
BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

namespace {

// Asks the update handlers whether a command may run now.
class CTestCmdUI : public CCmdUI {
public:
    // Records the answer in place of changing a menu item or button, since there is none behind
    // this query.
    void Enable(BOOL bOn) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}

    // Starts as TRUE, so a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
};

} // namespace

// TRUE means that the command is dealt with. Commands without a control are checked against their
// update handler first; notifications from a control go to that control's object first. What
// remains goes to OnCmdMsg. For a control with wParam 0x03000065 the id is 0x65 (101) and the code
// 0x0300.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        // Menu commands and accelerators.
        if (id == 0)
            return FALSE;
        // An accelerator can fire while the menu is closed and its item's state is out of date, so
        // the update handler is asked at the moment of the command.
        CTestCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE; // disabled: dropped
        // The high word tells a menu from an accelerator, which makes no difference to handlers:
        // both are looked up as CN_COMMAND.
        code = CN_COMMAND;
    } else {
        if (ReflectLastMsg(control))
            return TRUE;
        // A control with id 0 can't be told apart in a message map, so its own object was the one
        // chance to handle it.
        if (id == 0)
            return FALSE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    if (header->hwndFrom && ReflectLastMsg(header->hwndFrom, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, header};
    // The notification code sits in the low word and WM_NOTIFY in the high word, which keeps it
    // apart from plain command codes: code -2 becomes 0x004EFFFE. The notify block lives on this
    // stack frame and is valid during the call alone.
    return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Runs on the control's object for a message its parent received. TRUE ends the matter, FALSE
// returns it to the parent. The base answers the colour messages, by way of CtlColor, and declines
// the rest.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* pResult) {
    if (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC) {
        HBRUSH brush =
            CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message - WM_CTLCOLOREDIT + 1);
        // No brush means that the control has no wish of its own, so the parent's colours apply.
        if (!brush)
            return FALSE;
        if (pResult)
            *pResult = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    return FALSE;
}

HBRUSH CWnd::CtlColor(CDC*, UINT) {
    return nullptr;
}

// Call on the control while the parent's message is the innermost one, as it is the message passed
// on. The spare result lets callers with no interest in the answer pass null.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    const MSG* msg = GetCurrentMessage();
    if (!msg)
        return FALSE;
    LRESULT ignored = 0;
    return OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult ? pResult : &ignored);
}

// Looks among attached objects alone: a temporary wrapper is a plain CWnd with no handling of its
// own to offer. A null handle is never in the map and gives FALSE.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    CWnd* child = FromHandlePermanent(hWndChild);
    return child ? child->SendChildNotifyLastMsg(pResult) : FALSE;
}

// Offers the message to the target window's object, then to each parent's, until one takes it.
// Windows without an attached object are passed over. A message posted to no window has a null
// handle, so the loop doesn't start and the answer is FALSE.
BOOL AfxPreTranslateMessage(MSG* pMsg) {
    for (HWND hwnd = pMsg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd)) {
            if (wnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (!(::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
            break; // up to the top-level window, not on to its owner
    }
    return FALSE;
}

// ---------------------------------------------------------------- handlers

int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}

void CWnd::OnNcDestroy() {
    // The pointer is cleared so that nobody reaches a window that is gone, and the posted WM_QUIT
    // ends the message loop: closing the main window ends the program.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Comes before the procedure and the handle are dropped, because Default() needs both.
    Default();
    // Restored only if AfxWndProc is still in place; if someone has subclassed the window on top
    // of it, that later procedure must not be cut out.
    if (m_pfnSuper && ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(AfxWndProc))
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    // Must stay last, as an override may delete the object.
    PostNcDestroy();
}

// Like most handlers here, passes the current message on to default processing. An override that
// still wants this calls the base handler; one that doesn't replaces the default. For WM_PAINT an
// override has to validate the window itself, or the message keeps coming.
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnSizing(UINT, LPRECT) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    return static_cast<int>(Default());
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
    // Only the low word is the event, as the high word may hold the child's id. The mouse events
    // that also come this way carry a position in lParam, not a window handle, so they must not be
    // reflected.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
        ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnInitMenu(CMenu*) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}

// A scroll bar control may handle its own scrolling first. The position argument is 16 bits wide;
// for longer ranges GetScrollInfo gives the full value.
void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
    if (pScrollBar && pScrollBar->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    if (pScrollBar && pScrollBar->SendChildNotifyLastMsg())
        return;
    Default();
}

// Asks the control for a brush by way of OnChildNotify and CtlColor, and uses the default's brush
// if it has none. An override that sets text colours does so on the device context it is given.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT result = 0;
    if (pWnd && pWnd->SendChildNotifyLastMsg(&result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (lpDrawItemStruct && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

// This message brings a control id but no window handle, so the control is looked up among this
// window's children. If none is found, the reflection answers FALSE and the default runs.
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (lpMeasureItemStruct &&
        ReflectLastMsg(::GetDlgItem(m_hWnd, static_cast<int>(lpMeasureItemStruct->CtlID))))
        return;
    Default();
}

void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}

// ---------------------------------------------------------------- geometry and state

BOOL CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    return ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

// For a child window the rectangle is in the parent's client coordinates. Edges become a size: top
// 20 and bottom 50 give a height of 30.
BOOL CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
    return MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                      bRepaint);
}

// A null pWndInsertAfter has the same value as HWND_TOP and puts the window on top, unless nFlags
// holds SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}
BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}
BOOL CWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}
void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}
void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

// A RECT is two points in a row, left/top and right/bottom, so each corner can be converted in
// place as a POINT.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// Grows a client rectangle to the window rectangle for the current style. Type 0 leaves out the
// room for a sunken client edge. A menu bar is not counted, as the call passes FALSE for it.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    DWORD exStyle = GetExStyle();
    if (nAdjustType == 0)
        exStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, exStyle);
}

// Centres over the given window, else over the parent for a child or over the owner for another
// window. A hidden or minimised owner has no useful place on the screen, so the screen's centre is
// used then.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT self;
    GetWindowRect(&self);
    const LONG width = self.right - self.left, height = self.bottom - self.top;
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT bounds = area;
    const bool child = (GetStyle() & WS_CHILD) != 0;
    HWND over = pAlternateOwner ? pAlternateOwner->m_hWnd
                                : (child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    if (child) {
        ::GetClientRect(over, &area);
        // A child is positioned in its parent's client coordinates, so the parent's client area
        // replaces the screen both as the centre and as the limit.
        bounds = area;
    } else if (over && ::IsWindowVisible(over) && !::IsIconic(over)) {
        ::GetWindowRect(over, &area);
    }
    // With an area from 0 to 800 and a width of 300 this gives 400 - 150 = 250.
    LONG x = (area.left + area.right) / 2 - width / 2;
    LONG y = (area.top + area.bottom) / 2 - height / 2;
    // Kept inside the screen (inside the parent for a child).
    if (x + width > bounds.right)
        x = bounds.right - width;
    // The left and top limits are applied last, so a window larger than its bounds keeps its
    // top-left corner in view: with bounds 0 to 800 and a width of 1000, x goes from -100 to -200
    // and then to 0.
    if (x < bounds.left)
        x = bounds.left;
    if (y + height > bounds.bottom)
        y = bounds.bottom - height;
    if (y < bounds.top)
        y = bounds.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------- tree, style and text

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

// Answers the window itself when it is not a child. The walk stops at the first window without
// WS_CHILD because GetParent would lead from there to the owner.
CWnd* CWnd::GetTopLevelParent() const {
    HWND hwnd = m_hWnd;
    while (hwnd && (::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = ::GetParent(hwnd);
    return FromHandle(hwnd);
}

// Starts at the parent, so a frame doesn't find itself; for a pop-up the first step leads to its
// owner. Only attached objects can be frames, since temporary wrappers are plain CWnds. Null when
// the top-level window is reached without one.
CFrameWnd* CWnd::GetParentFrame() const {
    for (HWND hwnd = ::GetParent(m_hWnd); hwnd; hwnd = ::GetParent(hwnd)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hwnd)))
            return frame;
        if (!(::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

CWnd* CWnd::GetLastActivePopup() const {
    return FromHandle(::GetLastActivePopup(m_hWnd));
}
CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Bits are removed first and then added, so a bit in both ends up set: style 5 with remove 4 and
// add 2 becomes 3. FALSE means that nothing changed, not that it failed.
BOOL modifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
    DWORD style = static_cast<DWORD>(::GetWindowLongA(hwnd, index));
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongA(hwnd, index, static_cast<LONG>(changed));
    // The system caches frame measurements, so a changed border or caption shows up only after a
    // SetWindowPos with a flag such as SWP_FRAMECHANGED. Position, size and order stay as they
    // are.
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return modifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return modifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}
int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthA(m_hWnd);
}
void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) {
    ::SetDlgItemTextA(m_hWnd, nID, lpszString);
}

// The window uses the font without owning it, so the CFont must live as long as the window draws
// with it. Null selects the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

// Null when the control draws with the system font, for which WM_GETFONT answers 0.
CFont* CWnd::GetFont() const {
    auto font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    return font ? CFont::FromHandle(font) : nullptr;
}

// Answers the icon that was set before. The window doesn't take ownership of either one.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                                                  reinterpret_cast<LPARAM>(hIcon)));
}

// FALSE holds back drawing during many changes, such as filling a list. After TRUE the window
// usually has to be invalidated to show them.
void CWnd::SetRedraw(BOOL bRedraw) {
    ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

// Null removes the menu. The previous menu is not destroyed and remains the caller's to free.
BOOL CWnd::SetMenu(CMenu* pMenu) {
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
}

// ---------------------------------------------------------------- focus, timers, painting, messages

CWnd* CWnd::SetFocus() {
    // The answer is the window that had the focus before, null when there was none; like other
    // FromHandle results it may be a temporary wrapper.
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}
CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}
CWnd* CWnd::GetDesktopWindow() {
    return FromHandle(::GetDesktopWindow());
}
// Without a callback the ticks arrive as WM_TIMER and reach OnTimer with this id. Setting an id
// that already runs restarts that timer.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}
CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}
void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}
// Pair each call with ReleaseDC on the same window. The wrapper is one from CDC::FromHandle and is
// not the caller's to delete.
CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}
int CWnd::ReleaseDC(CDC* pDC) {
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}
// Returns after the receiver has handled the message, so for a window of this thread its handler
// runs nested inside the current one.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
// Returns before the message is handled, so a pointer in its parameters must stay valid until
// then.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}
int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

// ---------------------------------------------------------------- scroll bars

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    // The system refuses the structure unless its size is filled in, so callers needn't do it.
    // They do have to set fMask to say which fields count.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The system call answers the scroll position, where 0 is a normal value, so it is not used as
    // a success flag.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Overwrites the caller's mask. Fields outside nMask keep whatever they held before.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}
int CWnd::GetScrollPos(int nBar) const {
    return ::GetScrollPos(m_hWnd, nBar);
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}
void CWnd::ScrollWindow(int xAmount, int yAmount, const RECT* lpRect, const RECT* lpClipRect) {
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// ---------------------------------------------------------------- classes

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // Class names are kept for the life of the process. A set's nodes don't move as it grows, so
    // the pointers handed out earlier stay valid.
    static std::set<std::string> names;
    HINSTANCE instance = AfxGetInstanceHandle();
    char name[128];
    // The name is built from all the arguments, so equal requests share one class and different
    // ones never collide. Style 8, for example, appears as ":8:" after the instance.
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(instance), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    const char* stored = names.insert(name).first->c_str();
    WNDCLASS wc{};
    if (::GetClassInfoA(instance, stored, &wc))
        return stored;
    // The class starts with the system's default procedure. When CreateEx attaches an object,
    // AfxWndProc replaces it and it becomes the one that DefWindowProc calls.
    wc = WNDCLASS{nClassStyle, ::DefWindowProcA, 0,       0,     instance, hIcon,
                  hCursor,     hbrBackground,    nullptr, stored};
    AfxRegisterClass(&wc);
    return stored;
}

// A class already registered under this name counts as success, even if its other fields differ
// from those given, so calling this again is harmless.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass) {
    WNDCLASS existing{};
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}
