/*
 * Runs an owner-drawn list box whose items each carry a heap-allocated topic handle as item data,
 * next to the title string. The peer window frees those handles, paints the rows, and turns
 * clicks, Enter and tip requests into events or answers. It keeps a copy of the current topic,
 * which decides where the arrow is drawn, apart from the list's own selection. Painting also
 * records the rectangle of the arrow's row, and activation later uses it to erase the old arrow.
 * The second class creates the peer and forwards list operations to it.
 */
#include "toolkit/controls/win/WinTopicListBoxImp.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "toolkit/controls/win/WinControlSupport.h"
#include "toolkit/controls/win/WinWindowOps.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinFontImp.h"
#include "toolkit/mvc/MvcDispatcher.h"

namespace ControlMgmtImp {

namespace {

constexpr int RowHeight = 19;
// DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX
constexpr UINT TitleFormat = 0x824;

HICON loadIcon(unsigned id) {
    // Icons from LoadIcon are shared resources that the system keeps, so the peer holds the
    // handles without ever destroying them.
    return LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

COLORREF poolColor(int colorId) {
    return GraphicsMgmtImp::toColorRef(GraphicsMgmt::Color(colorId));
}

// How far a topic's row is indented: 0 at the top level, 16 more a level.
int indentOf(const TopicMgmt::TopicHandle& topic) {
    return static_cast<short>(16 * topic.getNestingLevel() - 16);
}

} // namespace

// ---------------------------------------------------------------- WinTopicListBoxPeer

WinTopicListBoxPeer::WinTopicListBoxPeer(MvcMgmt::MvcComponent* source)
    : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()), m_source(source),
      m_tickBox(loadIcon(resources::IconTickBox)), m_whiteBox(loadIcon(resources::IconWhiteBox)),
      m_greyBox(loadIcon(resources::IconGreyBox)), m_paleGreenBox(loadIcon(resources::IconPaleGreenBox)),
      m_greenBox(loadIcon(resources::IconGreenBox)), m_arrow(loadIcon(resources::IconArrow)) {}

// Topics must go here while the window still exists: once this destructor ends, destroying the
// window in the base class no longer reaches this class's OnDestroy. A null handle means the
// window went earlier, and OnDestroy has then freed them already.
WinTopicListBoxPeer::~WinTopicListBoxPeer() {
    if (!m_hWnd)
        return;
    deleteTopics();
    ResetContent();
}

void WinTopicListBoxPeer::OnDestroy() {
    // Has to come before the base handling, as the topics can be reached only through the items of
    // a living list.
    deleteTopics();
    CListBox::OnDestroy();
}

TopicMgmt::TopicHandle* WinTopicListBoxPeer::topicOf(int index) const {
    // A negative index is turned down before the message is sent. This covers LB_ERR from
    // GetCurSel as well as the item ID of -1 that Windows passes when it draws an empty list.
    if (!m_hWnd || index < 0)
        return nullptr;
    const LRESULT data = ::SendMessageA(m_hWnd, LB_GETITEMDATA, lowIndex(index), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<TopicMgmt::TopicHandle*>(data);
}

void WinTopicListBoxPeer::deleteTopics() {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        delete topicOf(i);
        // Clearing the pointer keeps a second pass, or a paint before the items go, from touching
        // a freed topic. OnDestroy and the destructor can both lead here.
        SetItemDataPtr(i, nullptr);
    }
}

std::string WinTopicListBoxPeer::itemText(int index) const {
    const int length = GetTextLen(index);
    if (length <= 0)
        return std::string();
    // GetText also writes a terminating null, so the buffer is one character longer than the title
    // and is cut back afterwards. A length of 0 or LB_ERR has already given an empty string.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetText(index, text.data());
    text.resize(static_cast<size_t>(length));
    return text;
}

void WinTopicListBoxPeer::setCurrentTopic(const TopicMgmt::TopicHandle& topic) {
    // Set even when no row matches. An empty topic takes the arrow away, because DrawItem draws it
    // only for a current topic that is not empty.
    m_current = topic;
    if (!topic.isEmpty()) {
        int lastInstance = -1;
        const int count = GetCount();
        for (int i = 0; i < count; ++i) {
            const TopicMgmt::TopicHandle* row = topicOf(i);
            if (!row || row->isEmpty())
                continue;
            // An exact instance ends the search, while other instances of the topic only move the
            // fallback on. With other instances in rows 2 and 5, row 5 is selected; if row 3 is
            // the very instance, the search stops there.
            if (row->isSameTopicInstance(topic)) {
                lastInstance = i;
                break;
            }
            if (row->isInstanceOfSameTopic(topic))
                lastInstance = i;
        }
        // Selecting from code sends no LBN_SELCHANGE, so event 702 is not raised here.
        if (lastInstance >= 0)
            SetCurSel(lastInstance);
    }
    // The whole list is repainted, since both the row losing the arrow and the one gaining it have
    // to change.
    Invalidate(TRUE);
}

void WinTopicListBoxPeer::setMarkedItem(int index) {
    // Moves the arrow without touching the selection. A row without a topic leaves the arrow where
    // it was.
    if (const TopicMgmt::TopicHandle* topic = topicOf(index))
        m_current = *topic;
    Invalidate(TRUE);
}

void WinTopicListBoxPeer::activate() {
    const int selected = GetCurSel();
    if (const TopicMgmt::TopicHandle* topic = topicOf(selected)) {
        m_current = *topic;
        // Erases the old arrow, using the rectangle DrawItem stored when it last drew one.
        InvalidateRect(&m_currentRow, TRUE);
        // The arrow moves to the activated row at once.
        CRect row;
        if (GetItemRect(selected, &row) != LB_ERR)
            InvalidateRect(&row, TRUE);
    }
    // Raised even if the row carries no topic; with nothing selected the index passed is -1.
    raiseItemEvent(m_dispatcher, m_source, 700, selected);
}

// MFC reflects the parent's WM_COMMAND to this window first. Returning TRUE marks the notification
// as handled, so the parent does not process it too; other notifications go on to the base class.
BOOL WinTopicListBoxPeer::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (HIWORD(wParam) == LBN_DBLCLK) {
            activate();
            return TRUE;
        }
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            raiseItemEvent(m_dispatcher, m_source, 702, GetCurSel());
            return TRUE;
        }
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

