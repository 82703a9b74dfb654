#pragma once

#include <string>

#include "toolkit/controls/WindowControl.h"

namespace ControlMgmt {

class Viewport;

// The platform side of a colour box; its value is its window's text.
class ColorBoxImp : public WindowControlImp {
public:
    virtual std::string getValue() = 0;
    virtual void setValue(std::string value) = 0;
};

SMARTPOINTERS_DECLARE_PTR(ColorBoxImpPtr, ColorBoxImp);

// A plain coloured rectangle, such as the bars around the field being
// edited. Placing it also sends it behind its sibling windows, so that the
// controls over it stay visible.
class ColorBox : public WindowControl {
public:
    ColorBox(unsigned short id, Viewport* parent);
    ~ColorBox() override;

    // The value operations.
    ColorBoxImp* getImp() const { return m_imp.get(); }

private:
    ColorBoxImpPtr m_imp;
};

} // namespace ControlMgmt
