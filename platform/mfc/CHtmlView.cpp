/*
 * Shows web pages in a view by joining a browser control, which navigates and holds the document,
 * to a PageView, which paints and takes mouse and key input. Both exist from OnCreate until
 * closeControl, and the methods that use them check for null outside that time. Events of the
 * control arrive as VARIANTs and are passed to overridable handlers as plain strings. A shared
 * list of live view windows gives the browser's task queue a window to post to and lets open pages
 * be described as text.
 */
#include "platform/mfc/CHtmlView.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/PrintJob.h"
#include "platform/browser/Strings.h"
#include "platform/browser/TaskQueue.h"
#include "platform/browser/UserInput.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/com/Bstr.h"
#include "platform/mfc/AfxRes.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowTree.h"

#include <algorithm>
#include <vector>

// ---------------------------------------------------------------- the control's posted work

// What the control posts runs from the message loop: a task arriving in an
// empty queue puts one message on the queue of a live HTML view's window,
// and that message runs every task waiting. With no view alive, tasks wait
// for whoever drives the program.
namespace {

// Windows are added in OnCreate and removed in OnDestroy, the newest last; wakeUpAView posts to
// that one.
std::vector<HWND>& liveViews() {
    static std::vector<HWND> views;
    return views;
}

UINT taskMessage() {
    // A registered message has a number that cannot clash with the window messages handled here;
    // it is asked for once and then kept.
    static const UINT message = RegisterWindowMessageA("MavletBrowserTasks");
    return message;
}

void wakeUpAView() {
    if (!liveViews().empty())
        PostMessageA(liveViews().back(), taskMessage(), 0, 0);
}

// What a person can read and click on a page, for the window's description
// (WindowTree.h): links, form controls, labels, headings and every element
// with an id.
bool describedElement(const browser::Element& element) {
    for (const char16_t* tag :
         {u"a", u"input", u"button", u"select", u"textarea", u"label", u"h1", u"h2", u"h3"})
        if (element.is(tag))
            return true;
    // The attribute counts by being there, even when its value is empty.
    return element.findAttribute(u"id") != nullptr;
}

void describeElement(HWND hwnd, POINT origin, browser::Element& element, const RECT& box, std::string& out) {
    // A missing attribute and an empty one both come out as an empty string, so the tests below
    // treat them alike.
    const auto attribute = [&element](const char16_t* name) {
        const std::u16string* value = element.findAttribute(name);
        return value != nullptr ? browser::narrowBytes(*value) : std::string();
    };
    std::string id = attribute(u"id");
    if (id.empty())
        id = attribute(u"name");
    // The parts join to a form such as input:text.wide: the tag, the type for an input, and the
    // class names if there are any.
    std::string klass = browser::narrowBytes(element.tag());
    if (element.is(u"input"))
        klass += ":" + browser::narrowBytes(element.inputType());
    if (const std::string names = attribute(u"class"); !names.empty())
        klass += "." + names;
    // What a reader sees in an input or a select is its value; other elements are described by the
    // text inside them.
    const bool valueShown = element.is(u"input") || element.is(u"select");
    std::string text = browser::narrowBytes(valueShown ? element.formValue() : element.innerText());
    // Caps the text at 2000 bytes, so that one large element cannot swamp the description.
    if (text.size() > 2000)
        text.resize(2000);
    // The letters come in a fixed order: an enabled, ticked box without the focus gives "vec", a
    // disabled plain one just "v".
    std::string flags = "v";
    if (!element.isDisabled())
        flags += 'e';
    if (element.isChecked())
        flags += 'c';
    // An element counts as focused only if it is active in its document and this window has the
    // keyboard focus as well.
    if (element.document().activeElement() == &element && GetFocus() == hwnd)
        flags += 'f';
    // Boxes are relative to the client area and are moved to screen positions: a left of 10 with
    // the client area at 300 becomes 310.
    win32::user::appendDescription(
        out, {"element",
              RECT{origin.x + box.left, origin.y + box.top, origin.x + box.right, origin.y + box.bottom},
              flags, id, klass, text});
}

void describePage(HWND hwnd, std::string& out) {
    // The describer can be called for a window that is no live HTML view; such a window adds
    // nothing.
    if (std::find(liveViews().begin(), liveViews().end(), hwnd) == liveViews().end())
        return;
    auto* view = dynamic_cast<CHtmlView*>(CWnd::FromHandlePermanent(hwnd));
    browser::PageView* page = view != nullptr ? view->GetPageView() : nullptr;
    // GetHtmlDocument hands over a reference; adopt takes it without adding another, and it is
    // released on return.
    browser::ComRef<IDispatch> top;
    // A page is described once its handlers have filled it in, as a
    // person reads it.
    if (page == nullptr || page->loading() ||
        (top = browser::ComRef<IDispatch>::adopt(view->GetHtmlDocument())).get() == nullptr)
        return;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The top page and the pages of its frames, each in document order.
    std::vector<browser::Document*> documents{browser::Document::from(top.get())};
    // The vector grows while it is walked, which is why an index is used: push_back could
    // invalidate an iterator. Frames found on a page are added at the end, so nested frames come
    // after the pages that hold them. A frame without a document is a null entry and is skipped.
    for (std::size_t i = 0; i < documents.size(); ++i) {
        browser::Document* document = documents[i];
        if (document == nullptr)
            continue;
        for (browser::Element* frame : document->frameElements())
            documents.push_back(frame->frameDocument());
        const std::vector<browser::Element*> elements = document->elementsInOrder();
        for (browser::Element* element : elements) {
            if (!describedElement(*element))
                continue;
            if (const std::optional<RECT> box = page->boxOf(element->html()))
                describeElement(hwnd, origin, *element, *box, out);
        }
    }
}

void viewCreated(HWND view) {
    // The static makes the registration happen once, with the first view. It is not taken back
    // when views go, so describePage checks the list itself.
    static const bool described = [] {
        win32::user::addWindowDescriber(describePage);
        return true;
    }();
    (void)described;
    liveViews().push_back(view);
    // The wake-up is set when the list goes from empty to one; later views share it.
    if (liveViews().size() == 1)
        browser::setTaskWakeUp(wakeUpAView);
}

void viewDestroyed(HWND view) {
    std::vector<HWND>& views = liveViews();
    // The window leaves the list first, so that a wake-up below picks one that is still alive.
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
    if (views.empty()) {
        browser::setTaskWakeUp({});
        return;
    }
    // The message posted to this window may be lost with it.
    if (browser::pendingPostedTasks() != 0)
        wakeUpAView();
}

std::string textOf(const VARIANT* value) {
    // An absent value or one of another type gives an empty string, so the handlers receive text
    // in every case.
    if (value == nullptr || value->vt != VT_BSTR)
        return "";
    return browser::narrowBytes(browser::fromBstr(value->bstrVal));
}

// A VARIANT holding text, freed when it goes.
class TextVariant {
public:
    // A null text leaves the value VT_EMPTY, which is how Navigate2 passes on a target or headers
    // that were not given.
    explicit TextVariant(LPCSTR text) {
        VariantInit(&m_value);
        if (text == nullptr)
            return;
        m_value.vt = VT_BSTR;
        m_value.bstrVal = browser::toBstr(browser::widenBytes(text));
    }
    // A copy would hold the same BSTR, and both destructors would free it.
    TextVariant(const TextVariant&) = delete;
    TextVariant& operator=(const TextVariant&) = delete;
    ~TextVariant() { VariantClear(&m_value); }
    VARIANT* get() { return &m_value; }

private:
    VARIANT m_value;
};

browser::KeyModifiers heldModifiers() {
    browser::KeyModifiers modifiers;
    // GetKeyState sets the high bit of a short while the key is down, which makes the value
    // negative.
    modifiers.shift = GetKeyState(VK_SHIFT) < 0;
    modifiers.ctrl = GetKeyState(VK_CONTROL) < 0;
    modifiers.alt = GetKeyState(VK_MENU) < 0;
    return modifiers;
}

// The wheel's message; its distance is the high word of wParam, the
// pointer's screen position in lParam.
constexpr UINT MouseWheelMessage = 0x020A;

} // namespace

