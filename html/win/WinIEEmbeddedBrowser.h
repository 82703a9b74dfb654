#pragma once

// The view of help and pop-up pages. It reports when the help content frame
// ("bsscright", a frame inside a frame of the page) has loaded, and turns a
// followed video link ("MV:VIDEO" in its address) into a toolkit event
// instead of a navigation.

#include "platform/mfc/CHtmlView.h"

namespace MvcMgmt {
class MvcComponent;
class MvcDispatcher;
} // namespace MvcMgmt

namespace InternetExplorerIntegration {

class WinIEEmbeddedBrowser : public CHtmlView {
public:
    // The view and its window ("IEEmbeddedBrowser", a visible child of parent
    // with id 0). The view deletes itself when its window is destroyed.
    static WinIEEmbeddedBrowser* createBrowser(const RECT& rect, CWnd* parent);

    WinIEEmbeddedBrowser();

    // The component named as the source of the view's events; none is
    // dispatched until it is set.
    void setOwnerComponent(MvcMgmt::MvcComponent* owner) { m_owner = owner; }
    MvcMgmt::MvcComponent* getOwnerComponent() const { return m_owner; }

    // Prints the page, its help content frame when it has one, after asking
    // the user.
    void printContentFrame();

    void OnNavigateComplete2(LPCSTR strURL) override;
    void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName, CByteArray& baPostedData,
                           LPCSTR lpszHeaders, BOOL* pbCancel) override;
    void OnDocumentComplete(LPCSTR lpszURL) override;

private:
    MvcMgmt::MvcComponent* m_owner = nullptr;
    MvcMgmt::MvcDispatcher* m_dispatcher;
};

} // namespace InternetExplorerIntegration
