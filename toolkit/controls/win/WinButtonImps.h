#pragma once

#include <string>

#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/ColorBox.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/controls/win/WinButtonControls.h"
#include "toolkit/controls/win/WinWindowControlImp.h"

namespace ControlMgmtImp {

// The Win32 check boxes, radio buttons and colour box. Each owns its window
// object. Read-only disables the window; a disabled form-field window keeps
// its look.

class WinCheckBoxImp : public WinWindowControlImp<ControlMgmt::CheckBoxImp> {
public:
    explicit WinCheckBoxImp(WinCheckBoxControl* control) : m_control(control) {}
    ~WinCheckBoxImp() override;

    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void clearModified() override { m_control->modified = 0; }
    void setModified() override { m_control->modified = 1; }
    bool isModified() override { return m_control->modified != 0; }
    std::string getValue() override;
    void setValue(std::string value) override;
    void toggle() override;

protected:
    CWnd& window() const override { return *m_control; }

private:
    WinCheckBoxControl* m_control;
};

class WinFieldCheckBoxImp : public WinWindowControlImp<ControlMgmt::CheckBoxImp> {
public:
    explicit WinFieldCheckBoxImp(WinFieldCheckBoxControl* control) : m_control(control) {}
    ~WinFieldCheckBoxImp() override;

    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void clearModified() override { m_control->modified = 0; }
    void setModified() override { m_control->modified = 1; }
    bool isModified() override { return m_control->modified != 0; }
    std::string getValue() override;
    // Checked by any text but "" and " ".
    void setValue(std::string value) override;
    void toggle() override;

protected:
    CWnd& window() const override { return *m_control; }

private:
    WinFieldCheckBoxControl* m_control;
};

class WinRadioButtonImp : public WinWindowControlImp<ControlMgmt::RadioButtonImp> {
public:
    explicit WinRadioButtonImp(WinRadioButtonControl* control) : m_control(control) {}
    ~WinRadioButtonImp() override;

    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void clearModified() override { m_control->modified = 0; }
    void setModified() override { m_control->modified = 1; }
    bool isModified() override { return m_control->modified != 0; }
    std::string getValue() override;
    void setValue(std::string value) override;
    void setChecked(bool checked) override;
    bool isChecked() override;

protected:
    CWnd& window() const override { return *m_control; }

private:
    WinRadioButtonControl* m_control;
};

class WinFieldRadioButtonImp : public WinWindowControlImp<ControlMgmt::RadioButtonImp> {
public:
    explicit WinFieldRadioButtonImp(WinFieldRadioButtonControl* control) : m_control(control) {}
    ~WinFieldRadioButtonImp() override;

    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void clearModified() override { m_control->modified = 0; }
    void setModified() override { m_control->modified = 1; }
    bool isModified() override { return m_control->modified != 0; }
    std::string getValue() override;
    void setValue(std::string value) override;
    void setChecked(bool checked) override;
    bool isChecked() override;

protected:
    CWnd& window() const override { return *m_control; }

private:
    WinFieldRadioButtonControl* m_control;
};

class WinColorBoxImp : public WinWindowControlImp<ControlMgmt::ColorBoxImp> {
public:
    explicit WinColorBoxImp(WinColorBoxControl* control) : m_control(control) {}
    ~WinColorBoxImp() override;

    // Also sends the box behind its sibling windows.
    void setBounds(int x, int y, int width, int height) override;
    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    // A colour box is never modified.
    void clearModified() override {}
    void setModified() override {}
    bool isModified() override { return false; }
    std::string getValue() override;
    void setValue(std::string value) override;

protected:
    CWnd& window() const override { return *m_control; }

private:
    WinColorBoxControl* m_control;
};

} // namespace ControlMgmtImp