int WinTopicListBoxPeer::VKeyToItem(UINT nKey, UINT) {
    if (nKey == VK_RETURN)
        activate();
    return -1;
}

void WinTopicListBoxPeer::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = RowHeight;
}

BOOL WinTopicListBoxPeer::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, poolColor(GraphicsMgmt::ColorId_InterviewBackground));
    // TRUE tells Windows that the background is done. The fill also covers the space below the
    // last row, which DrawItem never paints.
    return TRUE;
}

void WinTopicListBoxPeer::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const DRAWITEMSTRUCT& item = *lpDrawItemStruct;
    const int index = static_cast<int>(item.itemID);
    const TopicMgmt::TopicHandle* found = topicOf(index);
    if (!found || found->isEmpty())
        return;
    // Painting works on a copy of the handle, which is also what the current topic is refreshed
    // from at the end.
    const TopicMgmt::TopicHandle topic = *found;
    CDC* dc = CDC::FromHandle(item.hDC);
    PoolPaletteSelection palette(*dc);

    const int level = topic.getNestingLevel();
    const int indent = indentOf(topic);
    const CRect row(item.rcItem);
    CRect textRect = row;
    // With the row starting at 0, a level 2 topic has an indent of 16, so its arrow is at 1, its
    // status box at 16 and its title at 41. Level 1 titles start at 10 whatever the indent.
    textRect.left = level == 1 ? 10 : row.left + indent + 25;

    dc->SetBkMode(TRANSPARENT);
    const GraphicsMgmt::Font font(level <= 2 ? GraphicsMgmt::FontId_BoldFont
                                             : GraphicsMgmt::FontId_NormalFont);
    auto* fontImp = dynamic_cast<GraphicsMgmtImp::WinFontImp*>(font.getImpPtr().get());
    CFont* oldFont = fontImp ? dc->SelectObject(&fontImp->getCFont()) : nullptr;
    // Only a top-level topic with a negative instance number is written in red.
    const bool attention = level == 1 && topic.getInstanceNumber() < 0;
    const COLORREF oldColor =
        dc->SetTextColor(poolColor(attention ? GraphicsMgmt::ColorId_Red : GraphicsMgmt::ColorId_Black));
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The fill must come before the title and icons, which it would otherwise cover. Selection
    // shows only as this white background; the text colour does not depend on it.
    dc->FillSolidRect(
        &row, poolColor(selected ? GraphicsMgmt::ColorId_White : GraphicsMgmt::ColorId_InterviewBackground));
    const std::string title = itemText(index);
    dc->DrawText(title.c_str(), static_cast<int>(title.size()), &textRect, TitleFormat);
    dc->SetTextColor(oldColor);
    if (oldFont)
        dc->SelectObject(oldFont);

    if (!topic.isRoot()) {
        // The white box stands for every status the switch does not list.
        HICON status = m_whiteBox;
        switch (topic.getStatus()) {
        case TopicMgmt::kTopicStatus_Complete:
            status = m_greenBox;
            break;
        case TopicMgmt::kTopicStatus_NotApplicable:
            status = m_greyBox;
            break;
        case TopicMgmt::kTopicStatus_InProgress:
            status = m_paleGreenBox;
            break;
        case TopicMgmt::kTopicStatus_Reviewed:
            status = m_tickBox;
            break;
        default:
            break;
        }
        dc->DrawIcon(indent, row.top + 2, status);
    }
    if (!m_current.isEmpty() && m_current.isSameTopicInstance(topic)) {
        dc->DrawIcon(indent - 15, row.top + 2, m_arrow);
        m_current = topic;
        // Remembered so that activate can repaint this row when the arrow moves elsewhere.
        m_currentRow = row;
    }
}

