/*
 * Hosts a page and turns two browser notifications into toolkit events naming the owner component:
 * 1105 for a video link and 1100 for a loaded content frame. Navigation is examined before it
 * starts, so a video link never leaves the current page. Loading and printing both search the
 * inner frames for the content frame.
 */
#include "html/win/WinIEEmbeddedBrowser.h"

#include "html/win/ComValues.h"
#include "html/win/WinHtmlWrap.h"
#include "html/win/WinIEBrowserWindow.h"
#include "html/win/WinIEFrames.h"
#include "platform/browser/HtmlInterfaces.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"

#include <string>

namespace InternetExplorerIntegration {

WinIEEmbeddedBrowser* WinIEEmbeddedBrowser::createBrowser(const RECT& rect, CWnd* parent) {
    auto* view = new WinIEEmbeddedBrowser;
    createBrowserWindow(*view, "IEEmbeddedBrowser", rect, parent, 0);
    return view;
}

WinIEEmbeddedBrowser::WinIEEmbeddedBrowser() : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()) {}

void WinIEEmbeddedBrowser::OnNavigateComplete2(LPCSTR) {}

void WinIEEmbeddedBrowser::OnBeforeNavigate2(LPCSTR lpszURL, DWORD, LPCSTR, CByteArray&, LPCSTR,
                                             BOOL* pbCancel) {
    // A null address counts as empty text, which holds no video mark, so the navigation goes
    // ahead.
    const std::string url = lpszURL != nullptr ? lpszURL : "";
    if (url.find("MV:VIDEO") == std::string::npos) {
        *pbCancel = FALSE;
        return;
    }
    // The event carries what follows the first '=': "MV:VIDEO=a=b" gives "a=b". An address without
    // '=' is passed whole.
    const std::size_t equals = url.find('=');
    const std::string text = equals == std::string::npos ? url : url.substr(equals + 1);
    // The navigation is cancelled below even when there is no owner to tell.
    if (m_owner != nullptr) {
        MvcMgmt::MvcBrowserEvent event(m_owner, GetDlgCtrlID(), 1105, text);
        m_dispatcher->dispatchEvent(event);
    }
    *pbCancel = TRUE;
}

void WinIEEmbeddedBrowser::OnDocumentComplete(LPCSTR) {
    Held<IHTMLDocument2> document;
    *document.put() = htmlDocumentOf(*this);
    if (!document)
        return;
    forEachInnerFrame(document.get(), [&](IHTMLWindow2* frame) {
        if (!isContentFrame(frame) || m_owner == nullptr)
            return;
        IHTMLDocument2* content = nullptr;
        if (FAILED(frame->get_document(&content)) || content == nullptr)
            return;
        // wrapDocument takes over the reference from get_document, so content is not released
        // here.
        MvcMgmt::MvcBrowserEvent event(m_owner, GetDlgCtrlID(), 1100, wrapDocument(content));
        m_dispatcher->dispatchEvent(event);
    });
}

// The focus must move before the print command, because the browser prints the frame that is
// active. Without a content frame the focus stays where it was.
void WinIEEmbeddedBrowser::printContentFrame() {
    Held<IHTMLDocument2> document;
    *document.put() = htmlDocumentOf(*this);
    forEachInnerFrame(document.get(), [](IHTMLWindow2* frame) {
        if (isContentFrame(frame))
            frame->focus();
    });
    ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
}

} // namespace InternetExplorerIntegration
