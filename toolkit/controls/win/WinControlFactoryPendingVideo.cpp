// The creators of the video control, whose Win32 peers are not part of the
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

ControlMgmt::MultimediaControlImp*
WinControlFactory::createMultimediaControlImp(unsigned short, ControlMgmt::Viewport*, int) {
    notAvailable("createMultimediaControlImp");
}

} // namespace ControlMgmtImp
