#include "toolkit/controls/win/WinWebBrowserImp.h"

#include "datatier/base/MavletException.h"
#include "platform/mfc/CHtmlView.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/win/WinFontImp.h"

namespace ControlMgmtImp {

namespace {

WinBrowserViews*& installedViews() {
    static WinBrowserViews* views = nullptr;
    return views;
}

WinBrowserViews& views(const char* method) {
    if (installedViews() == nullptr)
        throw Exceptions::MavletException("This kind of control is not available.", "WinControlFactory",
                                          method);
    return *installedViews();
}

} // namespace

void setWinBrowserViews(WinBrowserViews* views) {
    installedViews() = views;
}

WinBrowserViews* getWinBrowserViews() {
    return installedViews();
}

// ---------------------------------------------------------------- the view's window

void WinBrowserViewOps::moveView(int x, int y, int width, int height) {
    m_view->MoveWindow(x, y, width, height, TRUE);
}

void WinBrowserViewOps::showView(bool visible) {
    m_view->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void WinBrowserViewOps::enableView(bool enabled) {
    m_view->EnableWindow(enabled ? TRUE : FALSE);
}

void WinBrowserViewOps::focusView() {
    m_view->SetFocus();
}

void WinBrowserViewOps::setViewFont(GraphicsMgmt::Font font) {
    auto* imp = dynamic_cast<GraphicsMgmtImp::WinFontImp*>(font.getImpPtr().get());
    if (imp != nullptr)
        m_view->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(imp->getCFont().GetSafeHandle()), TRUE);
}

bool WinBrowserViewOps::viewHasFocus() const {
    return CWnd::GetFocus() == m_view;
}

void WinBrowserViewOps::navigateView(const std::string& url, unsigned flags) {
    m_view->Navigate(url.c_str(), flags, nullptr, nullptr, nullptr);
}

void WinBrowserViewOps::goBackView() {
    if (m_view->m_pBrowserApp != nullptr)
        m_view->m_pBrowserApp->GoBack();
}

void WinBrowserViewOps::goForwardView() {
    if (m_view->m_pBrowserApp != nullptr)
        m_view->m_pBrowserApp->GoForward();
}

// ---------------------------------------------------------------- the first browser

void WinWebBrowserImp::print() {
    views("print").printContentFrame(*m_view);
}

// ---------------------------------------------------------------- the second browser

void WinWebBrowser2Imp::refresh() {
    if (m_view->m_pBrowserApp != nullptr)
        m_view->m_pBrowserApp->Refresh();
}

void WinWebBrowser2Imp::addStyleSheet(std::string href, int index) {
    views("addStyleSheet").addStyleSheet(*m_view, href, index);
}

void WinWebBrowser2Imp::loadHtml(std::string html) {
    views("loadHtml").loadHtml(*m_view, html);
}

void WinWebBrowser2Imp::print() {
    views("print").printContentFrame(*m_view);
}

// ---------------------------------------------------------------- making them

ControlMgmt::WebBrowserImp* makeWinWebBrowserImp(unsigned short, ControlMgmt::Viewport* parent,
                                                 MvcMgmt::MvcComponent* eventSource) {
    CHtmlView* view =
        views("createWebBrowserImp").createBrowser(WinControlFactory::getParentWindow(parent), eventSource);
    return new WinWebBrowserImp(view);
}

ControlMgmt::WebBrowser2Imp* makeWinWebBrowser2Imp(unsigned short id, ControlMgmt::Viewport* parent,
                                                   MvcMgmt::MvcComponent* eventSource) {
    CHtmlView* view = views("createWebBrowser2Imp")
                          .createBrowser2(WinControlFactory::getParentWindow(parent), id, eventSource);
    return new WinWebBrowser2Imp(view);
}

} // namespace ControlMgmtImp
