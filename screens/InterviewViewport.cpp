#include "screens/InterviewViewport.h"

#include "toolkit/controls/ComboBox.h"

namespace UIMgmt {

namespace {

MvcMgmt::MvcItemListener* asInterviewPane(ControlMgmt::Viewport* viewport) {
    return dynamic_cast<InterviewViewport*>(viewport);
}

} // namespace

InterviewViewport::InterviewViewport() {
    // The combo boxes lie below the screens and learn here how to tell an
    // interview pane.
    ControlMgmt::ComboBox::setInterviewListenerTest(asInterviewPane);
}

} // namespace UIMgmt
