#include "screens/FormViewport.h"

#include "toolkit/controls/win/WinViewportPeer.h"

namespace UIMgmt {

namespace {

bool isReadOnlyForm(ControlMgmt::Viewport* viewport) {
    auto* form = dynamic_cast<FormViewport*>(viewport);
    return form && form->isReadOnly();
}

} // namespace

FormViewport::FormViewport() {
    // The viewport window lies below the screens and learns here how to
    // tell a read-only form pane.
    ControlMgmtImp::WinViewportPeer::setReadOnlyFormTest(isReadOnlyForm);
}

} // namespace UIMgmt
