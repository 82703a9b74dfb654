/*
 * Gives window procedures, controls and the window system a common set of numbers and memory
 * layouts; it holds declarations and no functions. A program describes a class in WNDCLASSA, and
 * from then on its WNDPROC receives WM_ numbers whose two parameters carry flags, ids or pointers
 * to the structures below. Controls report back through notification codes, and owner-drawn ones
 * through the item structures. Menus, dialogs and accelerators are described by plain structures
 * that point to arrays with a separate count. Several families reuse the same numbers, so a value
 * has meaning only together with the message, style or call it belongs to.
 */
#pragma once

// The constants and structures of the window system: window classes and
// styles, messages, input, painting, scroll bars, cursors, system metrics and
// colours, dialogs and message boxes. Field names, orders and numeric values
// are those of Win32, because callers fill and read these structures and name
// the constants.

#include "platform/win32/base/WinTypes.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Last-error values of the window system.
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
// For a window created with WS_CHILD but without a parent.
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;

// ---------------------------------------------------------------- classes

constexpr UINT CS_VREDRAW = 0x1;
constexpr UINT CS_HREDRAW = 0x2;
// In Win32 a class without this bit gets a second WM_LBUTTONDOWN where one with it gets
// WM_LBUTTONDBLCLK.
constexpr UINT CS_DBLCLKS = 0x8;
constexpr UINT CS_OWNDC = 0x20;
constexpr UINT CS_SAVEBITS = 0x800;
constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;

// The strings are plain pointers that the structure does not own. Zero the whole structure before
// filling it, since an unset field is otherwise read as a handle or a size.
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    // Extra bytes kept for each window, reached by offsets from 0 upwards. A class whose windows
    // use the DWLP_ slots needs at least 24: DWLP_USER starts at 16 and takes 8.
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using WNDCLASS = WNDCLASSA;

// ---------------------------------------------------------------- windows

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Zero, so it cannot be tested with `&`; a window is overlapped when neither WS_POPUP nor WS_CHILD
// is set.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Both WS_BORDER and WS_DLGFRAME (0x00800000 | 0x00400000). Test it with `(style & WS_CAPTION) ==
// WS_CAPTION`, because a bare `&` is also true for a window with just a border.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// This and WS_MAXIMIZEBOX are the same bits as WS_GROUP and WS_TABSTOP. They mean boxes on a
// window with a caption and keyboard navigation on a dialog's control, so look at the kind of
// window before reading them.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// The sum of WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX and WS_MAXIMIZEBOX: C0 + 08 +
// 04 + 02 + 01 = CF in the third byte.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x1;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x4;
constexpr DWORD WS_EX_TOPMOST = 0x8;
constexpr DWORD WS_EX_TOOLWINDOW = 0x80;
constexpr DWORD WS_EX_WINDOWEDGE = 0x100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x200;
// Lets Tab and arrow navigation in a dialog go into this window's children instead of treating it
// as a single control.
constexpr DWORD WS_EX_CONTROLPARENT = 0x10000;
// WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE.
constexpr DWORD WS_EX_OVERLAPPEDWINDOW = 0x300;

// The system's own slots have negative indexes, which keeps them apart from the offsets into a
// window's extra bytes, which start at 0.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;
// The same indexes as the GWL_ names, meant for the calls that carry pointer-sized values; a
// pointer passed through a 32-bit LONG would lose its upper half.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_ID = -12;
constexpr int GWLP_USERDATA = -21;
// Per-dialog slots of a dialog window: the result of a message handled by
// the dialog procedure, the procedure itself and a slot for the caller.
constexpr int DWLP_MSGRESULT = 0;
// The slots lie 8 bytes apart, so each has room for a 64-bit pointer. Code that assumes the 32-bit
// offsets 4 and 8 would hit the wrong slot.
constexpr int DWLP_DLGPROC = 8;
constexpr int DWLP_USER = 16;

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
// Next means further down the z-order, towards the bottom; GW_HWNDPREV goes towards the top.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// Modes, not bits: exactly one is passed, and combining two gives a different mode (1 | 2 is
// SW_SHOWMAXIMIZED).
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// Most of these flags switch something off, so passing 0 moves, sizes, restacks and activates the
// window at once. To change just the z-order pass SWP_NOSIZE | SWP_NOMOVE (0x3).
constexpr UINT SWP_NOSIZE = 0x1;
constexpr UINT SWP_NOMOVE = 0x2;
constexpr UINT SWP_NOZORDER = 0x4;
constexpr UINT SWP_NOREDRAW = 0x8;
constexpr UINT SWP_NOACTIVATE = 0x10;
// Has WM_NCCALCSIZE sent even when the size stays the same; needed after a style change that
// alters the frame.
constexpr UINT SWP_FRAMECHANGED = 0x20;
constexpr UINT SWP_SHOWWINDOW = 0x40;
constexpr UINT SWP_HIDEWINDOW = 0x80;

