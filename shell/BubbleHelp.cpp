#include "shell/BubbleHelp.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/mfc/CFrameWnd.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"

namespace {

// One copy for the program: the tip's class, its font and the height of a
// line of it. The instance that made them leaves them to the next one only
// while it lives, since the platform objects go with it.
std::string g_className;
HFONT g_font = nullptr;
int g_lineHeight = 0;

bool isButtonMessage(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        return true;
    default:
        return false;
    }
}

// Left and top inclusive, right and bottom exclusive; an empty rectangle
// holds nothing.
bool contains(const GraphicsMgmt::Rect& r, POINT p) {
    return !r.isEmpty() && r.contains(GraphicsMgmt::Point(p.x, p.y));
}

} // namespace

BubbleHelp* BubbleHelp::s_current = nullptr;
HHOOK BubbleHelp::s_hook = nullptr;

UINT BubbleHelp::queryMessage() {
    return RegisterWindowMessageA("regmsg_GET_BUBBLEHELPINFO");
}

UINT BubbleHelp::sizeMessage() {
    return RegisterWindowMessageA("regmsg_SIZE_BUBBLEHELPINFO");
}

UINT BubbleHelp::drawMessage() {
    return RegisterWindowMessageA("regmsg_DRAW_BUBBLEHELPINFO");
}

BubbleHelp::BubbleHelp() {
    resetRecord();
    s_current = this;
    queryMessage();
    sizeMessage();
    drawMessage();
}

BubbleHelp::~BubbleHelp() {
    removeHook();
    if (m_brush != nullptr)
        DeleteObject(m_brush);
    if (s_current == this) {
        s_current = nullptr;
        if (g_font != nullptr)
            DeleteObject(g_font);
        g_font = nullptr;
        g_className.clear();
        g_lineHeight = 0;
    }
}

void BubbleHelp::removeHook() {
    if (s_hook != nullptr)
        UnhookWindowsHookEx(s_hook);
    s_hook = nullptr;
}

BOOL BubbleHelp::DestroyWindow() {
    removeHook();
    return CWnd::DestroyWindow();
}

void BubbleHelp::resetRecord() {
    m_info.text = nullptr;
    m_info.id = -1;
    m_info.flags = 0;
    m_info.hotRect = GraphicsMgmt::Rect();
}

BOOL BubbleHelp::create(CWnd* parent) {
    m_parent = parent;
    if (g_className.empty()) {
        HBRUSH brush = CreateSolidBrush(PALETTERGB(255, 255, 204));
        if (brush == nullptr)
            return FALSE;
        if (m_brush != nullptr)
            DeleteObject(m_brush);
        m_brush = brush;
        LPCSTR name = AfxRegisterWndClass(CS_BYTEALIGNCLIENT | CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                          m_brush, nullptr);
        if (name == nullptr || *name == '\0')
            return FALSE;
        g_className = name;
    }
    m_created = CreateEx(WS_EX_TOPMOST, g_className.c_str(), "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                         parent != nullptr ? parent->m_hWnd : nullptr, nullptr);
    if (g_font == nullptr && m_hWnd != nullptr) {
        HDC dc = ::GetDC(m_hWnd);
        LOGFONTA description{};
        description.lfHeight = -MulDiv(-10, GetDeviceCaps(dc, LOGPIXELSY), 72);
        description.lfCharSet = ANSI_CHARSET;
        description.lfClipPrecision = CLIP_STROKE_PRECIS | CLIP_LH_ANGLES;
        description.lfQuality = DEFAULT_QUALITY;
        description.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
        g_font = CreateFontIndirectA(&description);
        if (g_font == nullptr) {
            ::ReleaseDC(m_hWnd, dc);
            return FALSE;
        }
        HGDIOBJ old = SelectObject(dc, g_font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        g_lineHeight = metrics.tmHeight + metrics.tmExternalLeading + 6 * GetSystemMetrics(SM_CYBORDER);
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        s_hook = SetWindowsHookExA(WH_MOUSE, &BubbleHelp::mouseHook, nullptr, GetCurrentThreadId());
    }
    return m_created;
}

LRESULT CALLBACK BubbleHelp::mouseHook(int code, WPARAM wParam, LPARAM lParam) {
    BubbleHelp* tip = s_current;
    const auto message = static_cast<UINT>(wParam);
    if (code >= 0 && tip != nullptr && tip->hasWindow()) {
        const auto* hook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
            const POINT p = hook->pt;
            const GraphicsMgmt::Point& rest = tip->m_info.screenPoint;
            // Moves that leave the pointer where it rests, or inside the
            // area a window asked to keep, change nothing and go nowhere.
            if ((p.x == rest.x && p.y == rest.y) || contains(tip->m_info.hotRect, p))
                return 1;
            tip->restartDelay(p, hook->hwnd);
        } else if (isButtonMessage(message)) {
            tip->hideTip();
        }
    }
    return CallNextHookEx(s_hook, code, wParam, lParam);
}

void BubbleHelp::restartDelay(POINT screen, HWND under) {
    m_info.hotRect = GraphicsMgmt::Rect();
    m_windowUnderMouse = under;
    m_info.screenPoint = GraphicsMgmt::Point(screen.x, screen.y);
    ShowWindow(SW_HIDE);
    UpdateWindow();
    KillTimer(RestTimer);
    KillTimer(DisplayTimer);
    SetTimer(RestTimer, RestDelay, nullptr);
}

void BubbleHelp::hideTip() {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    ShowWindow(SW_HIDE);
    KillTimer(RestTimer);
    KillTimer(DisplayTimer);
}

void BubbleHelp::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == RestTimer) {
        KillTimer(RestTimer);
        KillTimer(DisplayTimer);
        resetRecord();
        askWindows();
    } else if (nIDEvent == DisplayTimer) {
        KillTimer(RestTimer);
        KillTimer(DisplayTimer);
        hideTip();
    }
    CWnd::OnTimer(nIDEvent);
}