// ---------------------------------------------------------------- CHtmlView

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() {
    // Does nothing if OnDestroy has already closed the control; otherwise it is released here.
    closeControl();
}

int CHtmlView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The reference from create is given back by Release in closeControl. m_pBrowserApp is a
    // second pointer to the same control without a reference of its own, so both must be cleared
    // together.
    m_control = browser::WebBrowserControl::create();
    m_control->setEvents(this);
    m_pBrowserApp = m_control;
    browser::PageHost& host = *this;
    m_view = std::make_unique<browser::PageView>(*m_control, host);
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    // OnSize ignores sizes until m_view exists, so the page view gets its first size here.
    m_view->setSize(client.right - client.left, client.bottom - client.top);
    viewCreated(m_hWnd);
    return 0;
}

void CHtmlView::OnDestroy() {
    // Done while m_hWnd is still valid, and before the control closes, so no further task message
    // is posted to this window.
    viewDestroyed(m_hWnd);
    closeControl();
    CView::OnDestroy();
}

void CHtmlView::closeControl() {
    // The page view was built on the control and must go before it is closed and released. With no
    // control left the method returns, so it may be called twice.
    m_view.reset();
    if (m_control == nullptr)
        return;
    m_control->close();
    m_control->Release();
    m_control = nullptr;
    m_pBrowserApp = nullptr;
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskMessage()) {
        browser::runPostedTasks();
        return 0;
    }
    // Alt with a key is the system's, unless the page's view takes it (Alt+Down
    // opens a drop-down list).
    if (message == WM_SYSKEYDOWN && m_view != nullptr &&
        m_view->keyDown(static_cast<LONG>(wParam), heldModifiers()))
        return 0;
    if (message == MouseWheelMessage && m_view != nullptr) {
        // The casts to short keep the sign: on a monitor left of the main one, x may arrive as
        // 0xFFF6, which is -10 and not 65526.
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(m_hWnd, &point);
        // The distance is signed too: 120 is one notch forward, 0xFF88 is -120, one notch back.
        m_view->wheel(point, static_cast<short>(HIWORD(wParam)));
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}