// Macros because a reinterpret_cast is not allowed in a constant expression. The values are
// markers for a place in the z-order, not windows, and HWND_TOP equals a null handle.
#define HWND_TOP (static_cast<HWND>(nullptr))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<LONG_PTR>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2)))

// Found in the low word of WM_ACTIVATE's wParam; the high word tells whether the window is
// minimized, so mask before comparing.
constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;

// Height comes before width and y before x. A 300 x 200 window at (10, 20) is stored as 200, 300,
// 20, 10, which matters for a positional initializer.
struct CREATESTRUCTA {
    // The caller's own pointer from the creation call, the usual way for a window procedure to
    // learn which object it serves.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // Signed, unlike the DWORD style constants: a WS_POPUP window shows a negative value here, so
    // test bits and do not compare sizes.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

// Arrives at WM_GETMINMAXINFO with the defaults filled in, so a handler changes just the fields it
// cares about. The track sizes limit dragging; ptMaxSize and ptMaxPosition describe the maximized
// window.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WINDOWPLACEMENT {
    // The caller sets this to the structure's size before the call.
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    // The restored rectangle, which stays known while the window is minimized or maximized; this
    // is the one to save between sessions.
    RECT rcNormalPosition;
};

// ---------------------------------------------------------------- messages

constexpr UINT WM_NULL = 0x0000;
// Follows WM_NCCREATE. In Win32 an answer of -1 abandons the creation, whereas WM_NCCREATE does so
// with FALSE.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// Not a queued message: it comes back as long as part of the window is invalid, so a handler that
// skips BeginPaint and validates nothing gets it endlessly.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// Belongs to no window and ends a message loop, so a window procedure does not see it through
// dispatching.
constexpr UINT WM_QUIT = 0x0012;
// A nonzero answer says the background is done; with 0, fErase in the PAINTSTRUCT stays set.
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
// In Win32 this can come before WM_NCCREATE, so a handler must cope with its per-window data not
// being there yet.
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_COMPAREITEM = 0x0039;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCCREATE = 0x0081;
// The last message a window gets, after its children are gone; per-window data may be freed here,
// not at WM_DESTROY.
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
// Its lParam holds screen coordinates as two signed 16-bit halves; on a monitor left of the main
// one x is negative, so extend the sign when unpacking.
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_GETDLGCODE = 0x0087;
// The frame's mouse messages lie 0x160 below the client ones: WM_LBUTTONDOWN 0x0201 becomes
// 0x00A1. Their wParam carries an HT code instead of MK_ flags, and their point is in screen
// coordinates.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
// WM_KEYFIRST and WM_KEYLAST are bounds for a retrieval filter, so WM_KEYFIRST shares its number
// with WM_KEYDOWN and the two cannot both be labels in one switch.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
// The variants for keys pressed with Alt are 4 above the plain ones: WM_KEYDOWN 0x0100 becomes
// 0x0104 and WM_CHAR 0x0102 becomes 0x0106.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
// retrieveTimer puts the timer's id in wParam and its TIMERPROC, which may be null, in lParam.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// The number is 0x0132 plus the CTLCOLOR_ kind: CTLCOLOR_EDIT (1) gives 0x0133 and CTLCOLOR_STATIC
// (6) gives 0x0138.
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// Stops short of WM_MOUSEWHEEL (0x020A), so a filter from WM_MOUSEFIRST to WM_MOUSELAST does not
// cover the wheel.
constexpr UINT WM_MOUSELAST = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
// One notch. The turn is a signed value in the high word of wParam, and finer wheels send parts of
// it, so add them up before dividing: 40 + 40 + 40 makes one notch.
constexpr int WHEEL_DELTA = 120;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_SIZING = 0x0214;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
// First number free for a window class's own messages. Dialogs already use the first two for
// DM_GETDEFID and DM_SETDEFID, so a dialog's private messages must start higher.
constexpr UINT WM_USER = 0x0400;

