/*
 * A list box whose rows carry an on/off mark left of the text, flipped by a click on the mark or
 * by the space bar. insertToggleItem makes a record for the row, owned by the control in
 * m_records, and stores its address as the item's data; recordOf goes back from row to record.
 * User input flips the record through toggle, has the row repainted and raises event 703. Calls
 * from the program end in the same setToggled but raise no event.
 */
#include "toolkit/controls/win/WinToggleListBoxImp.h"

#include <algorithm>

#include "platform/mfc/CDC.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/win/WinControlSupport.h"
#include "toolkit/graphics/win/BitmapCDC.h"
#include "toolkit/mvc/MvcDispatcher.h"

namespace ControlMgmtImp {

namespace {

// The event of the user flipping a mark.
constexpr int ItemToggledEvent = 703;

} // namespace

// ---------------------------------------------------------------- WinToggleListBoxControl

WinToggleListBoxControl::WinToggleListBoxControl(MvcMgmt::MvcComponent* source)
    : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()), m_source(source) {}

WinToggleListBoxControl::~WinToggleListBoxControl() = default;

WinToggleListBoxControl::ToggleItem* WinToggleListBoxControl::makeRecord(std::string text, int value,
                                                                         bool toggled) {
    // Each record has its own allocation, so the address handed out stays good when the vector
    // grows. It ends in DeleteItem or with the control.
    m_records.push_back(std::make_unique<ToggleItem>(ToggleItem{std::move(text), toggled, value}));
    return m_records.back().get();
}

// Only records of this window count: an item whose data was set otherwise
// has none.
WinToggleListBoxControl::ToggleItem* WinToggleListBoxControl::recordOf(int index) const {
    if (!m_hWnd)
        return nullptr;
    const LRESULT data = ::SendMessageA(m_hWnd, LB_GETITEMDATA, lowIndex(index), 0);
    if (data == LB_ERR || data == 0)
        return nullptr;
    // Only compared by address until it is found among the records, since the data may be
    // something else that must not be read as one.
    auto* record = reinterpret_cast<ToggleItem*>(data);
    const bool ours =
        std::any_of(m_records.begin(), m_records.end(),
                    [record](const std::unique_ptr<ToggleItem>& owned) { return owned.get() == record; });
    return ours ? record : nullptr;
}

void WinToggleListBoxControl::toggle(int index) {
    if (ToggleItem* record = recordOf(index))
        setToggled(index, !record->toggled);
}

void WinToggleListBoxControl::setToggled(int index, bool toggled) {
    ToggleItem* record = recordOf(index);
    if (!record)
        return;
    record->toggled = toggled;
    onToggleChanged(index, record, toggled);
}

// Windows reports each deleted item of an owner-drawn list, also when the list is emptied, and its
// record goes with it. Data that is not one of the records matches nothing.
void WinToggleListBoxControl::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {
    auto* record = reinterpret_cast<ToggleItem*>(lpDeleteItemStruct->itemData);
    std::erase_if(m_records,
                  [record](const std::unique_ptr<ToggleItem>& owned) { return owned.get() == record; });
}

void WinToggleListBoxControl::loadMarks() {
    // The on mark doubles as the sign that loading was done, so the bitmaps are read once, when
    // the first row is drawn. The size of the on bitmap serves for both marks, so the two must be
    // equally large.
    if (m_onMark)
        return;
    m_onBitmap.LoadBitmap(resources::ToggleOnBitmap);
    m_offBitmap.LoadBitmap(resources::ToggleOffBitmap);
    m_onMark = std::make_unique<GraphicsMgmtImp::BitmapCDC>(nullptr, &m_onBitmap);
    m_offMark = std::make_unique<GraphicsMgmtImp::BitmapCDC>(nullptr, &m_offBitmap);
    BITMAP size{};
    if (m_onBitmap.GetSafeHandle() && m_onBitmap.GetBitmap(&size)) {
        m_markWidth = size.bmWidth;
        m_markHeight = size.bmHeight;
    }
}

void WinToggleListBoxControl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    loadMarks();
    const DRAWITEMSTRUCT& item = *lpDrawItemStruct;
    // Kept for rowHeight, which clicks and repaints use to find a row.
    m_itemHeight = item.rcItem.bottom - item.rcItem.top;
    switch (item.itemAction) {
    case ODA_DRAWENTIRE:
        drawEntireItem(item);
        break;
    case ODA_SELECT:
        drawSelection(item);
        break;
    case ODA_FOCUS:
        drawFocus(item);
        break;
    default:
        break;
    }
}

void WinToggleListBoxControl::rowColors(const DRAWITEMSTRUCT& item, COLORREF& background,
                                        COLORREF& text) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

