// The creators of the web browser controls, whose Win32 peers are not part of the
// toolkit yet: asking for one is an error. This file goes when those
// controls come with creators of their own.

#include "datatier/base/MavletException.h"
#include "toolkit/controls/win/WinControlFactory.h"

namespace ControlMgmtImp {

namespace {

[[noreturn]] void notAvailable(const char* method) {
    throw Exceptions::MavletException("This kind of control is not available.", "WinControlFactory", method);
}

} // namespace

ControlMgmt::WebBrowserImp* WinControlFactory::createWebBrowserImp(unsigned short, ControlMgmt::Viewport*,
                                                                   MvcMgmt::MvcComponent*) {
    notAvailable("createWebBrowserImp");
}

ControlMgmt::WebBrowser2Imp* WinControlFactory::createWebBrowser2Imp(unsigned short, ControlMgmt::Viewport*,
                                                                     MvcMgmt::MvcComponent*) {
    notAvailable("createWebBrowser2Imp");
}

} // namespace ControlMgmtImp