constexpr UINT PM_NOREMOVE = 0x0;
constexpr UINT PM_REMOVE = 0x1;

// A corner is the sum of its sides: WMSZ_TOP (3) + WMSZ_LEFT (1) = WMSZ_TOPLEFT (4), and
// WMSZ_BOTTOM (6) + WMSZ_RIGHT (2) = 8. Adding 9 gives the matching hit code, so WMSZ_LEFT
// corresponds to HTLEFT (10).
constexpr UINT WMSZ_LEFT = 1;
constexpr UINT WMSZ_RIGHT = 2;
constexpr UINT WMSZ_TOP = 3;
constexpr UINT WMSZ_TOPLEFT = 4;
constexpr UINT WMSZ_TOPRIGHT = 5;
constexpr UINT WMSZ_BOTTOM = 6;
constexpr UINT WMSZ_BOTTOMLEFT = 7;
constexpr UINT WMSZ_BOTTOMRIGHT = 8;

// WM_SYSCOMMAND codes (the low four bits are the system's own).
constexpr UINT SC_SIZE = 0xF000;
// Mask wParam with 0xFFF0 before comparing: a move begun on the caption arrives as 0xF012, which
// then becomes 0xF010.
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_KEYMENU = 0xF100;
constexpr UINT SC_RESTORE = 0xF120;

// WM_NCHITTEST answers.
constexpr int HTERROR = -2;
// In Win32 the hit test goes on to the windows of the same thread that lie beneath.
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
// A window that gives this answer for points in its client area can be dragged by its body.
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTMENU = 5;
constexpr int HTHSCROLL = 6;
constexpr int HTVSCROLL = 7;
constexpr int HTMINBUTTON = 8;
constexpr int HTMAXBUTTON = 9;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
constexpr int HTBORDER = 18;
constexpr int HTCLOSE = 20;

// ---------------------------------------------------------------- input

constexpr UINT MK_LBUTTON = 0x1;
// These are flags in a mouse message's wParam and differ from the virtual keys: the middle button
// is 0x10 here but 0x04 as VK_MBUTTON, and 0x10 as a key is VK_SHIFT.
constexpr UINT MK_RBUTTON = 0x2;
constexpr UINT MK_SHIFT = 0x4;
constexpr UINT MK_CONTROL = 0x8;
constexpr UINT MK_MBUTTON = 0x10;

constexpr int MA_ACTIVATE = 1;
// The "ANDEAT" answers drop the click that caused the activation; the others let it through to the
// window.
constexpr int MA_ACTIVATEANDEAT = 2;
constexpr int MA_NOACTIVATE = 3;
constexpr int MA_NOACTIVATEANDEAT = 4;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
// The Alt key. While it is held, keys arrive as WM_SYSKEYDOWN rather than WM_KEYDOWN.
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// Keypad digits run on from here, so digit 5 is 0x65. The digits and letters of the main keyboard
// have no names because their codes are the ASCII ones, 'A' being 0x41.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
// Function keys are consecutive: key n is VK_F1 + n - 1, so F12 is 0x70 + 11 = 0x7B.
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
// These codes name a key and not a character: ';' and ':' both come as VK_OEM_1, and the Shift
// state tells them apart. The characters noted are those of the US layout.
constexpr int VK_OEM_1 = 0xBA;      // ";:"
constexpr int VK_OEM_PLUS = 0xBB;   // "=+"
constexpr int VK_OEM_COMMA = 0xBC;  // ",<"
constexpr int VK_OEM_MINUS = 0xBD;  // "-_"
constexpr int VK_OEM_PERIOD = 0xBE; // ".>"
constexpr int VK_OEM_2 = 0xBF;      // "/?"
constexpr int VK_OEM_3 = 0xC0;      // "`~"
constexpr int VK_OEM_4 = 0xDB;      // "[{"
constexpr int VK_OEM_5 = 0xDC;      // "\|"
constexpr int VK_OEM_6 = 0xDD;      // "]}"
constexpr int VK_OEM_7 = 0xDE;      // "'\""

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    ULONG_PTR dwExtraInfo;
};

