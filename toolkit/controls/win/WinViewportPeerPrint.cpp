// Printing a viewport from its window: a job on the application's printer,
// the viewport's pages with a half-inch margin at the sides and top, each
// stamped "Not" / "For" / "Filing" at its top-right corner.

#include <memory>

#include "platform/mfc/AfxRes.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CPrintDialog.h"
#include "platform/mfc/CPrintInfo.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace ControlMgmtImp {

namespace {

// Shown when the printer refuses a page; the job is then abandoned.
constexpr char PageFailedText[] = "A page could not be printed. The print job was stopped.";
constexpr char NotWrittenText[] = "The printed document could not be written.";

// Moves the drawing rectangle (still in device units here) in by the
// distance from the printable area's corner to a point half an inch inside
// the paper's edges. That distance is converted to logical units and added
// as if it were device units; the bottom keeps no margin. With a physical
// offset beyond half an inch the distance is negative and the area grows.
void getPrintPageRect(CDC* dc, CPrintInfo* info) {
    dc->SetWindowOrg(0, 0);
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const int offsetX = dc->GetDeviceCaps(PHYSICALOFFSETX);
    const int offsetY = dc->GetDeviceCaps(PHYSICALOFFSETY);
    POINT margin{dpiX / 2 - offsetX, dpiY / 2 - offsetY};
    dc->SetViewportOrg(0, 0);
    dc->DPtoLP(&margin);
    info->m_rectDraw.left += margin.x;
    info->m_rectDraw.top += margin.y;
    info->m_rectDraw.right -= margin.x;
}

// "Not" / "For" / "Filing" in heavy Arial, left-aligned on one edge that
// puts the longest word 2 units inside the right edge of the page.
void drawWatermark(CDC* dc) {
    CFont font;
    font.CreateFont(-24, 0, 0, 0, FW_HEAVY, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0x26, "Arial");
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColor = dc->SetTextColor(PALETTERGB(0, 0, 0));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT);

    CRect clip;
    dc->GetClipBox(&clip);
    const CSize extent = dc->GetTextExtent("Filing", 6);
    const int x = clip.right - extent.cx - 2;
    dc->TextOut(x, clip.top + 2, "Not", 3);
    dc->TextOut(x, clip.top + 2 + extent.cy + 2, "For", 3);
    dc->TextOut(x, clip.top + 2 + 2 * (extent.cy + 2), "Filing", 6);

    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SetTextAlign(oldAlign);
}

} // namespace

void WinViewportPeer::print() {
    CPrintInfo info;
    // The printer is the application's, chosen before: the preview flag
    // keeps the preparation from asking.
    const BOOL wasPreview = info.m_bPreview;
    info.m_bPreview = TRUE;
    const BOOL prepared = DoPreparePrinting(&info);
    info.m_bPreview = wasPreview;
    if (!prepared)
        return;

    // The device context object owns the printer DC from here on.
    auto dc = std::make_unique<CDC>();
    dc->Attach(info.m_pPD->m_pd.hDC);
    info.m_pPD->m_pd.hDC = nullptr;
    dc->m_bPrinting = TRUE;
    OnBeginPrinting(dc.get(), &info);

    DOCINFOA document{20, "Mavlet", nullptr, nullptr, 0};
    if (dc->StartDoc(&document) == SP_ERROR) {
        // A person who chose no file for the print cancelled it.
        if (GetLastError() != ERROR_CANCELLED)
            AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK);
        return;
    }

    // The printable page, in logical units, before every page too.
    auto pageGeometry = [&] {
        OnPrepareDC(dc.get(), &info);
        info.m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        getPrintPageRect(dc.get(), &info);
        dc->DPtoLP(&info.m_rectDraw);
    };
    pageGeometry();
    const GraphicsMgmt::Size pageSize(info.m_rectDraw.Width(), info.m_rectDraw.Height());
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->setPrintTarget(dc.get(), &info);
    GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(imp)};
    ControlMgmt::PageRectList pages;
    if (m_viewport)
        if (const ControlMgmt::PageRectList* list = m_viewport->paginate(graphics, pageSize))
            pages = *list;

    // A page the printer refuses to start or to finish ends the job: what
    // was sent is abandoned and the user is told, rather than the rest
    // going out as if all were well.
    bool failed = false;
    for (const GraphicsMgmt::Rect& page : pages) {
        pageGeometry();
        if (dc->StartPage() < 0) {
            failed = true;
            break;
        }
        OnPrepareDC(dc.get(), &info);
        dc->SetWindowOrg(page.left, page.top);
        info.m_rectDraw.right = info.m_rectDraw.left + page.getWidth();
        info.m_rectDraw.bottom = info.m_rectDraw.top + page.getHeight();
        // What stands above the page's top or below its end belongs to
        // another page (a page may end above the bottom of the paper, before
        // a line of text); across, the paper is left as it is.
        const int saved = dc->SaveDC();
        CRect paper;
        dc->GetClipBox(&paper);
        dc->IntersectClipRect(paper.left, page.top + info.m_rectDraw.top, paper.right,
                              page.bottom + info.m_rectDraw.top);
        if (m_viewport)
            m_viewport->printPage(graphics, page);
        dc->RestoreDC(saved);
        drawWatermark(dc.get());
        if (dc->EndPage() < 0) {
            failed = true;
            break;
        }
    }
    if (failed)
        dc->AbortDoc();
    const bool written = failed || dc->EndDoc() > 0;
    OnEndPrinting(dc.get(), &info);
    if (failed)
        AfxMessageBox(PageFailedText, MB_OK | MB_ICONEXCLAMATION);
    else if (!written)
        AfxMessageBox(NotWrittenText, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace ControlMgmtImp
