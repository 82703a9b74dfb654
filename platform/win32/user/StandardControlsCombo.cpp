// The combo box: a selection field (an edit box, or the chosen item drawn
// by the combo box or its parent) over a list that stays below it (simple)
// or drops down in a pop-up of its own. The list is the list engine of the
// list boxes; the combo box turns what the user does into its own
// notifications (CBN_*).

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/StandardControls.h"
#include "platform/win32/user/StandardControlsInternal.h"
#include "platform/win32/user/StandardControlsList.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cstring>

namespace win32::user::controls {

namespace {

// Runs a combo box around a list engine that is separate from the window showing it: the list's
// items and selection stay in ComboState, and a list window is attached as their view, from
// creation in a simple box and while dropped in the others. Messages to the box are translated for
// the list, passed to the edit field or handled here. The list window finds its box through
// listOwners and works on the same state. Notifications run the parent's code, which may destroy
// the box, so steps that follow one often test IsWindow first.
constexpr int Edge = 2;         // the sunken edge around the field
constexpr int ButtonWidth = 16; // the drop button, as wide as a scroll bar
constexpr int FieldExtra = 6;   // the field is its item height and this high
constexpr int SimpleListId = 1000;

enum class Kind { Simple, DropDown, DropDownList };
enum class CloseUp { Choose, Cancel };

// Called once, when WM_NCCREATE builds the state, as is kindOf; a style changed later reaches
// neither the list nor the kind.
DWORD listStyleOf(DWORD comboStyle) {
    DWORD style = 0;
    if (comboStyle & CBS_SORT)
        style |= LBS_SORT;
    if (comboStyle & CBS_OWNERDRAWFIXED)
        style |= LBS_OWNERDRAWFIXED;
    if (comboStyle & CBS_HASSTRINGS)
        style |= LBS_HASSTRINGS;
    return style;
}

// The two low bits form a number and are not separate flags: CBS_DROPDOWNLIST is 3, which contains
// the bits of both CBS_SIMPLE (1) and CBS_DROPDOWN (2). A style with neither bit counts as simple.
Kind kindOf(DWORD style) {
    switch (style & 0x3) {
    case CBS_DROPDOWN:
        return Kind::DropDown;
    case CBS_DROPDOWNLIST:
        return Kind::DropDownList;
    default:
        return Kind::Simple;
    }
}

struct ComboState {
    explicit ComboState(HWND hwnd)
        : list(hwnd, ODT_COMBOBOX, listStyleOf(styleOf(hwnd))), kind(kindOf(styleOf(hwnd))) {}
    ListCore list;
    Kind kind;
    // Stays null in a drop-down list. The code tests it to learn whether the focus, the text and
    // the caret belong to a child or to the box itself.
    HWND edit = nullptr;
    HWND listWindow = nullptr; // the pop-up while dropped, or a simple box's list
    bool dropped = false;
    bool openedByPress = false; // the press that dropped the list is not yet released
    // The selection a cancelled list returns to, and the one a choice is compared with before
    // CBN_SELCHANGE is sent. Keys that change the selection move it along, since they have already
    // reported the change.
    int selectionAtDrop = -1;
    int fieldItemHeight = 0; // CB_GETITEMHEIGHT (-1)
    int droppedHeight = 0;   // the height asked for, the list included
    int droppedWidth = 0;
    bool focused = false; // the focus is on the box or its edit field
    // Set while fitToField changes the box's own size, so that WM_SIZE does not start a second
    // pass.
    bool resizing = false;
    bool settingEdit = false; // the box sets its edit field's text itself

    int fieldHeight() const { return fieldItemHeight + FieldExtra; }
};

std::map<HWND, std::shared_ptr<ComboState>>& combos() {
    static std::map<HWND, std::shared_ptr<ComboState>> map;
    return map;
}

// Leads from a list window to its combo box. Entries are made from the creation parameter in
// WM_NCCREATE and removed in WM_NCDESTROY.
std::map<HWND, HWND>& listOwners() {
    static std::map<HWND, HWND> map;
    return map;
}

std::shared_ptr<ComboState> comboOf(HWND hwnd) {
    auto it = combos().find(hwnd);
    return it == combos().end() ? nullptr : it->second;
}

SIZE sizeOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.right, r.bottom};
}