// ---------------------------------------------------------------- accelerators

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// An accelerator table resource (RT_ACCELERATOR) is an array of these.
struct ACCEL {
    BYTE fVirt;
    // A virtual key with FVIRTKEY, otherwise a character code. Ctrl+S is fVirt = FVIRTKEY |
    // FCONTROL (0x09) with key 'S' (0x53); FSHIFT and FCONTROL count just for virtual keys.
    WORD key;
    WORD cmd;
};
using LPACCEL = ACCEL*;

// ---------------------------------------------------------------- hooks

using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

constexpr int WH_MOUSE = 7;
constexpr int HC_ACTION = 0;
// The message was peeked at and stays queued, so the hook may see it again; acting on it here
// could act twice.
constexpr int HC_NOREMOVE = 3;

constexpr DWORD ERROR_INVALID_HOOK_HANDLE = 1404;
constexpr DWORD ERROR_INVALID_HOOK_FILTER = 1426;

// ---------------------------------------------------------------- menus

constexpr UINT MF_BYCOMMAND = 0x0;
// Positions start at 0 and count separators too. MF_BYCOMMAND is 0, so test for this bit to tell
// the two apart.
constexpr UINT MF_BYPOSITION = 0x400;
// MF_STRING, MF_ENABLED and MF_UNCHECKED are all 0: each is the absence of another flag and cannot
// be tested with `&`.
constexpr UINT MF_STRING = 0x0;
constexpr UINT MF_ENABLED = 0x0;
constexpr UINT MF_GRAYED = 0x1;
// An entry with this flag alone cannot be chosen yet looks normal; MF_GRAYED also draws it dimmed.
constexpr UINT MF_DISABLED = 0x2;
constexpr UINT MF_UNCHECKED = 0x0;
constexpr UINT MF_CHECKED = 0x8;
constexpr UINT MF_POPUP = 0x10;
constexpr UINT MF_SEPARATOR = 0x800;

constexpr UINT TPM_LEFTBUTTON = 0x0;
constexpr UINT TPM_LEFTALIGN = 0x0;
constexpr UINT TPM_RIGHTBUTTON = 0x2;
constexpr UINT TPM_NONOTIFY = 0x80;
// Makes the menu call itself answer the chosen id, or 0 when nothing was chosen, instead of
// sending WM_COMMAND.
constexpr UINT TPM_RETURNCMD = 0x100;

constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
constexpr DWORD ERROR_MENU_ITEM_NOT_FOUND = 1456;
constexpr DWORD ERROR_INVALID_ACCEL_HANDLE = 1403;

// A menu resource (RT_MENU) of this platform: the entries of the menu bar or
// pop-up as structures rather than packed binary data. An entry is a command
// (flags MF_STRING, with its id and text), a separator (MF_SEPARATOR) or a
// pop-up (MF_POPUP, with its own entries); MF_GRAYED, MF_DISABLED and
// MF_CHECKED give its first state. Texts keep "&" and "\t" as written.
struct MENUITEMTEMPLATE {
    UINT flags;
    WORD id;
    LPCSTR text;
    // Points to entries of this same type, so menus nest to any depth. The array is referenced and
    // not copied into the structure, so it must live as long as the template is in use.
    const MENUITEMTEMPLATE* items; // a pop-up's entries
    WORD itemCount;
};

struct MENUTEMPLATE {
    const MENUITEMTEMPLATE* items;
    WORD itemCount;
};
using LPCMENUTEMPLATEA = const MENUTEMPLATE*;

// ---------------------------------------------------------------- painting

