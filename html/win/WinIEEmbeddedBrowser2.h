#pragma once

// The view of the main window's interview and report panes. It reports every
// loaded page, connects its event sink to the page so that the page's element
// events reach the owning component, loads pages from HTML text, adds style
// sheets and prints without asking.

#include "html/win/WinIEEventSink.h"
#include "platform/mfc/CHtmlView.h"

#include <string>

class IHTMLElement;

namespace MvcMgmt {
class MvcComponent;
class MvcDispatcher;
} // namespace MvcMgmt

namespace InternetExplorerIntegration {

class WinIEEmbeddedBrowser2 : public CHtmlView {
public:
    // The view and its window ("IEEmbeddedBrowser2", a visible child of parent
    // with the id). The view deletes itself when its window is destroyed.
    static WinIEEmbeddedBrowser2* createBrowser(const RECT& rect, CWnd* parent, UINT id);

    WinIEEmbeddedBrowser2();
    ~WinIEEmbeddedBrowser2() override;

    // The component named as the source of the view's and the sink's events.
    void setOwnerComponent(MvcMgmt::MvcComponent* owner);
    MvcMgmt::MvcComponent* getOwnerComponent() const { return m_owner; }

    void printContentFrame();

    void OnNavigateComplete2(LPCSTR strURL) override;
    void OnDocumentComplete(LPCSTR lpszURL) override;

    // Replaces the shown document's content by the HTML text without
    // navigating; nothing when no document is shown yet. The page then
    // completes as after a navigation.
    virtual void loadHtml(const std::string& html);
    // Adds a style sheet to the shown document at index.
    virtual void addStyleSheet(const std::string& href, int index);

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;

private:
    // Advises the sink on the page's root element (the events of every
    // element bubble up to it); other elements are left alone.
    void connectElementEvents(IHTMLElement* element);

    WinIEEventSink m_sink;
    IDispatch* m_sinkDispatch;
    MvcMgmt::MvcComponent* m_owner = nullptr;
    MvcMgmt::MvcDispatcher* m_dispatcher;
    // The root element the sink was last advised on (one reference), so
    // that a page whose frames complete one by one is connected once.
    IUnknown* m_connectedRoot = nullptr;
};

} // namespace InternetExplorerIntegration
