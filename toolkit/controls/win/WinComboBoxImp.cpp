#include "toolkit/controls/win/WinComboBoxImp.h"

#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/win/WinControlSupport.h"
#include "toolkit/controls/win/WinWindowOps.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/mvc/MvcDispatcher.h"

namespace ControlMgmtImp {

namespace {

constexpr int ItemSelectedEvent = 700;

// A signed 16-bit index as the window takes it (-1 stays -1).
WPARAM signedIndex(short index) {
    return static_cast<WPARAM>(static_cast<int>(index));
}

} // namespace

// ---------------------------------------------------------------- the windows

BOOL WinComboBoxControl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        const WORD code = HIWORD(wParam);
        if (code == CBN_SELCHANGE || code == CBN_DBLCLK || code == CBN_EDITCHANGE)
            m_modified = true;
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

WinComboBoxPeer::WinComboBoxPeer(MvcMgmt::MvcComponent* source)
    : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()), m_source(source) {}

BOOL WinComboBoxPeer::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        const WORD code = HIWORD(wParam);
        if (code == CBN_SELCHANGE || code == CBN_DBLCLK) {
            setModified(true);
            raiseItemEvent(m_dispatcher, m_source, ItemSelectedEvent, GetCurSel());
            return TRUE;
        }
    }
    return WinComboBoxControl::OnChildNotify(message, wParam, lParam, pResult);
}

WinOwnerDrawnComboBoxPeer::WinOwnerDrawnComboBoxPeer(MvcMgmt::MvcComponent* source)
    : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()), m_source(source) {}

BOOL WinOwnerDrawnComboBoxPeer::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        const WORD code = HIWORD(wParam);
        if (code == CBN_SELCHANGE || code == CBN_DBLCLK) {
            raiseItemEvent(m_dispatcher, m_source, ItemSelectedEvent, GetCurSel());
            return TRUE;
        }
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void WinOwnerDrawnComboBoxPeer::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (GetCount() > 0)
        raiseItemPaint(m_dispatcher, m_source, *lpDrawItemStruct);
}

void WinOwnerDrawnComboBoxPeer::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = 11;
}

// ---------------------------------------------------------------- WinComboBoxImp

WinComboBoxImp::~WinComboBoxImp() {
    delete m_peer;
}

WinComboBoxImp* WinComboBoxImp::create(DWORD style, const RECT& rect, CWnd* parentWindow, unsigned id,
                                       MvcMgmt::MvcComponent* source, bool ownerDrawn) {
    CComboBox* peer = nullptr;
    if (ownerDrawn)
        peer = new WinOwnerDrawnComboBoxPeer(source);
    else if (source)
        peer = new WinComboBoxPeer(source);
    else
        peer = new WinComboBoxControl;
    peer->CreateEx(0, "ComboBox", "", style, rect, parentWindow, id & 0xFFFF);
    return new WinComboBoxImp(peer, ownerDrawn);
}

WinComboBoxControl* WinComboBoxImp::modifiable() const {
    return m_ownerDrawn ? nullptr : dynamic_cast<WinComboBoxControl*>(m_peer);
}

short WinComboBoxImp::addString(std::string text) {
    if (text.size() > m_longest.size())
        m_longest = text;
    return static_cast<short>(m_peer->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

short WinComboBoxImp::insertString(short index, std::string text) {
    return static_cast<short>(
        m_peer->SendMessage(CB_INSERTSTRING, signedIndex(index), reinterpret_cast<LPARAM>(text.c_str())));
}

void WinComboBoxImp::deleteString(short index) {
    m_peer->SendMessage(CB_DELETESTRING, signedIndex(index));
}

void WinComboBoxImp::setVisible(bool visible) {
    showAndEnable(*m_peer, visible);
}

void WinComboBoxImp::setEnabled(bool enabled) {
    m_peer->EnableWindow(enabled);
}

void WinComboBoxImp::setBounds(int x, int y, int width, int height) {
    m_peer->MoveWindow(x, y, width, height, TRUE);
}

void WinComboBoxImp::repaint(const GraphicsMgmt::Rect* area) {
    repaintWindow(*m_peer, area);
}

void WinComboBoxImp::setItemData(unsigned short index, int value) {
    m_peer->SendMessage(CB_SETITEMDATA, index, value);
}

int WinComboBoxImp::getItemData(unsigned short index) {
    return static_cast<int>(m_peer->SendMessage(CB_GETITEMDATA, index));
}

std::string WinComboBoxImp::getString(unsigned short index) {
    const auto length = static_cast<int>(m_peer->SendMessage(CB_GETLBTEXTLEN, index));
    if (length < 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    m_peer->SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return std::string(text.data());
}

void WinComboBoxImp::setItemObject(unsigned short index, void* object) {
    m_peer->SendMessage(CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(object));
}

// An index the list does not have gives no object.
void* WinComboBoxImp::getItemObject(unsigned short index) {
    const LRESULT data = m_peer->SendMessage(CB_GETITEMDATA, index);
    return data == CB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

int WinComboBoxImp::getCurSel() {
    return static_cast<int>(m_peer->SendMessage(CB_GETCURSEL));
}

void WinComboBoxImp::setCurSel(short index) {
    m_peer->SendMessage(CB_SETCURSEL, signedIndex(index));
}

void WinComboBoxImp::resetContent() {
    m_peer->SendMessage(CB_RESETCONTENT);
    m_longest.clear();
}

int WinComboBoxImp::getCount() {
    return static_cast<int>(m_peer->SendMessage(CB_GETCOUNT));
}

int WinComboBoxImp::findStringExact(int start, std::string text) {
    return static_cast<int>(m_peer->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start),
                                                reinterpret_cast<LPARAM>(text.c_str())));
}

// A drop-down list offers only its own items: a text it does not have is
// never added to it (the user could not have chosen it either).
int WinComboBoxImp::selectString(std::string text) {
    const int found = findStringExact(-1, text);
    if (found != CB_ERR) {
        m_peer->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(found));
        return 0;
    }
    const DWORD type = m_peer->GetStyle() & 0x3;
    const bool takesTypedText = type == CBS_DROPDOWN;
    if (text.empty() || !takesTypedText) {
        m_peer->SendMessage(CB_SETCURSEL, signedIndex(-1));
        return -1;
    }
    const LRESULT added = m_peer->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    m_peer->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(added));
    return 0;
}