struct PAINTSTRUCT {
    // Valid between BeginPaint and EndPaint, and clipped to the part that needs painting.
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// ---------------------------------------------------------------- scroll bars

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_DISABLENOSCROLL = 0x8;
constexpr UINT SIF_TRACKPOS = 0x10;
// Range, page, position and track position (0x1 | 0x2 | 0x4 | 0x10). SIF_DISABLENOSCROLL is left
// out, because it asks for a behaviour and names no field.
constexpr UINT SIF_ALL = 0x17;

// The vertical and horizontal names share numbers; whether WM_VSCROLL or WM_HSCROLL arrived tells
// the direction.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
// Sent repeatedly during a drag, with SB_THUMBPOSITION at its end. The message carries 16 bits of
// the position, so for ranges above 65535 read nTrackPos instead.
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// ---------------------------------------------------------------- cursors and icons

#define IDC_ARROW MAKEINTRESOURCE(32512)
// The names are integers dressed as string pointers and must not be read as text. IDC_ARROW and
// IDI_APPLICATION share 32512, since cursors and icons are separate resource types.
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

constexpr UINT LR_DEFAULTSIZE = 0x40;
// A shared image belongs to the system, and the caller must not destroy it.
constexpr UINT LR_SHARED = 0x8000;

constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// ---------------------------------------------------------------- system metrics and colours

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
// The width of the area within which a second click still counts as a double click; the time limit
// is a separate setting.
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

// ---------------------------------------------------------------- dialogs

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x800;

constexpr UINT DLGC_WANTARROWS = 0x1;
constexpr UINT DLGC_WANTTAB = 0x2;
// The control then also gets Enter and Escape, which the dialog would otherwise turn into its
// default button and IDCANCEL.
constexpr UINT DLGC_WANTALLKEYS = 0x4;
constexpr UINT DLGC_HASSETSEL = 0x8;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x10;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x20;
constexpr UINT DLGC_RADIOBUTTON = 0x40;
constexpr UINT DLGC_WANTCHARS = 0x80;
constexpr UINT DLGC_STATIC = 0x100;
constexpr UINT DLGC_BUTTON = 0x2000;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// The high word of DM_GETDEFID's answer when there is a default button. For IDOK the answer is
// 0x534B0001; check this word before trusting the low one as an id.
constexpr WORD DC_HASDEFID = 0x534B;

constexpr int IDOK = 1;
// Dialogs also send this id for Escape, even when they have no such button.
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A dialog template of this platform. Templates live in the resource table
// (RT_DIALOG) as these structures rather than as packed binary data. Position
// and sizes are in dialog units of the template's font.
struct DLGITEMTEMPLATE {
    LPCSTR className; // "Button", "Static", "Edit", "ListBox", "ComboBox" or a registered class
    WORD id;
    LPCSTR text;
    DWORD style;
    DWORD dwExtendedStyle;
    // Dialog units scale with the font: horizontally a quarter of the average character width,
    // vertically an eighth of its height. With characters 6 wide and 13 high, 40 units make 60
    // pixels across and 65 down.
    short x;
    short y;
    short cx;
    short cy;
};

struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    LPCSTR caption;
    LPCSTR fontFace; // with DS_SETFONT
    WORD pointSize;
    // In Win32 the order of the items is also the order in which Tab walks the controls.
    const DLGITEMTEMPLATE* items;
    WORD itemCount;
};
using LPCDLGTEMPLATEA = const DLGTEMPLATE*;

// ---------------------------------------------------------------- message boxes

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
// The button sets are numbers from 0 to 5, not bits, so mask before comparing: MB_YESNOCANCEL (3)
// contains the bits of MB_OKCANCEL and MB_ABORTRETRYIGNORE.
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = 0x40;
// Mask with this and compare: MB_ICONWARNING (0x30) includes the bits of both MB_ICONERROR and
// MB_ICONQUESTION. A whole type such as 0x123 splits into second button default, question icon,
// and Yes, No and Cancel.
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFBUTTON1 = 0x0;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;
constexpr UINT MB_APPLMODAL = 0x0;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// ---------------------------------------------------------------- standard controls

