#pragma once

#include <string>

#include "toolkit/controls/WindowControl.h"

namespace ControlMgmt {

class Viewport;

// The platform side of a radio button. Its value is "X" when checked and a
// single space when not; any non-empty value checks it.
class RadioButtonImp : public WindowControlImp {
public:
    virtual std::string getValue() = 0;
    virtual void setValue(std::string value) = 0;
    virtual void setChecked(bool checked) = 0;
    virtual bool isChecked() = 0;
};

SMARTPOINTERS_DECLARE_PTR(RadioButtonImpPtr, RadioButtonImp);

// A radio button: the standard button, which unchecks the other automatic
// radio buttons among its sibling windows, or the form-field look (a circle
// drawn to match tax forms), whose owner unchecks the others. Neither raises
// toolkit events: the parent window gets the button's click notification.
class RadioButton : public WindowControl {
public:
    RadioButton(unsigned short id, Viewport* parent, bool fieldStyle);
    ~RadioButton() override;

    // The value operations.
    RadioButtonImp* getImp() const { return m_imp.get(); }

private:
    RadioButtonImpPtr m_imp;
};

} // namespace ControlMgmt
