#pragma once

#include <string>

#include "toolkit/controls/WindowControl.h"

namespace ControlMgmt {

class Viewport;

// The platform side of a check box. Its value is "X" when checked and a
// single space when not.
class CheckBoxImp : public WindowControlImp {
public:
    virtual std::string getValue() = 0;
    // The text becomes the window's; any non-empty text checks a standard
    // box, while a form-field box stays unchecked for "" and " ".
    virtual void setValue(std::string value) = 0;
    virtual void toggle() = 0;
};

SMARTPOINTERS_DECLARE_PTR(CheckBoxImpPtr, CheckBoxImp);

// A check box: the standard button, or the form-field look (a box drawn to
// match the boxes printed on tax forms). Neither raises toolkit events: the
// parent window gets the button's click notification.
class CheckBox : public WindowControl {
public:
    CheckBox(unsigned short id, Viewport* parent, bool fieldStyle);
    ~CheckBox() override;

    // The value operations.
    CheckBoxImp* getImp() const { return m_imp.get(); }

private:
    CheckBoxImpPtr m_imp;
};

} // namespace ControlMgmt
