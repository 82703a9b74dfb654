/*
 * Holds the window creation and document lookup that both browser views use.
 */
#include "html/win/WinIEBrowserWindow.h"

#include "html/win/ComValues.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/win32/user/WinUser.h"

namespace InternetExplorerIntegration {

BOOL createBrowserWindow(CHtmlView& view, LPCSTR windowName, const RECT& rect, CWnd* parent, UINT id) {
    // A class brush may be a system colour index plus one, which keeps index 0 distinct from no
    // brush.
    LPCSTR windowClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)), nullptr);
    return view.Create(windowClass, windowName, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// The caller must release the result: QueryInterface adds that reference, separate from the one
// held in document.
IHTMLDocument2* htmlDocumentOf(const CHtmlView& view) {
    Held<IDispatch> document;
    *document.put() = view.GetHtmlDocument();
    IHTMLDocument2* html = nullptr;
    if (!document ||
        FAILED(document.get()->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html))))
        return nullptr;
    return html;
}

} // namespace InternetExplorerIntegration
