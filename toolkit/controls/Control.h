#pragma once

namespace GraphicsMgmt {
class Color;
class Font;
} // namespace GraphicsMgmt

namespace MvcMgmt {
class MvcComponent;
}

namespace ControlMgmt {

// What every portable control adds to its component: focus, read-only
// state, colours, font and the modified flag. A front control forwards each
// operation to its platform implementation; the defaults here are for
// controls that have nothing to do (pictures, placeholders).
//
// Code that holds only a component reaches this part with a run-time type
// test; the part leads back to its component.
class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    virtual void requestFocus() = 0;
    virtual void setReadOnly(bool readOnly);
    virtual void setBackgroundColor(GraphicsMgmt::Color color);
    virtual void setForegroundColor(GraphicsMgmt::Color color);
    virtual void setFont(GraphicsMgmt::Font font);
    virtual void clearModified();
    virtual void setModified();
    // False.
    virtual bool isModified();
    // False.
    virtual bool hasFocus();
    // No control answers it.
    virtual void onControlNotify(int code);

    // The front's own component, set by the front's constructor.
    MvcMgmt::MvcComponent* getComponent() const { return m_component; }
    void setComponent(MvcMgmt::MvcComponent* component) { m_component = component; }

private:
    MvcMgmt::MvcComponent* m_component = nullptr;
};

} // namespace ControlMgmt
