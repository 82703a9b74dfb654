#pragma once

#include <string>

#include "toolkit/controls/Control.h"
#include "toolkit/controls/PlacedComponent.h"

namespace ControlMgmt {

class Viewport;

// The platform side of a bitmap button. The bitmap is a strip of five
// images of equal width: normal, pressed, hot (pointer over it), disabled
// and focused.
class DIBButtonImp {
public:
    DIBButtonImp() = default;
    DIBButtonImp(const DIBButtonImp&) = delete;
    DIBButtonImp& operator=(const DIBButtonImp&) = delete;
    virtual ~DIBButtonImp() = default;

    virtual int getHeight() = 0;
    // The width of one image.
    virtual int getWidth() = 0;
    virtual void setBounds(int x, int y, int width, int height) = 0;
    // Shows and enables, or hides and disables.
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void requestFocus() = 0;
    // A checked button latches in its pressed image.
    virtual void setChecked(bool checked) = 0;
    virtual bool isChecked() = 0;
    // The bitmap's top-left colour shows the background.
    virtual void setTransparent(bool transparent) = 0;
};

SMARTPOINTERS_DECLARE_PTR(DIBButtonImpPtr, DIBButtonImp);

// A push button drawn from a named bitmap strip, at the size of one image.
// Its click reaches the parent window as the button's command; it raises no
// toolkit events.
class DIBButton : public PlacedComponent, public Control {
public:
    // Throws MavletException when the button's window cannot be made.
    DIBButton(std::string bitmapName, unsigned short id, Viewport* parent);
    ~DIBButton() override;

    using MvcMgmt::MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    // The picture's size, whatever the bounds.
    int getHeight() const override;
    int getWidth() const override;
    // Moves the window; the container is not laid out again.
    void setBounds(int x, int y, int width, int height) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;

    virtual void setChecked(bool checked);
    virtual bool isChecked();

    void setTransparent(bool transparent);

    void requestFocus() override;

    DIBButtonImp* getImp() const { return m_imp.get(); }

private:
    DIBButtonImpPtr m_imp;
};

} // namespace ControlMgmt
