#pragma once

#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"

namespace UIMgmt {

// The interview pane drawn by the glyph engine. It is the item listener of
// the combo boxes placed in it: a combo box in an enabled interview pane
// hands its selection (event 700) to the pane.
class InterviewViewport : public ControlMgmt::Viewport, public MvcMgmt::MvcItemListener {
public:
    InterviewViewport();
};

} // namespace UIMgmt
