#include "screens/FormViewport.h"

#include "toolkit/controls/win/WinViewportPeer.h"
#include "toolkit/glyphcontrols/FieldEdit.h"

namespace UIMgmt {

namespace {

bool isReadOnlyForm(ControlMgmt::Viewport* viewport) {
    auto* form = dynamic_cast<FormViewport*>(viewport);
    return form && form->isReadOnly();
}

bool isFormPane(ControlMgmt::Viewport* viewport) {
    return dynamic_cast<FormViewport*>(viewport) != nullptr;
}

} // namespace

FormViewport::FormViewport() {
    // The viewport window lies below the screens and learns here how to
    // tell a read-only form pane.
    ControlMgmtImp::WinViewportPeer::setReadOnlyFormTest(isReadOnlyForm);
    // So does the field editor, whose combo boxes keep their list closed on
    // a form page.
    ControlMgmt::FieldEdit::setFormPaneTest(isFormPane);
}

} // namespace UIMgmt