void WinToggleListBoxControl::drawFocus(const DRAWITEMSTRUCT& item) {
    CDC* dc = CDC::FromHandle(item.hDC);
    COLORREF background = 0, text = 0;
    rowColors(item, background, text);
    dc->SetBkColor(background);
    dc->SetTextColor(text);
    const CRect focus = getFocusRect(item);
    // DrawFocusRect inverts pixels: drawn once the frame appears, drawn again it vanishes. Gaining
    // and losing the focus both come here, so the rectangle must be the same each time.
    dc->DrawFocusRect(&focus);
}

void WinToggleListBoxControl::drawSelection(const DRAWITEMSTRUCT& item) {
    drawEntireItem(item);
}

void WinToggleListBoxControl::drawEntireItem(const DRAWITEMSTRUCT& item) {
    const int index = static_cast<int>(item.itemID);
    // An empty list can ask for drawing with item id -1, which stands for no row.
    if (index < 0)
        return;
    CDC* dc = CDC::FromHandle(item.hDC);
    const int indent = getItemIndent(index, 0);
    if (indent > 0)
        dc->FillSolidRect(item.rcItem.left, item.rcItem.top, indent, item.rcItem.bottom - item.rcItem.top,
                          GetSysColor(COLOR_WINDOW));
    const CRect textRect = getTextRect(item);
    // The order counts: the text is drawn with a transparent background, so its area must be
    // filled before it.
    eraseTextArea(index, *dc, textRect);
    drawToggle(item, textRect);
    drawItemText(item, textRect);
}

CRect WinToggleListBoxControl::getTextRect(const DRAWITEMSTRUCT& item) {
    CRect rect(item.rcItem);
    // Leaves a square for the mark, as wide as the row is high: a row 16 high from x 0 starts its
    // text at 16. OnLButtonDown takes the row height as the mark's width too, so the two must
    // change together.
    rect.left += rect.Height();
    return rect;
}

