#pragma once

#include "toolkit/controls/Control.h"
#include "toolkit/controls/PlacedComponent.h"

namespace GraphicsMgmt {
class Font;
}

namespace ControlMgmt {

// What the platform side of every edit box, check box, radio button and
// colour box does alike: place, show and enable its window, the focus, and
// the control operations.
class WindowControlImp {
public:
    WindowControlImp() = default;
    WindowControlImp(const WindowControlImp&) = delete;
    WindowControlImp& operator=(const WindowControlImp&) = delete;
    virtual ~WindowControlImp() = default;

    virtual void setBounds(int x, int y, int width, int height) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void requestFocus() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    // Colours show at the window's next repaint.
    virtual void setBackgroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setForegroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setFont(GraphicsMgmt::Font font) = 0;
    virtual void clearModified() = 0;
    virtual void setModified() = 0;
    virtual bool isModified() = 0;
    virtual bool hasFocus() = 0;
};

// The front of such a control: its window paints itself, and placing it
// moves the window without laying the container out again. Every operation
// goes to the implementation, which the subclass owns and names here.
class WindowControl : public PlacedComponent, public Control {
public:
    using MvcMgmt::MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void setBounds(int x, int y, int width, int height) override;

    void requestFocus() override;
    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void setFont(GraphicsMgmt::Font font) override;
    void clearModified() override;
    void setModified() override;
    bool isModified() override;
    bool hasFocus() override;

protected:
    WindowControl();
    void setWindowImp(WindowControlImp* imp) { m_windowImp = imp; }

private:
    WindowControlImp* m_windowImp = nullptr;
};

} // namespace ControlMgmt