// The field leaves room for the drop button except in a simple box. With a width of 100 and an
// item height of 18, the field height is 24: the field spans 2 to 82 across and 2 to 22 down, and
// buttonRect gives 82 to 98. The maxima keep the rectangle from turning inside out when the box is
// tiny.
RECT fieldRect(HWND hwnd, const ComboState& s) {
    const SIZE size = sizeOf(hwnd);
    const int right = size.cx - Edge - (s.kind == Kind::Simple ? 0 : ButtonWidth);
    return {Edge, Edge, std::max(Edge, right), std::max(Edge, s.fieldHeight() - Edge)};
}

RECT buttonRect(HWND hwnd, const ComboState& s) {
    const SIZE size = sizeOf(hwnd);
    return {std::max(0, static_cast<int>(size.cx) - Edge - ButtonWidth), Edge, size.cx - Edge,
            s.fieldHeight() - Edge};
}

bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

HINSTANCE instanceOf(HWND hwnd) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
}

// ---------------------------------------------------------------- field and children

void setEditText(ComboState& s, const std::string& text) {
    if (!s.edit)
        return;
    // While its text is set, the edit field may send EN_CHANGE and EN_UPDATE to this box; the flag
    // keeps editNotification from passing them on as the user's typing.
    s.settingEdit = true;
    SetWindowTextA(s.edit, text.c_str());
    s.settingEdit = false;
    if (hasFocus(s.edit))
        SendMessageA(s.edit, EM_SETSEL, 0, -1);
}

// The field shows the list's selection.
void showSelection(HWND hwnd, ComboState& s) {
    setEditText(s, s.list.text(s.list.selection()));
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The field is updated before the notification, so a parent that reads the box's text in its
// handler gets the new item.
void userSelected(HWND hwnd, ComboState& s) {
    showSelection(hwnd, s);
    notifyParent(hwnd, CBN_SELCHANGE);
}

void placeChildren(HWND hwnd, ComboState& s) {
    const RECT field = fieldRect(hwnd, s);
    if (s.edit)
        MoveWindow(s.edit, field.left + 1, field.top + 1, std::max<LONG>(0, field.right - field.left - 2),
                   std::max<LONG>(0, field.bottom - field.top - 2), TRUE);
    // The list of a simple box takes what is left below the field. A box 20 high with a field of
    // 24 gives the list height 0 and not -4.
    if (s.kind == Kind::Simple && s.listWindow) {
        const SIZE size = sizeOf(hwnd);
        MoveWindow(s.listWindow, 0, s.fieldHeight(), size.cx, std::max(0, size.cy - s.fieldHeight()), TRUE);
    }
}

// A box with a list that drops down is as high as its field; the height
// it is given is kept as the height of the field and the dropped list.
void fitToField(HWND hwnd, ComboState& s) {
    const SIZE size = sizeOf(hwnd);
    if (s.kind != Kind::Simple && size.cy != s.fieldHeight()) {
        // SetWindowPos sends WM_SIZE to this box before it returns. The flag makes comboBoxProc
        // ignore it, and the children are placed once, below.
        s.resizing = true;
        SetWindowPos(hwnd, nullptr, 0, 0, size.cx, s.fieldHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        s.resizing = false;
    }
    // With 120 asked for, a field of 24, a border of 2 and items 16 high, 94 / 16 gives 5 rows.
    // The divisor is at least 1, so an item height of 0 cannot cause a division by zero.
    if (s.kind != Kind::Simple && !s.dropped) // the rows the list will show when it drops
        s.list.setHiddenPageRows((s.droppedHeight - s.fieldHeight() - 2) / std::max(1, s.list.itemHeight()));
    placeChildren(hwnd, s);
}

void measureField(HWND hwnd, ComboState& s) {
    s.fieldItemHeight = TextMeasure(drawingFont(hwnd)).lineHeight() + 2;
    if (!s.list.ownerDrawn())
        return;
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    // Item -1 asks the parent for the height of the field and not of a list item.
    item.itemID = static_cast<UINT>(-1);
    item.itemWidth = static_cast<UINT>(std::max<LONG>(0, sizeOf(hwnd).cx));
    item.itemHeight = static_cast<UINT>(s.fieldItemHeight);
    SendMessageA(GetParent(hwnd), WM_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    // An answer of 0 keeps the default of one text line plus 2. The cap of 255 is the same limit
    // that CB_SETITEMHEIGHT enforces.
    if (item.itemHeight > 0)
        s.fieldItemHeight = static_cast<int>(std::min<UINT>(item.itemHeight, 255));
}

void create(HWND hwnd, ComboState& s) {
    measureField(hwnd, s);
    s.list.measure();
    const DWORD style = styleOf(hwnd);
    if (s.kind != Kind::DropDownList) {
        // Created with no size; placeChildren gives the edit field its place when WM_SIZE arrives.
        s.edit = CreateWindowExA(
            0, "Edit", "", WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0), 0, 0, 0,
            0, hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ComboBoxEditId)), instanceOf(hwnd),
            nullptr);
    }
    if (s.kind == Kind::Simple) {
        // The last argument hands the box's handle to comboListProc, which records it as the
        // owner. Until setView below attaches the window, its messages get default handling.
        s.listWindow = CreateWindowExA(
            0, ComboListClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER | (style & WS_VSCROLL), 0, 0, 0, 0,
            hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(SimpleListId)), instanceOf(hwnd), hwnd);
        s.list.setView(s.listWindow, (style & WS_VSCROLL) != 0);
    }
}

