#pragma once

// The class library's HTML view: a view window that hosts the web browser
// control. The view navigates the control, passes the control's
// notifications on to its virtual handlers (for the top document and for
// every frame), and shows the control's pages (browser::PageView): it paints
// them laid out, and gives them the pointer, the wheel and the keyboard of
// its window. What the control announces after a call has returned comes
// through the window system's message queue.

#include "platform/browser/PageView.h"
#include "platform/browser/WebBrowser.h"
#include "platform/mfc/CView.h"

#include <memory>
#include <vector>

namespace browser {
class WebBrowserControl;
}

// Bytes posted with a navigation.
class CByteArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_bytes.size()); }
    const BYTE* GetData() const { return m_bytes.data(); }
    void SetData(const BYTE* bytes, INT_PTR count) { m_bytes.assign(bytes, bytes + count); }

private:
    std::vector<BYTE> m_bytes;
};

// The control is made with the window (Create) and closed with it.
class CHtmlView : public CView, private WebBrowserEvents2, private browser::PageHost {
public:
    CHtmlView();
    ~CHtmlView() override;

    // Navigation (flags: navNoHistory ...); the target frame, headers and
    // posted data are optional.
    void Navigate(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr,
                  LPCSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    void Navigate2(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr,
                   LPCSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    void GoBack();
    void GoForward();
    void Refresh();
    HRESULT ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut);
    // The top document (an IHTMLDocument2) with a reference for the caller;
    // NULL before the first navigation.
    LPDISPATCH GetHtmlDocument() const;

    // The control; NULL before the window is created and after it is gone.
    IWebBrowser2* m_pBrowserApp = nullptr;

    // The control's notifications, for the top document and every frame.
    // Setting *pbCancel stops the navigation.
    virtual void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName,
                                   CByteArray& baPostedData, LPCSTR lpszHeaders, BOOL* pbCancel);
    virtual void OnNavigateComplete2(LPCSTR strURL);
    virtual void OnDocumentComplete(LPCSTR lpszURL);

    // Does not navigate: the view's first navigation is its owner's.
    void OnInitialUpdate() override;
    // ID_FILE_PRINT: prints the page, asking the user first.
    virtual void OnFilePrint();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The pages, laid out.
    void OnDraw(CDC* pDC) override;

    // What the window shows of the control's pages; NULL before the window
    // is created and after it is gone.
    browser::PageView* GetPageView() const { return m_view.get(); }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // The control paints its pages itself, as it does in a window of its
    // own over the view: a view that overrides OnDraw still shows them.
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The control's notifications, with the object it concerns: the control
    // itself for the top document, a frame's window for a frame. The base
    // passes them on to the handlers above.
    void BeforeNavigate2(IDispatch* pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                         VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel) override;
    void NavigateComplete2(IDispatch* pDisp, VARIANT* URL) override;
    void DocumentComplete(IDispatch* pDisp, VARIANT* URL) override;

private:
    void closeControl();
    void paintPages(CDC* pDC);

    // browser::PageHost
    void invalidate(const RECT& area) override;
    void captureMouse(bool capture) override;
    POINT screenPoint(POINT client) override;

    browser::WebBrowserControl* m_control = nullptr;
    std::unique_ptr<browser::PageView> m_view;
};
