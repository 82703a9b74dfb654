#include "shell/SecondaryFrame.h"

#include <algorithm>
#include <iterator>

#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/user/WinUser.h"
#include "shell/ViewportView.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace {

// The main window's menus and keys.
constexpr UINT MainFrameResource = 100;
// What an accelerator's command carries in the high word of WM_COMMAND.
constexpr WORD FromAccelerator = 1;

// The commands of the main window's menus that act on the entry with the
// focus (the clipboard, itemized lists, tentative marks, related entries):
// in another window they are that window's, or the control's own.
bool actsOnTheEntry(UINT id) {
    static constexpr UINT EntryCommands[] = {1164, 1170, 1173, 1184, 1187, 1189, 1194, 1196};
    return std::find(std::begin(EntryCommands), std::end(EntryCommands), id) != std::end(EntryCommands);
}

// Whether the window's update handlers leave a command on (a command no
// handler speaks of is on).
class CommandState : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        m_enabled = bOn != FALSE;
        m_bEnableChanged = TRUE;
    }
    bool m_enabled = true;
};

} // namespace

SecondaryFrame::SecondaryFrame(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
                               UIMgmt::MavletPresentationModel* mainModel)
    : m_store(std::move(store)), m_application(application), m_mainModel(mainModel) {}

SecondaryFrame::~SecondaryFrame() {
    delete m_model;
    // A view whose window was never asked for is still ours; otherwise it
    // went with its window.
    if (!m_viewWindowRequested)
        delete m_view;
}

void SecondaryFrame::attach(MvcMgmt::MvcPresentationModel* model, ViewportView* view) {
    m_model = model;
    m_view = view;
    m_view->setApplication(m_application);
    m_view->setPresentationModel(m_model);
    m_view->setFrame(this);
}

BOOL SecondaryFrame::PreCreateWindow(CREATESTRUCT& cs) {
    // The name must outlive the creation.
    m_className = getRegisteredClassName();
    cs.lpszClass = m_className.c_str();
    return CFrameWnd::PreCreateWindow(cs);
}

int SecondaryFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_viewWindowRequested = true;
    if (!createViewWindow(*this, *m_view, getViewName()))
        return -1;
    // The keys the main window's menus show work in every window.
    m_hAccelTable = LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCE(MainFrameResource));
    return 0;
}

void SecondaryFrame::OnSetFocus(CWnd*) {
    if (m_view != nullptr && m_view->m_hWnd != nullptr)
        m_view->SetFocus();
}

// The view paints every pixel.
BOOL SecondaryFrame::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void SecondaryFrame::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    fitViewToClient(*this, m_view);
}

void SecondaryFrame::OnSizing(UINT fwSide, LPRECT pRect) {
    CFrameWnd::OnSizing(fwSide, pRect);
    ControlMgmt::Viewport* viewport = m_view != nullptr ? m_view->getViewport() : nullptr;
    if (viewport == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    const GraphicsMgmt::Size& preferred = viewport->getPreferredSize();
    enforceMinimumSize(fwSide, *pRect, preferred.width + (window.Width() - client.Width()),
                       preferred.height + (window.Height() - client.Height()));
}

BOOL SecondaryFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_view != nullptr && m_view->m_hWnd != nullptr && m_view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL SecondaryFrame::PreTranslateMessage(MSG* pMsg) {
    m_keyLeftToFocus = false;
    const BOOL translated = CFrameWnd::PreTranslateMessage(pMsg);
    const bool leftToFocus = m_keyLeftToFocus;
    m_keyLeftToFocus = false;
    return translated && !leftToFocus;
}

BOOL SecondaryFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam != 0 || HIWORD(wParam) != FromAccelerator || id == 0)
        return CFrameWnd::OnCommand(wParam, lParam);
    CommandState state;
    state.m_nID = id;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (state.m_enabled && OnCmdMsg(id, CN_COMMAND, nullptr, nullptr))
        return TRUE;
    if (!state.m_enabled || actsOnTheEntry(id)) {
        m_keyLeftToFocus = true;
        return TRUE;
    }
    // The main window asks its own menu whether the command is on now.
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main != this && main->m_hWnd != nullptr && main->IsWindowEnabled())
        main->SendMessage(WM_COMMAND, wParam, 0);
    return TRUE;
}

void SecondaryFrame::OnClose() {
    reportClosing();
    DestroyWindow();
}

void SecondaryFrame::PostNcDestroy() {
    delete this;
}

BOOL createViewWindow(CFrameWnd& frame, CView& view, const char* name) {
    CRect client;
    frame.GetClientRect(&client);
    LPCSTR viewClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), nullptr);
    return view.Create(viewClass, name, WS_CHILD | WS_VISIBLE, client, &frame, 0, nullptr);
}

void fitViewToClient(CFrameWnd& frame, CWnd* view) {
    if (view == nullptr || view->m_hWnd == nullptr)
        return;
    CRect client;
    frame.GetClientRect(&client);
    view->MoveWindow(&client, TRUE);
}

void enforceMinimumSize(UINT edge, RECT& rect, int minWidth, int minHeight) {
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    if (rect.right - rect.left < minWidth) {
        if (left)
            rect.left = rect.right - minWidth;
        else if (right)
            rect.right = rect.left + minWidth;
    }
    if (rect.bottom - rect.top < minHeight) {
        if (top)
            rect.top = rect.bottom - minHeight;
        else if (bottom)
            rect.bottom = rect.top + minHeight;
    }
}
