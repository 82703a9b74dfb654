/*
 * Joins the two browser controls to their platform implementations. The shared template updates
 * the component's state where there is some to keep, then passes the call to m_imp; the
 * constructors of the two concrete classes fill m_imp from the control factory. The template's
 * larger bodies live here instead of in the header, so the explicit instantiations near the end
 * are what other source files link against.
 */
#include "toolkit/controls/WebBrowser.h"

#include "toolkit/controls/ControlFactory.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"

namespace ControlMgmt {

template <class Imp, class ImpPtr> void WebBrowserBase<Imp, ImpPtr>::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    m_imp->setVisible(visible);
}

template <class Imp, class ImpPtr> void WebBrowserBase<Imp, ImpPtr>::setEnabled(bool enabled) {
    MvcComponent::setEnabled(enabled);
    m_imp->setEnabled(enabled);
}

template <class Imp, class ImpPtr>
void WebBrowserBase<Imp, ImpPtr>::setBounds(int x, int y, int width, int height) {
    // The component keeps its bounds only inside a container, which marks
    // itself for layout; the browser window moves either way.
    if (getParent() != nullptr)
        MvcComponent::setBounds(x, y, width, height);
    m_imp->setBounds(x, y, width, height);
}

template <class Imp, class ImpPtr>
void WebBrowserBase<Imp, ImpPtr>::setBackgroundColor(GraphicsMgmt::Color color) {
    m_imp->setBackgroundColor(color);
}

template <class Imp, class ImpPtr>
void WebBrowserBase<Imp, ImpPtr>::setForegroundColor(GraphicsMgmt::Color color) {
    m_imp->setForegroundColor(color);
}

template <class Imp, class ImpPtr> void WebBrowserBase<Imp, ImpPtr>::setFont(GraphicsMgmt::Font font) {
    m_imp->setFont(font);
}

// The header declares these two instantiations extern. A further control built on the template
// needs its own pair of lines, here and there, or its callers will not link.
template class WebBrowserBase<WebBrowserImp, WebBrowserImpPtr>;
template class WebBrowserBase<WebBrowser2Imp, WebBrowser2ImpPtr>;

WebBrowser::WebBrowser(unsigned short id, Viewport* parent, MvcMgmt::MvcComponent* eventSource) {
    // The base constructor has already run with m_imp empty, so the window operations can be used
    // only from here on.
    m_imp = WebBrowserImpPtr(ControlFactory::getInstance()->createWebBrowserImp(id, parent, eventSource));
}

WebBrowser::~WebBrowser() = default;

WebBrowser2::WebBrowser2(unsigned short id, Viewport* parent, MvcMgmt::MvcComponent* eventSource) {
    m_imp = WebBrowser2ImpPtr(ControlFactory::getInstance()->createWebBrowser2Imp(id, parent, eventSource));
}

WebBrowser2::~WebBrowser2() = default;

} // namespace ControlMgmt