std::string WinComboBoxImp::getText() {
    return windowText(m_peer->m_hWnd);
}

void WinComboBoxImp::requestFocus() {
    m_peer->SetFocus();
}

void WinComboBoxImp::clearModified() {
    if (WinComboBoxControl* box = modifiable())
        box->setModified(false);
}

void WinComboBoxImp::setModified() {
    if (WinComboBoxControl* box = modifiable())
        box->setModified(true);
}

bool WinComboBoxImp::isModified() {
    const WinComboBoxControl* box = modifiable();
    return box && box->isModified();
}

// A box that takes typing hands the focus on to its edit part, which then
// has it for the box.
bool WinComboBoxImp::hasFocus() {
    if (isFocusWindow(*m_peer))
        return true;
    const HWND focus = GetFocus();
    return focus != nullptr && m_peer->m_hWnd != nullptr && IsChild(m_peer->m_hWnd, focus);
}

bool WinComboBoxImp::canCut() {
    const DWORD selection = m_peer->GetEditSel();
    return LOWORD(selection) != HIWORD(selection);
}

bool WinComboBoxImp::canCopy() {
    return canCut();
}

bool WinComboBoxImp::canPaste() {
    return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

void WinComboBoxImp::cut() {
    m_peer->SendMessage(WM_CUT);
}

void WinComboBoxImp::copy() {
    m_peer->SendMessage(WM_COPY);
}

void WinComboBoxImp::paste() {
    m_peer->SendMessage(WM_PASTE);
}

int WinComboBoxImp::getDropDownHeight(int itemCount) {
    return itemCount * static_cast<int>(m_peer->SendMessage(CB_GETITEMHEIGHT, 0)) + 10;
}

int WinComboBoxImp::getDroppedWidth() {
    return static_cast<int>(m_peer->SendMessage(CB_GETDROPPEDWIDTH));
}

void WinComboBoxImp::setDroppedWidth(int width) {
    m_peer->SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width));
}

void WinComboBoxImp::showDropDown(bool show) {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    m_peer->SendMessage(CB_SHOWDROPDOWN, show);
}

bool WinComboBoxImp::isDroppedDown() {
    return m_peer->SendMessage(CB_GETDROPPEDSTATE) != 0;
}

int WinComboBoxImp::getTextWidth(std::string text) {
    auto font = reinterpret_cast<HGDIOBJ>(m_peer->SendMessage(WM_GETFONT));
    CDC* dc = m_peer->GetDC();
    if (!dc)
        return 0;
    HGDIOBJ previous = font ? ::SelectObject(dc->GetSafeHdc(), font) : nullptr;
    const CSize extent = dc->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    if (previous)
        ::SelectObject(dc->GetSafeHdc(), previous);
    m_peer->ReleaseDC(dc);
    return extent.cx;
}

void WinComboBoxImp::setItemHeight(int index, unsigned short height) {
    m_peer->SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height);
}

GraphicsMgmt::Color WinComboBoxImp::getSelectedTextColor() {
    return systemColor(COLOR_HIGHLIGHTTEXT);
}

GraphicsMgmt::Color WinComboBoxImp::getSelectedBackgroundColor() {
    return systemColor(COLOR_HIGHLIGHT);
}

GraphicsMgmt::Color WinComboBoxImp::getTextColor() {
    return systemColor(COLOR_WINDOWTEXT);
}

GraphicsMgmt::Color WinComboBoxImp::getBackgroundColor() {
    return systemColor(COLOR_WINDOW);
}

void WinComboBoxImp::drawFocusRect(GraphicsMgmt::GraphicsImp* graphics, const GraphicsMgmt::Rect& rect) {
    ControlMgmtImp::drawFocusRect(graphics, rect);
}

} // namespace ControlMgmtImp
