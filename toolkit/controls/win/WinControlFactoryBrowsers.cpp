// The creators of the web browser controls' Win32 peers.

#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/controls/win/WinWebBrowserImp.h"

namespace ControlMgmtImp {

// The parent is handed on as the Viewport it is, unlike in the creators of
// WinControlFactoryStandard.cpp, which turn it into its window with getParentWindow first.
ControlMgmt::WebBrowserImp* WinControlFactory::createWebBrowserImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                                   MvcMgmt::MvcComponent* eventSource) {
    return makeWinWebBrowserImp(id, parent, eventSource);
}

// Goes to a maker function of its own because WebBrowser2Imp is a separate return type; the three
// arguments keep their order.
ControlMgmt::WebBrowser2Imp* WinControlFactory::createWebBrowser2Imp(unsigned short id,
                                                                     ControlMgmt::Viewport* parent,
                                                                     MvcMgmt::MvcComponent* eventSource) {
    return makeWinWebBrowser2Imp(id, parent, eventSource);
}

} // namespace ControlMgmtImp