void CHtmlView::Navigate(LPCSTR lpszURL, DWORD dwFlags, LPCSTR lpszTargetFrameName, LPCSTR lpszHeaders,
                         LPVOID lpvPostData, DWORD dwPostDataLen) {
    Navigate2(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
}

void CHtmlView::Navigate2(LPCSTR lpszURL, DWORD dwFlags, LPCSTR lpszTargetFrameName, LPCSTR lpszHeaders,
                          LPVOID, DWORD) {
    if (m_pBrowserApp == nullptr || lpszURL == nullptr)
        return;
    // The VARIANTs are locals that free their text on return, so the control gets pointers valid
    // only during the call.
    TextVariant url(lpszURL);
    VARIANT flags;
    VariantInit(&flags);
    flags.vt = VT_I4;
    flags.lVal = static_cast<LONG>(dwFlags);
    TextVariant target(lpszTargetFrameName);
    TextVariant headers(lpszHeaders);
    // Nothing the program shows posts data, so none is sent.
    VARIANT postData;
    VariantInit(&postData);
    m_pBrowserApp->Navigate2(url.get(), &flags, target.get(), &postData, headers.get());
}

void CHtmlView::GoBack() {
    if (m_pBrowserApp != nullptr)
        m_pBrowserApp->GoBack();
}

void CHtmlView::GoForward() {
    if (m_pBrowserApp != nullptr)
        m_pBrowserApp->GoForward();
}

void CHtmlView::Refresh() {
    if (m_pBrowserApp != nullptr)
        m_pBrowserApp->Refresh();
}

HRESULT CHtmlView::ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut) {
    if (m_pBrowserApp == nullptr)
        return E_FAIL;
    return m_pBrowserApp->ExecWB(cmdID, cmdexecopt, pvaIn, pvaOut);
}