// Only a pointer over the window the user works in (the active window's
// frame, or the dialog it has open) gets a tip.
void BubbleHelp::askWindows() {
    POINT cursor{};
    GetCursorPos(&cursor);
    CWnd* active = CWnd::GetActiveWindow();
    if (active == nullptr) {
        hideTip();
        return;
    }
    if (CFrameWnd* frame = active->GetParentFrame())
        active = frame;
    CWnd* popup = active->GetLastActivePopup();
    RECT area{};
    if (popup != nullptr)
        popup->GetWindowRect(&area);
    const bool inside =
        cursor.x >= area.left && cursor.x < area.right && cursor.y >= area.top && cursor.y < area.bottom;
    if (popup == nullptr || !inside) {
        hideTip();
        return;
    }
    m_ownerDrawnWindow = nullptr;
    for (HWND window = m_windowUnderMouse; window != nullptr && IsWindow(window);
         window = ::GetParent(window)) {
        POINT client{m_info.screenPoint.x, m_info.screenPoint.y};
        ::ScreenToClient(window, &client);
        m_info.clientPoint = GraphicsMgmt::Point(client.x, client.y);
        if (SendMessageA(window, queryMessage(), 0, reinterpret_cast<LPARAM>(&m_info)) != 0) {
            if (m_info.flags & OwnerDrawn)
                m_ownerDrawnWindow = window;
            showAt(m_info.screenPoint.x, m_info.screenPoint.y, m_info.text);
            SetTimer(DisplayTimer, DisplayTime, nullptr);
            return;
        }
        m_info.id = ::GetDlgCtrlID(window);
    }
}

// The tip sits under the pointer and is kept inside the parent's right and
// bottom edges, and then inside the screen's left and top edges.
void BubbleHelp::showAt(int x, int y, const char* text) {
    SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
    ShowWindow(SW_HIDE);
    UpdateWindow();
    SetWindowText(text != nullptr ? text : "");
    RECT tip{};
    GetWindowRect(&tip);
    RECT parent{};
    if (m_parent != nullptr)
        m_parent->GetWindowRect(&parent);
    const int top = y + GetSystemMetrics(SM_CYCURSOR) - g_lineHeight;
    RECT r{x, top, x + (tip.right - tip.left) + 5, top + (tip.bottom - tip.top) + 5};
    const int dx = std::min(0L, static_cast<long>(parent.right - r.right));
    const int dy = std::min(0L, static_cast<long>(parent.bottom - r.bottom));
    if (dx != 0 || dy != 0) {
        r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        const int toRight = r.left < 0 ? -r.left : 0;
        const int down = r.top < 0 ? -r.top : 0;
        r = RECT{r.left + toRight, r.top + down, r.right + toRight, r.bottom + down};
    }
    SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void BubbleHelp::resizeForText(const char* text) {
    RECT r{};
    GetWindowRect(&r);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, g_font);
    if (m_info.flags & OwnerDrawn) {
        const auto answer =
            static_cast<DWORD>(SendMessageA(m_ownerDrawnWindow, sizeMessage(), reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(&m_info)));
        m_ownerDrawnSize = SIZE{LOWORD(answer), HIWORD(answer)};
        r.right = r.left + m_ownerDrawnSize.cx;
        r.bottom = r.top + m_ownerDrawnSize.cy;
    } else {
        SIZE extent{};
        GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
        r.right = r.left + extent.cx + 6 * GetSystemMetrics(SM_CXBORDER);
        r.bottom = r.top + g_lineHeight;
    }
    MoveWindow(&r, TRUE);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

LRESULT BubbleHelp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) {
        const char* text = reinterpret_cast<const char*>(lParam);
        resizeForText(text != nullptr ? text : "");
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void BubbleHelp::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client{};
    GetClientRect(&client);
    HGDIOBJ old = SelectObject(dc, g_font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    if (m_info.flags & OwnerDrawn) {
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        SendMessageA(m_ownerDrawnWindow, drawMessage(), reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(&m_info));
    } else {
        char text[256] = "";
        const int length = GetWindowText(text, sizeof text);
        SIZE extent{};
        GetTextExtentPoint32A(dc, text, length, &extent);
        SetTextAlign(dc, TA_CENTER);
        TextOutA(dc, client.right / 2, (client.bottom - extent.cy) / 2, text, length);
    }
    SelectObject(dc, old);
    EndPaint(m_hWnd, &paint);
}