// Styles, messages and notifications of the standard controls.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
// The "AUTO" kinds change their own check mark on a click; the plain ones leave that to the
// parent's handler for BN_CLICKED.
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
// The low four bits hold one kind as a number. Testing `style & BS_DEFPUSHBUTTON` would also match
// BS_AUTOCHECKBOX (0x3), so mask first.
constexpr DWORD BS_TYPEMASK = 0xF;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WPARAM BST_PUSHED = 0x4;
constexpr WPARAM BST_FOCUS = 0x8;
// Zero is also the high word of a WM_COMMAND from a menu; lParam, the control's window, is null
// for the menu.
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DOUBLECLICKED = 5;

constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_ICON = 0x3;
// Shows "&" as it stands instead of underlining the character after it, which matters for file
// names and other text from outside.
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;

constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_NOHIDESEL = 0x100;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;

// The end is the position after the last selected character, so start equal to end means an empty
// selection with the caret there.
constexpr UINT EM_GETSEL = 0x00B0;
// Selects an edit control's text; the dialog manager does so for an edit
// reached with Tab.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_REPLACESEL = 0x00C2;
// Limits what the user can type or paste; in Win32 WM_SETTEXT may still put in a longer text.
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
// Sent before the changed text is drawn, and EN_CHANGE after it, although the numbers suggest the
// reverse.
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;
constexpr DWORD LBS_MULTIPLESEL = 0x8;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x10;
// An owner-drawn list without this keeps just the 32- or 64-bit value given with each item, so
// asking for an item's text yields that value instead of a string.
constexpr DWORD LBS_HASSTRINGS = 0x40;
constexpr DWORD LBS_USETABSTOPS = 0x80;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x100;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x400;
constexpr DWORD LBS_EXTENDEDSEL = 0x800;

constexpr UINT LB_ADDSTRING = 0x0180;
// Puts the item at the given index even in a list with LBS_SORT; LB_ADDSTRING is the one that
// sorts.
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETSEL = 0x0185;
// For single-selection lists; those with LBS_MULTIPLESEL or LBS_EXTENDEDSEL use LB_SETSEL.
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
// Takes no buffer size, so ask LB_GETTEXTLEN first and allow one more character for the
// terminating null.
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
constexpr UINT LB_SETTABSTOPS = 0x0192;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;
constexpr int LB_OKAY = 0;
// Also LB_GETCURSEL's answer when nothing is selected. Item data of -1 cannot be told from this
// error.
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
// Contains the bits of both other kinds, so `style & CBS_DROPDOWN` is true here too; compare
// `style & 0x3` to tell whether the text can be edited.
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD CBS_AUTOHSCROLL = 0x40;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD CBS_HASSTRINGS = 0x200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x400;

constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
constexpr int CB_OKAY = 0;
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
// The codes differ from the list box's: 4 means LBN_SETFOCUS from a list box but CBN_KILLFOCUS
// from a combo box, so a handler must know which control sent it.
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
// The user accepted the choice, whereas CBN_SELCHANGE also comes while the arrow keys merely move
// through the list.
constexpr WORD CBN_SELENDOK = 9;
// The control id of the edit box inside an editable combo box.
constexpr int ComboBoxEditId = 1001;

// The kinds of control a WM_CTLCOLOR message is about.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Owner-drawn controls.
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
// The actions say why drawing is asked for, the ODS_ bits what the item looks like afterwards; a
// handler that redraws everything from the state can ignore the action.
constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODA_SELECT = 0x2;
constexpr UINT ODA_FOCUS = 0x4;
constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_GRAYED = 0x2;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_CHECKED = 0x8;
constexpr UINT ODS_FOCUS = 0x10;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    // For lists and combo boxes an index, which is -1 (0xFFFFFFFF in this unsigned field) when the
    // list is empty and just the focus is to be shown.
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// The owner answers by writing itemHeight. There is no window handle in it, so the control is
// recognized by CtlID.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct DELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    ULONG_PTR itemData;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// The answer to WM_COMPAREITEM is -1, 0 or 1 as item 1 sorts before, equal to or after item 2. An
// index of -1 marks an item not yet in the list, so compare by the item data.
struct COMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    DWORD dwLocaleId;
};
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

// ---------------------------------------------------------------- clipboard

constexpr UINT CF_TEXT = 1;

// The start of every WM_NOTIFY structure: a handler reads `code` first and then casts the pointer
// to the larger type which that code implies.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;
