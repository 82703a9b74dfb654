// The creator of the video control's Win32 peer.

#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/controls/win/WinMultimediaControlImp.h"

namespace ControlMgmtImp {

// Resolves the parent to its window first, since the peer's constructor takes that and not the
// Viewport. The value is passed on unchanged, and the caller receives the newly allocated peer.
ControlMgmt::MultimediaControlImp* WinControlFactory::createMultimediaControlImp(unsigned short id,
                                                                                 ControlMgmt::Viewport* parent,
                                                                                 int value) {
    return new WinMultimediaControlImp(getParentWindow(parent), id, value);
}

} // namespace ControlMgmtImp
