#pragma once

// The two portable web browser controls: WebBrowser shows help and pop-up
// pages, WebBrowser2 the interview and report panes of the main window. The
// browser window paints itself; the controls only place, show and drive it.
// The browser's events (page loaded, element events, video links) name the
// event source given at construction, whose browser listener receives them.

#include "toolkit/controls/Control.h"
#include "toolkit/controls/WebBrowserImp.h"
#include "toolkit/mvc/MvcComponent.h"

namespace ControlMgmt {

class Viewport;

// What the two controls share: the component's window operations, all
// forwarded to the implementation (made for the two in WebBrowser.cpp).
template <class Imp, class ImpPtr> class WebBrowserBase : public MvcMgmt::MvcComponent, public Control {
public:
    using MvcMgmt::MvcComponent::setBounds;

    // The browser window paints itself.
    void paint(GraphicsMgmt::Graphics&) override {}
    void validate() override {}
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    // Moves the browser window at once; the container is not asked to lay
    // out again.
    void setBounds(int x, int y, int width, int height) override;

    void requestFocus() override { m_imp->requestFocus(); }
    void setReadOnly(bool readOnly) override { m_imp->setReadOnly(readOnly); }
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void setFont(GraphicsMgmt::Font font) override;
    void clearModified() override { m_imp->clearModified(); }
    void setModified() override { m_imp->setModified(); }
    bool isModified() override { return m_imp->isModified(); }
    bool hasFocus() override { return m_imp->hasFocus(); }
    void onControlNotify(int) override {}

protected:
    WebBrowserBase() { setComponent(this); }

    ImpPtr m_imp;
};

extern template class WebBrowserBase<WebBrowserImp, WebBrowserImpPtr>;
extern template class WebBrowserBase<WebBrowser2Imp, WebBrowser2ImpPtr>;

class WebBrowser : public WebBrowserBase<WebBrowserImp, WebBrowserImpPtr> {
public:
    WebBrowser(unsigned short id, Viewport* parent, MvcMgmt::MvcComponent* eventSource);
    ~WebBrowser() override;

    virtual void navigate(std::string url) { m_imp->navigate(std::move(url)); }
    virtual void goBack() { m_imp->goBack(); }
    virtual void goForward() { m_imp->goForward(); }
    // Prints the page (its help content frame), asking for a printer.
    virtual void print() { m_imp->print(); }
};

class WebBrowser2 : public WebBrowserBase<WebBrowser2Imp, WebBrowser2ImpPtr> {
public:
    WebBrowser2(unsigned short id, Viewport* parent, MvcMgmt::MvcComponent* eventSource);
    ~WebBrowser2() override;

    // Always loaded fresh, and kept out of the history.
    virtual void navigate(std::string url) { m_imp->navigate(std::move(url)); }
    virtual void refresh() { m_imp->refresh(); }
    // Replaces the shown page by the HTML text without navigating.
    virtual void loadHtml(std::string html) { m_imp->loadHtml(std::move(html)); }
    virtual void addStyleSheet(std::string href, int index) { m_imp->addStyleSheet(std::move(href), index); }
    virtual void goBack() { m_imp->goBack(); }
    virtual void goForward() { m_imp->goForward(); }
    // Prints the page at once with a blank header and footer.
    virtual void print() { m_imp->print(); }
};

} // namespace ControlMgmt
