#include "platform/mfc/CView.h"

#include "platform/mfc/AfxRes.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CPrintDialog.h"
#include "platform/mfc/CPrintInfo.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <climits>
#include <string>

// ---------------------------------------------------------------- CView

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CView::OnInitialUpdate() {
    Invalidate(TRUE);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~static_cast<LONG>(WS_BORDER);
    }
    return TRUE;
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDestroy() {
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    return result;
}

void CView::PostNcDestroy() {
    delete this;
}

// ---------------------------------------------------------------- printing

BOOL CView::OnPreparePrinting(CPrintInfo*) {
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CWinApp* app = AfxGetApp();
    PRINTDLGA& pd = pInfo->m_pPD->m_pd;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (!pd.hDC) {
            if (!app || !app->GetPrinterDeviceDefaults(&pd)) {
                // No printer yet: the user is asked for one.
                if (!app || app->DoPrintDialog(pInfo->m_pPD) != IDOK)
                    return FALSE;
            }
            if (!pd.hDC && !pInfo->m_pPD->CreatePrinterDC())
                return FALSE;
        }
        pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    } else {
        pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
        if (!app || app->DoPrintDialog(pInfo->m_pPD) != IDOK)
            return FALSE;
    }
    return pd.hDC != nullptr;
}

namespace {

// The name the job gets: the frame's title, cut to 31 characters as the
// spooler's queue shows it.
std::string documentName(const CView& view) {
    char title[256] = "";
    if (CFrameWnd* frame = view.GetParentFrame())
        frame->GetWindowText(title, sizeof title);
    else
        view.GetWindowText(title, sizeof title);
    std::string name = title[0] ? title : AfxGetAppName();
    if (name.size() > 31)
        name.resize(31);
    return name;
}

} // namespace

void CView::OnFilePrint() {
    CPrintInfo printInfo;
    if (!OnPreparePrinting(&printInfo) || !printInfo.m_pPD->m_pd.hDC)
        return;
    const std::string title = documentName(*this);
    DOCINFOA docInfo{static_cast<int>(sizeof(DOCINFOA)), title.c_str(), nullptr, nullptr, 0};

    CDC dcPrint;
    dcPrint.Attach(printInfo.m_pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    OnBeginPrinting(&dcPrint, &printInfo);
    if (dcPrint.StartDoc(&docInfo) == SP_ERROR) {
        OnEndPrinting(&dcPrint, &printInfo);
        dcPrint.Detach(); // the print information deletes the DC
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }

    // The pages asked for, within those there are, in either direction.
    const UINT minPage = printInfo.GetMinPage(), maxPage = printInfo.GetMaxPage();
    const UINT startPage = std::clamp(printInfo.GetFromPage(), minPage, std::max(minPage, maxPage));
    const UINT endPage = std::clamp(printInfo.GetToPage(), minPage, std::max(minPage, maxPage));
    const int step = endPage >= startPage ? 1 : -1;
    bool failed = false;
    for (printInfo.m_nCurPage = startPage;; printInfo.m_nCurPage += step) {
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);
        if (dcPrint.StartPage() < 0) {
            failed = true;
            break;
        }
        OnPrepareDC(&dcPrint, &printInfo); // starting a page may reset the DC
        OnPrint(&dcPrint, &printInfo);
        if (dcPrint.EndPage() < 0) {
            failed = true;
            break;
        }
        if (printInfo.m_nCurPage == endPage)
            break;
    }
    if (failed)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.Detach();
}

// ---------------------------------------------------------------- CScrollView

const CSize CScrollView::sizeDefault(0, 0);

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalLog.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalLog.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd)
        UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const {
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollView::ScrollToPosition(POINT pt) {
    const int xOrig = GetScrollPos(SB_HORZ), yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_HORZ, pt.x);
    SetScrollPos(SB_VERT, pt.y);
    const int x = GetScrollPos(SB_HORZ), y = GetScrollPos(SB_VERT);
    if (x != xOrig || y != yOrig)
        ScrollWindow(xOrig - x, yOrig - y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(MM_TEXT);
    CPoint origin(0, 0);
    if (!pDC->IsPrinting()) {
        CPoint pos = GetScrollPosition();
        origin = CPoint(-pos.x, -pos.y);
    }
    pDC->SetViewportOrg(origin);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode != 0)
        UpdateBars();
}

