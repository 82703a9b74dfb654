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
    // Prepares a DC before drawing; the base does nothing.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // The base invalidates the whole view.
    virtual void OnInitialUpdate();
    // The view's own commands only: there is no document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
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
