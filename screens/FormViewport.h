#pragma once

#include "toolkit/controls/Viewport.h"

namespace UIMgmt {

// The form pane: a viewport that shows a tax form page with an in-place
// field editor. A read-only pane hears the presses on its controls too.
class FormViewport : public ControlMgmt::Viewport {
public:
    FormViewport();

    virtual void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    virtual bool isReadOnly() { return m_readOnly; }

private:
    bool m_readOnly = false;
};

} // namespace UIMgmt