// ---------------------------------------------------------------- dropping down

void closeUp(HWND hwnd, ComboState& s, CloseUp how) {
    if (!s.dropped)
        return;
    // The state is cleared and the view detached before the capture is released and the window
    // destroyed. Both can send WM_CAPTURECHANGED to the pop-up, which would otherwise call closeUp
    // again from within.
    s.dropped = false;
    s.openedByPress = false;
    HWND popup = s.listWindow;
    s.listWindow = nullptr;
    s.list.setFocused(false);
    s.list.setView(nullptr, false);
    if (GetCapture() == popup)
        ReleaseCapture();
    DestroyWindow(popup);
    // Pointing at items has moved the list's selection without telling anyone, so a cancel puts
    // back the earlier one before the field is shown again.
    if (how == CloseUp::Cancel && s.list.selection() != s.selectionAtDrop)
        s.list.select(s.selectionAtDrop);
    showSelection(hwnd, s);
    if (how == CloseUp::Choose)
        notifyParent(hwnd, CBN_SELENDOK);
    // The parent may have destroyed the box while it handled CBN_SELENDOK.
    if (!IsWindow(hwnd))
        return;
    notifyParent(hwnd, CBN_CLOSEUP);
    // Sent last, and for a real change only: choosing item 3 when item 3 was already selected ends
    // with CBN_SELENDOK and CBN_CLOSEUP.
    if (how == CloseUp::Choose && IsWindow(hwnd) && s.list.selection() != s.selectionAtDrop)
        notifyParent(hwnd, CBN_SELCHANGE);
}

void dropDown(HWND hwnd, ComboState& s, bool byPress) {
    if (s.dropped || s.kind == Kind::Simple)
        return;
    notifyParent(hwnd, CBN_DROPDOWN); // the parent may fill the list now
    // The handler of CBN_DROPDOWN may have destroyed the box or dropped the list itself.
    if (!IsWindow(hwnd) || s.dropped)
        return;
    RECT box{};
    GetWindowRect(hwnd, &box);
    const int width = std::max(s.droppedWidth, static_cast<int>(box.right - box.left));
    // Counts at least one row, so an empty list still opens one item high.
    const int rows = std::max(1, s.list.count());
    const int wanted = std::max(s.droppedHeight - s.fieldHeight(), s.list.itemHeight() + 2);
    // The height asked for is an upper limit. With 96 left below the field and items 16 high, 3
    // items give 3 * 16 + 2 = 50, while 10 items would need 162 and get 96.
    const int height = std::min(wanted, rows * s.list.itemHeight() + 2);
    int y = box.bottom;
    // The list opens upwards only if it fits there whole; otherwise it stays below the box, even
    // past the bottom of the screen.
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && box.top - height >= 0)
        y = box.top - height; // no room below: the list opens upwards
    const DWORD scroll = styleOf(hwnd) & WS_VSCROLL;
    HWND popup = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ComboListClassName, "",
                                 WS_POPUP | WS_BORDER | scroll, box.left, y, width, height, hwnd, nullptr,
                                 instanceOf(hwnd), hwnd);
    if (!popup)
        return;
    // The state and the view are complete before the window is shown and captured, so the messages
    // it then gets find their box.
    s.dropped = true;
    s.openedByPress = byPress;
    s.selectionAtDrop = s.list.selection();
    s.listWindow = popup;
    s.list.setView(popup, scroll != 0);
    s.list.sizeChanged();
    s.list.setFocused(true);
    s.list.ensureVisible(s.list.selection());
    // Shown without activation, so the focus stays in the box or its edit field. Losing it would
    // run focusOut, which closes the list at once.
    ShowWindow(popup, SW_SHOWNA);
    // With the capture, the pop-up also gets mouse messages from outside its own area; that is how
    // droppedListMouse notices a press elsewhere.
    SetCapture(popup);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Closing this way is a cancel, yet a selection made with the arrow keys survives it, because