LPDISPATCH CHtmlView::GetHtmlDocument() const {
    IDispatch* document = nullptr;
    // On success the caller owns the returned reference and must release it; null means there is
    // no control or no document could be had.
    if (m_pBrowserApp == nullptr || FAILED(m_pBrowserApp->get_Document(&document)))
        return nullptr;
    return document;
}

// The default handlers do nothing. As this one leaves the cancel flag at FALSE, a navigation goes
// ahead unless a derived class overrides it and sets the flag.
void CHtmlView::OnBeforeNavigate2(LPCSTR, DWORD, LPCSTR, CByteArray&, LPCSTR, BOOL*) {}

void CHtmlView::OnNavigateComplete2(LPCSTR) {}

void CHtmlView::OnDocumentComplete(LPCSTR) {}

void CHtmlView::OnInitialUpdate() {}

void CHtmlView::OnFilePrint() {
    ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
}

BOOL CHtmlView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nID == ID_FILE_PRINT && nCode == CN_COMMAND) {
        // With pHandlerInfo set, the caller is asking whether a handler exists: the answer is
        // TRUE, but nothing is printed.
        if (pHandlerInfo == nullptr)
            OnFilePrint();
        return TRUE;
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CHtmlView::BeforeNavigate2(IDispatch*, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT*,
                                VARIANT* Headers, VARIANT_BOOL* Cancel) {
    const std::string url = textOf(URL);
    const std::string target = textOf(TargetFrameName);
    const std::string headers = textOf(Headers);
    // Flags of a type other than VT_I4 are read as 0.
    const DWORD flags = Flags != nullptr && Flags->vt == VT_I4 ? static_cast<DWORD>(Flags->lVal) : 0;
    // The handler's signature asks for posted data; the array passed is empty, whatever the event
    // carried.
    CByteArray posted;
    BOOL cancel = FALSE;
    // The handler answers with a BOOL, which is then translated because VARIANT_TRUE is -1, not 1.
    OnBeforeNavigate2(url.c_str(), flags, target.c_str(), posted, headers.c_str(), &cancel);
    if (Cancel != nullptr)
        *Cancel = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

void CHtmlView::NavigateComplete2(IDispatch*, VARIANT* URL) {
    OnNavigateComplete2(textOf(URL).c_str());
}

void CHtmlView::DocumentComplete(IDispatch*, VARIANT* URL) {
    OnDocumentComplete(textOf(URL).c_str());
}

// ---------------------------------------------------------------- the window

void CHtmlView::invalidate(const RECT& area) {
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, &area, FALSE);
}

void CHtmlView::captureMouse(bool capture) {
    if (m_hWnd == nullptr)
        return;
    // Capture is released only if this window holds it, so a late release cannot take it from
    // another window.
    if (capture)
        ::SetCapture(m_hWnd);
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

POINT CHtmlView::screenPoint(POINT client) {
    // Before the window exists there is nothing to convert with, and the point comes back
    // unchanged.
    if (m_hWnd != nullptr)
        ::ClientToScreen(m_hWnd, &client);
    return client;
}

BOOL CHtmlView::OnEraseBkgnd(CDC*) {
    // OnDraw paints the whole client area.
    return TRUE;
}

void CHtmlView::OnPaint() {
    CPaintDC dc(this);
    paintPages(&dc);
}

void CHtmlView::OnDraw(CDC* pDC) {
    paintPages(pDC);
}

void CHtmlView::paintPages(CDC* pDC) {
    RECT area{0, 0, 0, 0};
    // An empty clip box, or a failed call that leaves the rectangle at zero, falls back to the
    // whole client area.
    if (::GetClipBox(pDC->GetSafeHdc(), &area) == NULLREGION || area.right <= area.left)
        GetClientRect(&area);
    // Without a page view the area is filled with white, since OnEraseBkgnd has left the
    // background unpainted.
    if (m_view == nullptr) {
        pDC->FillSolidRect(&area, RGB(255, 255, 255));
        return;
    }
    m_view->paint(pDC->GetSafeHdc(), area);
}

void CHtmlView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (m_view != nullptr)
        m_view->setSize(cx, cy);
}

void CHtmlView::OnKeyDown(UINT nChar, UINT, UINT) {
    if (m_pBrowserApp == nullptr)
        return;
    // The character of a key was posted when the key was translated, ahead
    // of anything else: the key and its character go to the page together.
    char16_t character = 0;
    MSG next;
    // Removing the WM_CHAR keeps it from arriving later on its own. Codes below 0x20, such as 13
    // for Enter, are removed too but leave character at 0, so those keys count as keys alone. A
    // byte such as 0xE9 is widened to 0x00E9 without sign extension.
    if (PeekMessageA(&next, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE) && next.wParam >= 0x20)
        character = static_cast<char16_t>(static_cast<unsigned char>(next.wParam));
    const browser::KeyModifiers modifiers = heldModifiers();
    // The page view has first call on the key; only one it does not take goes to the page with its
    // character.
    if (m_view != nullptr && m_view->keyDown(static_cast<LONG>(nChar), modifiers))
        return;
    browser::pressKey(m_pBrowserApp, static_cast<LONG>(nChar), modifiers, character);
}

void CHtmlView::OnChar(UINT, UINT, UINT) {
    // Characters go to the page with their key (OnKeyDown).
}

void CHtmlView::OnSetFocus(CWnd* pOldWnd) {
    CView::OnSetFocus(pOldWnd);
    if (m_view != nullptr)
        m_view->setWindowFocus(true);
}

void CHtmlView::OnKillFocus(CWnd* pNewWnd) {
    // The page view and the control hear of the loss before the base class does its own handling.
    if (m_view != nullptr)
        m_view->setWindowFocus(false);
    if (m_control != nullptr)
        m_control->windowFocusLost();
    CView::OnKillFocus(pNewWnd);
}

void CHtmlView::OnLButtonDown(UINT nFlags, CPoint point) {
    // Takes the keyboard focus so that the keys typed next come to this window.
    SetFocus();
    if (m_view != nullptr) {
        browser::KeyModifiers modifiers = heldModifiers();
        // Shift counts if either the keyboard state or the message's own flags report it; control
        // and alt come from the keyboard state alone.
        modifiers.shift = modifiers.shift || (nFlags & MK_SHIFT) != 0;
        m_view->mouseDown(point, modifiers);
    }
}

void CHtmlView::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The second press of a double click is a press like the first.
    OnLButtonDown(nFlags, point);
}

void CHtmlView::OnLButtonUp(UINT, CPoint point) {
    if (m_view != nullptr)
        m_view->mouseUp(point);
}

void CHtmlView::OnMouseMove(UINT, CPoint point) {
    if (m_view != nullptr)
        m_view->mouseMove(point);
}

void CHtmlView::OnRButtonUp(UINT, CPoint point) {
    if (m_view != nullptr)
        m_view->rightClick(point);
}

BOOL CHtmlView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Borders and scroll bars outside the client area keep the standard cursors, as does a view
    // without a page.
    if (nHitTest != HTCLIENT || m_view == nullptr)
        return CView::OnSetCursor(pWnd, nHitTest, message);
    POINT point{0, 0};
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    // The position was converted to client coordinates, which cursorAt shares with the mouse
    // handlers.
    switch (m_view->cursorAt(point)) {
    case browser::PageView::Cursor::Link:
        ::SetCursor(browser::linkCursor());
        break;
    case browser::PageView::Cursor::Text:
        ::SetCursor(::LoadCursorA(nullptr, IDC_IBEAM));
        break;
    default:
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        break;
    }
    // TRUE tells the window system that the cursor is set, so default handling does not replace
    // it.
    return TRUE;
}