void CScrollView::UpdateBars() {
    if (m_insideUpdate || !m_hWnd)
        return;
    m_insideUpdate = true;
    // The client area as it would be without scroll bars.
    RECT client;
    GetClientRect(&client);
    CSize full(client.right, client.bottom);
    const DWORD style = GetStyle();
    if (style & WS_VSCROLL)
        full.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        full.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    bool needV = m_totalLog.cy > full.cy, needH = m_totalLog.cx > full.cx;
    if (needV && !needH)
        needH = m_totalLog.cx > full.cx - ::GetSystemMetrics(SM_CXVSCROLL);
    if (needH && !needV)
        needV = m_totalLog.cy > full.cy - ::GetSystemMetrics(SM_CYHSCROLL);
    const CSize view(full.cx - (needV ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                     full.cy - (needH ? ::GetSystemMetrics(SM_CYHSCROLL) : 0));

    const CPoint before = GetScrollPosition();
    auto setBar = [this](int bar, bool need, int total, int page, int pos) {
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        if (need) {
            info.nMax = total - 1;
            info.nPage = static_cast<UINT>(std::max(page, 0));
            info.nPos = std::clamp(pos, 0, std::max(total - page, 0));
        }
        SetScrollInfo(bar, &info, TRUE);
    };
    setBar(SB_HORZ, needH, m_totalLog.cx, view.cx, before.x);
    setBar(SB_VERT, needV, m_totalLog.cy, view.cy, before.y);
    const CPoint after = GetScrollPosition();
    if (after.x != before.x || after.y != before.y)
        ScrollWindow(before.x - after.x, before.y - after.y);
    m_insideUpdate = false;
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar && pScrollBar->m_hWnd)
        return CView::OnVScroll(nSBCode, nPos, pScrollBar); // a scroll-bar control, not the view's own
    OnScroll(0xFF | (nSBCode << 8), nPos);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar && pScrollBar->m_hWnd)
        return CView::OnHScroll(nSBCode, nPos, pScrollBar);
    OnScroll((nSBCode & 0xFF) | 0xFF00, nPos);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    int x = GetScrollPos(SB_HORZ), y = GetScrollPos(SB_VERT);
    const int xOrig = x, yOrig = y;
    auto step = [&nPos](UINT code, int& value, int line, int page) {
        switch (code) {
        case SB_TOP:
            value = 0;
            break;
        case SB_BOTTOM:
            value = INT_MAX;
            break;
        case SB_LINEUP:
            value -= line;
            break;
        case SB_LINEDOWN:
            value += line;
            break;
        case SB_PAGEUP:
            value -= page;
            break;
        case SB_PAGEDOWN:
            value += page;
            break;
        case SB_THUMBTRACK:
            value = static_cast<int>(nPos);
            break;
        default:
            break;
        }
    };
    step(LOBYTE(nScrollCode), x, m_lineDev.cx, m_pageDev.cx);
    step(HIBYTE(nScrollCode), y, m_lineDev.cy, m_pageDev.cy);
    return OnScrollBy(CSize(x - xOrig, y - yOrig), bDoScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    const DWORD style = GetStyle();
    auto limit = [this](int bar) {
        SCROLLINFO info{};
        const_cast<CScrollView*>(this)->GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE);
        return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
    };
    const int xOrig = GetScrollPos(SB_HORZ), yOrig = GetScrollPos(SB_VERT);
    long long x = xOrig, y = yOrig;
    if (style & WS_HSCROLL)
        x = std::clamp<long long>(static_cast<long long>(xOrig) + sizeScroll.cx, 0, limit(SB_HORZ));
    if (style & WS_VSCROLL)
        y = std::clamp<long long>(static_cast<long long>(yOrig) + sizeScroll.cy, 0, limit(SB_VERT));
    if (x == xOrig && y == yOrig)
        return FALSE;
    if (bDoScroll) {
        SetScrollPos(SB_HORZ, static_cast<int>(x));
        SetScrollPos(SB_VERT, static_cast<int>(y));
        ScrollWindow(xOrig - static_cast<int>(x), yOrig - static_cast<int>(y));
    }
    return TRUE;
}