// takesKey has moved selectionAtDrop along. What is undone is a selection made by pointing.
void toggle(HWND hwnd, ComboState& s) {
    if (s.dropped)
        closeUp(hwnd, s, CloseUp::Cancel);
    else
        dropDown(hwnd, s, false);
}

// ---------------------------------------------------------------- focus and keys

void focusIn(HWND hwnd, ComboState& s) {
    if (s.focused)
        return;
    s.focused = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    notifyParent(hwnd, CBN_SETFOCUS);
}

void focusOut(HWND hwnd, ComboState& s) {
    if (!s.focused)
        return;
    // Cleared before closeUp, whose notifications run the parent's code: a nested call then finds
    // nothing to do. The parent hears CBN_CLOSEUP before CBN_KILLFOCUS.
    s.focused = false;
    closeUp(hwnd, s, CloseUp::Cancel);
    if (!IsWindow(hwnd))
        return;
    InvalidateRect(hwnd, nullptr, FALSE);
    notifyParent(hwnd, CBN_KILLFOCUS);
}

void takeFocus(HWND hwnd, ComboState& s) {
    HWND target = s.edit ? s.edit : hwnd;
    if (GetFocus() != target)
        SetFocus(target);
}

// Returns true when the key is used up; on false the caller goes on with it. Serves the box's own
// key messages and, through comboTakesKey, those a caller hands over for a box.
bool takesKey(HWND hwnd, ComboState& s, UINT msg, WPARAM key) {
    if (msg == WM_SYSKEYDOWN) {
        // Alt with the down or up arrow arrives as WM_SYSKEYDOWN and opens or closes the list;
        // other Alt combinations are left alone.
        if (key != VK_DOWN && key != VK_UP)
            return false;
        toggle(hwnd, s);
        return true;
    }
    if (msg == WM_CHAR) {
        if (s.dropped && (key == '\r' || key == 27))
            return true; // Enter and Escape did their work as keys
        // With an edit field or a simple box, typed characters are text and not a search in the
        // list.
        if (s.kind != Kind::DropDownList)
            return false;
        if (s.list.typeCharacter(static_cast<char>(key))) {
            // The new selection is reported right away, so it becomes the one to return to.
            // Otherwise a later Escape would undo a change the parent already knows of, and Enter
            // would report it a second time.
            s.selectionAtDrop = s.list.selection();
            userSelected(hwnd, s);
        }
        return true;
    }
    if (msg != WM_KEYDOWN)
        return false;
    switch (key) {
    case VK_F4:
        if (s.kind != Kind::Simple)
            toggle(hwnd, s);
        return true;
    case VK_HOME:
    case VK_END:
        // Where there is an edit field, Home and End are left to it; the arrow and page keys move
        // the selection in every kind of box.
        if (s.kind != Kind::DropDownList)
            return false;
        [[fallthrough]];
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        if (s.list.key(static_cast<UINT>(key), false, false)) {
            s.selectionAtDrop = s.list.selection();
            userSelected(hwnd, s);
        }
        return true;
    case VK_RETURN:
        // With the list closed, Enter is not the box's business and goes back to the caller.
        if (!s.dropped)
            return false;
        closeUp(hwnd, s, CloseUp::Choose);
        return true;
    case VK_ESCAPE:
        if (!s.dropped)
            return false;
        closeUp(hwnd, s, CloseUp::Cancel);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- painting

void paintDropButton(HDC hdc, const RECT& r, bool pressed, bool enabled) {
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(hdc, shadow);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    const int shift = pressed ? 1 : 0;
    const int cx = (r.left + r.right) / 2 + shift, cy = (r.top + r.bottom) / 2 + shift;
    // A triangle 8 wide and 4 high around the centre. For a button from 82 to 98 and 2 to 22 the
    // centre is (90, 12), which gives (86, 10), (94, 10) and (90, 14); pressed, all three move by
    // 1 both ways.
    const POINT arrow[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    HBRUSH fill = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    SelectObject(hdc, fill);
    // Without a pen the polygon is its fill alone, and the shadow pen leaves the device context,
    // as it must before it is deleted.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, arrow, 3);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(shadow);
}

void paintEdge(HDC hdc, int width, int height) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(hdc, shadow);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 0, 0, width, height);
    // Black inside the shadow frame: the two outlines, one pixel each, fill the width that Edge
    // sets aside around the field.
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    Rectangle(hdc, 1, 1, width - 1, height - 1);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(shadow);
}

// The chosen item in the field of a drop-down list: drawn by the parent for
// an owner-drawn box (also with no item chosen, as item -1).
void paintChoice(HWND hwnd, ComboState& s, HDC hdc, RECT field) {
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // While the list is down it shows the selection itself, so the field is highlighted only when
    // the list is closed.
    const bool highlighted = s.focused && !s.dropped && enabled;
    const int chosen = s.list.selection();
    if (s.list.ownerDrawn()) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        item.itemID = static_cast<UINT>(chosen);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState =
            ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        item.hwndItem = hwnd;
        item.hDC = hdc;
        item.rcItem = field;
        item.itemData = s.list.data(chosen);
        SendMessageA(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        return;
    }
    // The colour in hdc is the one the parent may have set when paint asked it for the brush, so
    // this has to run after parentBrush on the same device context.
    const COLORREF textColor = enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    if (highlighted)
        FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    HGDIOBJ oldFont = SelectObject(hdc, drawingFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
    const std::string text = s.list.text(chosen);
    RECT textRect{field.left + 2, field.top, field.right, field.bottom};
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
    if (highlighted)
        DrawFocusRect(hdc, &field);
}

void paint(HWND hwnd, ComboState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const SIZE size = sizeOf(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // A simple box fills its field strip alone, because its list is a child window that paints the
    // rest.
    RECT whole{0, 0, size.cx, s.kind == Kind::Simple ? s.fieldHeight() : size.cy};
    HBRUSH brush = parentBrush(hwnd, hdc, enabled ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC);
    FillRect(hdc, &whole, brush);
    paintEdge(hdc, size.cx, s.fieldHeight());
    RECT field = fieldRect(hwnd, s);
    field = {field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
    if (s.kind == Kind::DropDownList)
        paintChoice(hwnd, s, hdc, field);
    if (s.kind != Kind::Simple)
        paintDropButton(hdc, buttonRect(hwnd, s), s.dropped, enabled);
    EndPaint(hwnd, &ps);
}

// ---------------------------------------------------------------- messages

struct MessagePair {
    UINT combo;
    UINT list;
};

// The combo-box messages that are list-box messages to the list.
constexpr MessagePair listMessages[] = {
    {CB_ADDSTRING, LB_ADDSTRING},         {CB_DELETESTRING, LB_DELETESTRING},
    {CB_GETCOUNT, LB_GETCOUNT},           {CB_GETCURSEL, LB_GETCURSEL},
    {CB_GETLBTEXT, LB_GETTEXT},           {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
    {CB_INSERTSTRING, LB_INSERTSTRING},   {CB_RESETCONTENT, LB_RESETCONTENT},
    {CB_FINDSTRING, LB_FINDSTRING},       {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
    {CB_SELECTSTRING, LB_SELECTSTRING},   {CB_SETCURSEL, LB_SETCURSEL},
    {CB_GETITEMDATA, LB_GETITEMDATA},     {CB_SETITEMDATA, LB_SETITEMDATA},
    {CB_SETITEMHEIGHT, LB_SETITEMHEIGHT}, {CB_GETITEMHEIGHT, LB_GETITEMHEIGHT},
};

bool listMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* pair = std::find_if(std::begin(listMessages), std::end(listMessages),
                                    [msg](const MessagePair& p) { return p.combo == msg; });
    if (pair == std::end(listMessages))
        return false;
    // An index of -1 stands for the field. Narrowing to int makes a -1 passed as 0xFFFFFFFF match
    // as well as one extended to 64 bits. Only the two height messages use it; for the others
    // wParam goes to the list unchanged.
    const bool field = static_cast<int>(static_cast<INT_PTR>(wParam)) == -1;
    if (msg == CB_SETITEMHEIGHT && field) {
        const int height = LOWORD(lParam);
        if (height <= 0 || height > 255) {
            result = CB_ERR;
            return true;
        }
        s.fieldItemHeight = height;
        // The box follows the new item height at once, since a box that drops down is as high as
        // its field.
        fitToField(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    }
    if (msg == CB_GETITEMHEIGHT && field) {
        result = s.fieldItemHeight;
        return true;
    }
    // The list's result is returned as it is: LB_ERR and CB_ERR are both -1, so the sender can
    // test for CB_ERR.
    s.list.handle(pair->list, wParam, lParam, result);
    switch (msg) {
    // A selection made by message updates the field but sends no CBN_SELCHANGE; that is left to
    // userSelected, for what the user does.
    case CB_SETCURSEL:
        showSelection(hwnd, s);
        break;
    case CB_SELECTSTRING:
        if (result != CB_ERR)
            showSelection(hwnd, s);
        break;
    case CB_RESETCONTENT:
        setEditText(s, "");
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case CB_DELETESTRING:
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
    default:
        break;
    }
    return true;
}

LRESULT textMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (s.edit && msg == WM_SETTEXT) { // the program's text is not the user's typing
        setEditText(s, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        return TRUE;
    }
    if (s.edit)
        return SendMessageA(s.edit, msg, wParam, lParam);
    if (msg == WM_SETTEXT) { // a drop-down list shows one of its items or nothing
        const int found =
            static_cast<int>(SendMessageA(hwnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam));
        // Text that matches no item changes nothing and reports CB_ERR.
        if (found == CB_ERR)
            return CB_ERR;
        s.list.select(found);
        showSelection(hwnd, s);
        return TRUE;
    }
    const std::string text = s.list.text(s.list.selection());
    if (msg == WM_GETTEXTLENGTH)
        return static_cast<LRESULT>(text.size());
    auto* buffer = reinterpret_cast<LPSTR>(lParam);
    // A size of 0 has to leave here, because the subtraction below would wrap round to a huge
    // count.
    if (!buffer || wParam == 0)
        return 0;
    // wParam counts the terminating zero: for "Apple" and a size of 4, three characters are
    // copied, the zero goes to buffer[3] and 3 is returned.
    const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT editMessage(ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == CB_GETEDITSEL) {
        if (s.edit)
            return SendMessageA(s.edit, EM_GETSEL, wParam, lParam);
        // Without an edit field both ends of the selection are reported as 0; either pointer may
        // be null and is then passed over.
        for (LPARAM p : {static_cast<LPARAM>(wParam), lParam})
            if (auto* out = reinterpret_cast<DWORD*>(p))
                *out = 0;
        return 0;
    }
    if (!s.edit)
        return msg == CB_SETEDITSEL || msg == CB_LIMITTEXT ? CB_ERR : 0;
    switch (msg) {
    case CB_SETEDITSEL:
        // The message packs the start into the low word and the end into the high word, while
        // EM_SETSEL takes them apart. Sign extension keeps -1 as -1, so a high word of 0xFFFF
        // still means the end of the text.
        SendMessageA(s.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                     static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
    case CB_LIMITTEXT:
        SendMessageA(s.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    default: // the clipboard and undo act on the edit field
        return SendMessageA(s.edit, msg, wParam, lParam);
    }
}

void editNotification(HWND hwnd, ComboState& s, WORD code) {
    switch (code) {
    // The focus of the edit field counts as the focus of the box, so the parent sees one control
    // gain and lose it.
    case EN_SETFOCUS:
        focusIn(hwnd, s);
        break;
    case EN_KILLFOCUS:
        focusOut(hwnd, s);
        break;
    case EN_CHANGE:
        if (!s.settingEdit)
            notifyParent(hwnd, CBN_EDITCHANGE);
        break;
    case EN_UPDATE:
        if (!s.settingEdit)
            notifyParent(hwnd, CBN_EDITUPDATE);
        break;
    default:
        break;
    }
}

void setFont(HWND hwnd, ComboState& s, HFONT font, bool redraw) {
    rememberFont(hwnd, font);
    if (s.edit)
        SendMessageA(s.edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    // An owner-drawn box keeps the heights its parent gave; for the others they follow the font,
    // and the box is fitted to the new field.
    if (!s.list.ownerDrawn()) {
        s.fieldItemHeight = TextMeasure(drawingFont(hwnd)).lineHeight() + 2;
        s.list.fontChanged();
        fitToField(hwnd, s);
    }
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT mouseDown(HWND hwnd, ComboState& s, LPARAM lParam) {
    takeFocus(hwnd, s);
    // Moving the focus sends notifications, and a handler may have destroyed the box.
    if (!IsWindow(hwnd) || s.kind == Kind::Simple)
        return 0;
    // A press while the list is down closes it. Otherwise a drop-down list opens from a press
    // anywhere on it, but a box with an edit field only from its button.
    if (s.dropped)
        closeUp(hwnd, s, CloseUp::Cancel);
    else if (s.kind == Kind::DropDownList || inside(buttonRect(hwnd, s), pointOf(lParam)))
        dropDown(hwnd, s, true);
    return 0;
}

} // namespace

LRESULT comboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // Made before the default processing, so the messages that follow find their state; it
        // lasts until WM_NCDESTROY.
        combos()[hwnd] = std::make_shared<ComboState>(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // This shared pointer keeps the state alive to the end of the call, even if a notification
    // sent on the way destroys the box and WM_NCDESTROY erases the map entry.
    auto state = comboOf(hwnd);
    if (!state)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    ComboState& s = *state;
    LRESULT result = 0;
    if (listMessage(hwnd, s, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_NCCALCSIZE:
        return 0; // the box draws its own edge; its list's scroll bar is the list's
    case WM_CREATE:
        create(hwnd, s);
        return 0;
    case WM_SIZE:
        if (!s.resizing) {
            // A height other than the field's is a wish for field and list together. A box created
            // 120 high with a field of 24 keeps 120 in droppedHeight, and fitToField then shrinks
            // the window to 24.
            if (s.kind != Kind::Simple && HIWORD(lParam) != s.fieldHeight())
                s.droppedHeight = HIWORD(lParam);
            fitToField(hwnd, s);
        }
        return 0;
    case WM_DESTROY:
        if (s.dropped && s.listWindow) {
            // Cleared first, so that the capture lost while the pop-up is destroyed does not run
            // closeUp and send notifications for a box on its way out.
            s.dropped = false;
            DestroyWindow(s.listWindow);
        }
        s.list.deleteAll();
        return 0;
    case WM_NCDESTROY:
        combos().erase(hwnd);
        forgetFont(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
        setFont(hwnd, s, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(rememberedFont(hwnd));
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return textMessage(hwnd, s, msg, wParam, lParam);
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
    case CB_LIMITTEXT:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        return editMessage(s, msg, wParam, lParam);
    case CB_SHOWDROPDOWN:
        if (wParam)
            dropDown(hwnd, s, false);
        else
            closeUp(hwnd, s, CloseUp::Cancel);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s.dropped ? TRUE : FALSE;
    case CB_SETDROPPEDWIDTH:
        // The cap keeps a large wParam from turning negative as an int. The fall through answers
        // with the width now in force.
        s.droppedWidth = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF));
        [[fallthrough]];
    case CB_GETDROPPEDWIDTH: // never narrower than the box
        return std::max(s.droppedWidth, static_cast<int>(sizeOf(hwnd).cx));
    case WM_COMMAND:
        // The second test matters when there is no edit field: lParam is 0 for a command without a
        // control and would equal the null handle.
        if (reinterpret_cast<HWND>(lParam) == s.edit && s.edit)
            editNotification(hwnd, s, HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: // the parent colours the box's parts
        return SendMessageA(GetParent(hwnd), msg, wParam, lParam);
    case WM_SETFOCUS:
        // The box passes the focus on, and focusIn then runs when the edit field reports
        // EN_SETFOCUS.
        if (s.edit) {
            SetFocus(s.edit);
            SendMessageA(s.edit, EM_SETSEL, 0, -1);
        } else {
            focusIn(hwnd, s);
        }
        return 0;
    case WM_KILLFOCUS:
        // With an edit field, this message is the box handing the focus to its own child, which
        // must not count as leaving the box.
        if (!s.edit)
            focusOut(hwnd, s);
        return 0;
    case WM_ENABLE:
        if (s.edit)
            EnableWindow(s.edit, wParam != 0);
        if (s.kind == Kind::Simple && s.listWindow)
            EnableWindow(s.listWindow, wParam != 0);
        if (!wParam)
            closeUp(hwnd, s, CloseUp::Cancel);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // While the list is down the box asks for all keys, so that a dialog lets it have Enter
        // and Escape and does not press its own buttons with them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
        if (takesKey(hwnd, s, msg, wParam))
            return 0;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return mouseDown(hwnd, s, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(hwnd, s);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// ---------------------------------------------------------------- the list window

namespace {

// Compares with the whole window, border and scroll bar included, where insideClient covers the
// client area alone. droppedListMouse needs both.
bool insideWindow(HWND hwnd, POINT client) {
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    RECT r{};
    GetWindowRect(hwnd, &r);
    return inside(r, screen);
}

bool insideClient(HWND hwnd, POINT p) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return inside(r, p);
}

// The list of a simple box: clicking chooses at once; a double click is
// reported too.
LRESULT simpleListMouse(HWND combo, ComboState& s, UINT msg, LPARAM lParam) {
    takeFocus(combo, s);
    bool outside = true;
    const int at = s.list.itemAt(pointOf(lParam), &outside);
    if (outside)
        return 0;
    if (s.list.press(at, false, false))
        userSelected(combo, s);
    // userSelected has notified the parent, which may have destroyed the box before the double
    // click is reported.
    if (msg == WM_LBUTTONDBLCLK && IsWindow(combo))
        notifyParent(combo, CBN_DBLCLK);
    return 0;
}

// The dropped list follows the pointer; a release on an item chooses it; a
// press outside closes the list and changes nothing.
LRESULT droppedListMouse(HWND hwnd, HWND combo, ComboState& s, UINT msg, LPARAM lParam) {
    const POINT p = pointOf(lParam);
    bool outside = true;
    const int at = s.list.itemAt(p, &outside);
    const bool inList = insideClient(hwnd, p) && !outside;
    switch (msg) {
    // Pointing moves the selection in the list alone; the field and the parent learn of it when
    // closeUp runs.
    case WM_MOUSEMOVE:
        if (inList)
            s.list.select(at);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press on the pop-up's border or scroll bar is in neither group, so it leaves the list
        // open and the selection as it is.
        if (inList)
            s.list.select(at);
        else if (!insideWindow(hwnd, p))
            closeUp(combo, s, CloseUp::Cancel);
        s.openedByPress = false;
        return 0;
    case WM_LBUTTONUP:
        // The release of the press that opened the list usually falls on the box, outside the
        // items, and leaves the list open. Dragging from the box to an item and letting go there
        // chooses it in one movement.
        if (inList) {
            s.list.select(at);
            closeUp(combo, s, CloseUp::Choose);
        }
        s.openedByPress = false;
        return 0;
    default:
        return 0;
    }
}

} // namespace

LRESULT comboListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        listOwners()[hwnd] = cs ? static_cast<HWND>(cs->lpCreateParams) : nullptr;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY) {
        listOwners().erase(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    auto owner = listOwners().find(hwnd);
    HWND combo = owner == listOwners().end() ? nullptr : owner->second;
    auto state = comboOf(combo);
    // Holds while the window is being created, before setView, and while it is being destroyed,
    // after closeUp has detached it. The state may then belong to no list or to another one, so it
    // is not touched.
    if (!state || state->list.view() != hwnd)
        return msg == WM_MOUSEACTIVATE ? MA_NOACTIVATE : DefWindowProcA(hwnd, msg, wParam, lParam);
    ComboState& s = *state;
    LRESULT result = 0;
    if (s.list.handle(msg, wParam, lParam, result) || s.list.viewMessage(msg, wParam, lParam, result))
        return result; // the list speaks as a list box too
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // the list never takes the activation or the focus
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        // A simple list acts on the press, so moves and releases have nothing left to do.
        if (s.kind == Kind::Simple)
            return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK ? simpleListMouse(combo, s, msg, lParam)
                                                                    : 0;
        return droppedListMouse(hwnd, combo, s, msg, lParam);
    case WM_CAPTURECHANGED:
        // If something else takes the capture, presses outside would no longer be noticed, so the
        // list closes without a choice.
        if (s.dropped && reinterpret_cast<HWND>(lParam) != hwnd)
            closeUp(combo, s, CloseUp::Cancel);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

HWND comboOfEdit(HWND edit) {
    HWND parent = GetParent(edit);
    char name[16] = "";
    // Another program's control may bear the same id, so the parent's class name decides. A name
    // too long for the buffer is cut to 15 characters and cannot equal the 8 of "ComboBox".
    if (!parent || GetDlgCtrlID(edit) != ComboBoxEditId || !GetClassNameA(parent, name, sizeof name))
        return nullptr;
    return sameText(name, "ComboBox") ? parent : nullptr;
}

bool comboTakesKey(HWND combo, UINT msg, WPARAM key, LPARAM) {
    auto state = comboOf(combo);
    // The shared pointer held here keeps the state valid while takesKey notifies the parent.
    return state && takesKey(combo, *state, msg, key);
}

bool comboIsDropped(HWND combo) {
    auto state = comboOf(combo);
    return state && state->dropped;
}

} // namespace win32::user::controls

namespace win32::user {

HWND comboBoxListWindow(HWND combo) {
    auto state = controls::comboOf(combo);
    return state ? state->listWindow : nullptr;
}

} // namespace win32::user