void WinToggleListBoxControl::eraseTextArea(int index, CDC& dc, const CRect& rect) {
    const bool selected = index == GetCurSel();
    dc.FillSolidRect(&rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
}

// The mark sits in the middle of the square left of the text; the rest of
// the square shows the row's background.
void WinToggleListBoxControl::drawToggle(const DRAWITEMSTRUCT& item, const CRect& textRect) {
    CDC* dc = CDC::FromHandle(item.hDC);
    COLORREF background = 0, text = 0;
    rowColors(item, background, text);
    const CRect square(item.rcItem.left, item.rcItem.top, textRect.left, item.rcItem.bottom);
    dc->FillSolidRect(&square, background);
    const ToggleItem* record = recordOf(static_cast<int>(item.itemID));
    // A row without a record shows the off mark. A mark 12 wide in a square of 16 starts (16 - 12)
    // / 2 = 2 pixels in.
    GraphicsMgmtImp::BitmapCDC* mark = record && record->toggled ? m_onMark.get() : m_offMark.get();
    const int x = square.left + (square.Width() - m_markWidth) / 2;
    const int y = square.top + (square.Height() - m_markHeight) / 2;
    dc->BitBlt(x, y, m_markWidth, m_markHeight, mark, 0, 0, SRCCOPY);
}

void WinToggleListBoxControl::drawItemText(const DRAWITEMSTRUCT& item, const CRect& textRect) {
    CDC* dc = CDC::FromHandle(item.hDC);
    COLORREF background = 0, text = 0;
    rowColors(item, background, text);
    const int index = static_cast<int>(item.itemID);
    const int length = GetTextLen(index);
    if (length <= 0)
        return;
    // One more character for the null that GetText writes; the resize takes it off again.
    std::string label(static_cast<size_t>(length) + 1, '\0');
    GetText(index, label.data());
    label.resize(static_cast<size_t>(length));
    CRect area = textRect;
    area.DeflateRect(1, 0);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(text);
    dc->DrawText(label.c_str(), length, &area, DT_NOPREFIX | DT_EXPANDTABS);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

CRect WinToggleListBoxControl::getFocusRect(const DRAWITEMSTRUCT& item) {
    return getTextRect(item);
}

int WinToggleListBoxControl::rowHeight() {
    // A click may come before any row was drawn.
    if (m_itemHeight <= 0)
        return GetItemHeight(0);
    return m_itemHeight;
}

void WinToggleListBoxControl::raiseToggled(int index) {
    raiseItemEvent(m_dispatcher, m_source, ItemToggledEvent, index);
}

void WinToggleListBoxControl::onToggleClicked(int index) {
    toggle(index);
    // Raised after the flip, so a listener that asks isItemToggled gets the new state.
    raiseToggled(index);
}

bool WinToggleListBoxControl::onToggleKey(int index, UINT key) {
    if (key != ' ')
        return false;
    toggle(index);
    raiseToggled(index);
    return true;
}

void WinToggleListBoxControl::onToggleChanged(int index, ToggleItem*, bool) {
    invalidateItem(index);
}

void WinToggleListBoxControl::invalidateItem(int index) {
    if (!m_hWnd || index < 0)
        return;
    const int top = GetTopIndex();
    if (index < top || index >= GetCount())
        return;
    const int height = rowHeight();
    CRect client;
    GetClientRect(&client);
    // Row 5 with row 3 at the top and a height of 16 covers 32 to 48. Both edges are limited to
    // the client area, so a row below it gives an empty rectangle.
    CRect row(client.left, std::min<LONG>(height * (index - top), client.bottom), client.right, 0);
    row.bottom = std::min<LONG>(row.top + height, client.bottom);
    InvalidateRect(&row, index != GetCurSel());
}

void WinToggleListBoxControl::OnLButtonDown(UINT nFlags, CPoint point) {
    const int height = rowHeight();
    int index = -1;
    // GetItemHeight can answer LB_ERR, -1, so the height is tested before the division. With
    // height 16 and row 3 at the top, y 40 is row 40 / 16 + 3 = 5; a click below the last row
    // gives -1.
    if (height > 0 && point.y >= 0) {
        index = point.y / height + GetTopIndex();
        if (index >= GetCount())
            index = -1;
    }
    if (index < 0 || point.x >= height) {
        CListBox::OnLButtonDown(nFlags, point);
        return;
    }
    // A click on the mark does not reach CListBox, so it leaves the selection as it is. At x 0
    // nothing happens at all.
    if (point.x > 0) {
        onToggleClicked(index);
        invalidateItem(index);
    }
}

void WinToggleListBoxControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The space bar acts on the selected row; with no selection the key goes to the base class.
    const int selected = GetCurSel();
    if (selected >= 0 && onToggleKey(selected, nChar)) {
        invalidateItem(selected);
        return;
    }
    CListBox::OnChar(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------- WinToggleListBoxImp

WinToggleListBoxImp::WinToggleListBoxImp(WinToggleListBoxControl* control)
    : WinListBoxImp(control), m_control(control) {}

// The style must ask for owner drawing, or DrawItem is not called, and for LBS_HASSTRINGS, without
// which an owner-drawn list keeps the pointer given to AddString and not the text.
WinToggleListBoxImp* WinToggleListBoxImp::create(DWORD style, const RECT& rect, CWnd* parentWindow,
                                                 MvcMgmt::MvcComponent* source, unsigned id) {
    auto* control = new WinToggleListBoxControl(source);
    control->CreateEx(0, "ListBox", "", style, rect, parentWindow, id & 0xFFFF);
    return new WinToggleListBoxImp(control);
}

// Puts the item itself in the top row, where the base class leaves two rows above it.
void WinToggleListBoxImp::scrollToItem(int index) {
    m_control->SendMessage(LB_SETTOPINDEX, lowIndex(index));
}

int WinToggleListBoxImp::fillFromDirectory(IOMgmt::FileNamePtr& folder, std::string extension) {
    std::string path = listedFolder(folder, false);
    if (path.empty() || path.back() != '\\')
        path += '\\';
    // Takes one extension without star or dot: "txt" in C:\data gives "C:\data\*.txt". Names added
    // this way get no record, so their marks show as off.
    path += "*." + extension;
    return addFileNames(*m_control, path, nullptr);
}

void WinToggleListBoxImp::addToggleItem(std::string text, int value, bool toggled) {
    insertToggleItem(-1, std::move(text), value, toggled);
}

void WinToggleListBoxImp::insertToggleItem(short index, std::string text, int value, bool toggled) {
    WinToggleListBoxControl::ToggleItem* record = m_control->makeRecord(text, value, toggled);
    // A sorted list picks the place itself on AddString, so the returned position says where the
    // record belongs. A failed insertion gives a negative position, and the record then stays with
    // the control, tied to no row.
    const int at =
        index == -1 ? m_control->AddString(text.c_str()) : m_control->InsertString(index, text.c_str());
    if (at >= 0)
        m_control->SetItemDataPtr(at, record);
}

int WinToggleListBoxImp::getItemValue(short index) {
    // Read as unsigned, so a row above 32767 that arrives as a negative short is still found:
    // -25536 is row 40000. A row without a record gives 0, the same as a stored 0.
    const WinToggleListBoxControl::ToggleItem* record =
        m_control->recordOf(static_cast<unsigned short>(index));
    return record ? record->value : 0;
}

bool WinToggleListBoxImp::isItemToggled(int index) {
    const WinToggleListBoxControl::ToggleItem* record = m_control->recordOf(index);
    return record && record->toggled;
}

void WinToggleListBoxImp::setItemToggled(int index, bool toggled) {
    m_control->setToggled(index, toggled);
}

void WinToggleListBoxImp::toggleItem(int index) {
    m_control->toggle(index);
}

} // namespace ControlMgmtImp