LRESULT WinTopicListBoxPeer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system gives the same number for the same string, so a sender that registers this name
    // reaches this window. Registering once is enough for the process.
    static const UINT getBubbleHelpInfo = RegisterWindowMessageA("regmsg_GET_BUBBLEHELPINFO");
    if (message == getBubbleHelpInfo && lParam)
        return onGetBubbleHelpInfo(reinterpret_cast<BubbleHelpInfo*>(lParam));
    return CListBox::WindowProc(message, wParam, lParam);
}

// A tip only for a title wider than what its row leaves it.
LRESULT WinTopicListBoxPeer::onGetBubbleHelpInfo(BubbleHelpInfo* record) {
    CPoint point(record->screenPoint.x, record->screenPoint.y);
    ScreenToClient(&point);
    BOOL outside = TRUE;
    const int index = static_cast<int>(ItemFromPoint(point, outside));
    // A point outside the rows gives no topic, and so no tip. The record is filled in only when
    // the answer is 1.
    const TopicMgmt::TopicHandle* topic = outside ? nullptr : topicOf(index);
    if (!topic || topic->isEmpty())
        return 0;
    const std::string text = itemText(index);
    CDC* dc = GetDC();
    const CSize extent = dc->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    ReleaseDC(dc);
    CRect itemRect;
    GetItemRect(index, &itemRect);
    // A level 3 topic has an indent of 32, so in a row 200 pixels wide a title gets a tip once it
    // is wider than 168.
    if (extent.cx <= itemRect.Width() - indentOf(*topic))
        return 0;
    CRect window;
    GetWindowRect(&window);
    const int height = GetItemHeight(index);
    // The hot area is in screen coordinates, counted from the first visible row: with row 5 on top
    // and rows 19 high, row 7 starts 38 pixels below the window's top.
    const int top = window.top + (index - GetTopIndex()) * height;
    record->hotRect = GraphicsMgmt::Rect(window.left, top, window.right, top + height);
    m_tip = topic->getTitle();
    record->text = m_tip.c_str();
    return 1;
}

// ---------------------------------------------------------------- WinTopicListBoxImp

WinTopicListBoxImp::WinTopicListBoxImp(WinTopicListBoxPeer* peer) : m_peer(peer), m_list(peer) {}

WinTopicListBoxImp* WinTopicListBoxImp::create(DWORD style, const RECT& rect, CWnd* parentWindow,
                                               MvcMgmt::MvcComponent* source, unsigned id) {
    auto* peer = new WinTopicListBoxPeer(source);
    // A control ID has only 16 bits in WM_COMMAND, so the higher bits are dropped: 0x12345 becomes
    // 0x2345.
    peer->CreateEx(0, "ListBox", "", style | LBS_WANTKEYBOARDINPUT, rect, parentWindow, id & 0xFFFF);
    return new WinTopicListBoxImp(peer);
}

void WinTopicListBoxImp::setRedraw(bool redraw) {
    m_peer->SendMessage(WM_SETREDRAW, redraw);
}

void WinTopicListBoxImp::repaint(const GraphicsMgmt::Rect* area) {
    repaintWindow(*m_peer, area);
}

void WinTopicListBoxImp::update() {
    m_peer->UpdateWindow();
}

int WinTopicListBoxImp::getCurSel() {
    const int selected = m_list.getCurSel();
    // Callers cannot tell an empty selection from a selected first row by this result.
    return selected == LB_ERR ? 0 : selected;
}

void WinTopicListBoxImp::setCurSel(int index) {
    // Selects the row and then scrolls it to the top as far as the list allows. Neither message
    // raises event 702 or moves the arrow.
    m_peer->SendMessage(LB_SETCURSEL, lowIndex(index));
    m_peer->SendMessage(LB_SETTOPINDEX, lowIndex(index));
}

int WinTopicListBoxImp::findString(int start, std::string text) {
    // Finds an item that begins with the text, ignoring case. The search starts after the given
    // row and wraps round to it; -1 searches from the top, and LB_ERR means no match.
    return static_cast<int>(m_peer->SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start),
                                                reinterpret_cast<LPARAM>(text.c_str())));
}

} // namespace ControlMgmtImp
