#pragma once

// The class library's views: a child window of a frame that draws itself in
// OnDraw, and the scrolling view that keeps a total size, scroll bars and a
// scroll position (in MM_TEXT, device and logical units are the same).

#include "platform/mfc/CWnd.h"

class CFrameWnd;
class CPrintInfo;

class CView : public CWnd {
public:
    CView() = default;

    virtual void OnDraw(CDC* pDC) = 0;
    // Prepares a DC before drawing. When printing, the base prints one page
    // only while the number of pages is not known (maximum 0xFFFF).
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // The base invalidates the whole view.
    virtual void OnInitialUpdate();
    // The view's own commands only: there is no document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Gets the job a printer DC, left in pInfo->m_pPD->m_pd.hDC. For a
    // preview or a direct print, the application's printer without a dialog
    // (the print dialog only when there is none); otherwise the print
    // dialog, whose answer becomes the application's printer. FALSE when
    // there is no printer or the dialog was cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

protected:
    // The steps of a print job (OnFilePrint runs them): preparing (the base
    // answers TRUE; views call DoPreparePrinting here), the beginning,
    // each page (the base draws it with OnDraw) and the end.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print command: prepares the job, starts the document (named after
    // the frame's title), prints the pages asked for while the view goes on,
    // and ends the document, or aborts it when a page fails. A document that
    // cannot be started gives the library's message 61702.
    void OnFilePrint();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPaint() override;
    void OnDestroy() override;
    // Makes the view its frame's active view.
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;
    // A view deletes itself when its window is gone.
    void PostNcDestroy() override;
};

class CScrollView : public CView {
public:
    // Passed as page or line size: a tenth of the total (page) or of the page (line).
    static const CSize sizeDefault;

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    // Scrolls to the position, clamped to what the scroll bars allow.
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    // A screen DC draws in MM_TEXT with its origin moved by the scroll position.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    // nScrollCode holds the horizontal code in its low byte and the vertical
    // one in its high byte (0xFF: no change).
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    // Shows the scroll bars the total size needs at the client size.
    void UpdateBars();

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_pageDev;
    CSize m_lineDev;

private:
    bool m_insideUpdate = false;
};
