#pragma once

#include <string>

#include "toolkit/controls/Control.h"
#include "toolkit/mvc/MvcComponent.h"

namespace GraphicsMgmt {
class Font;
}

namespace ControlMgmt {

class Viewport;

// The platform side of a labelled bitmap button. Each of the five state
// images of its strip (normal, pressed, hot, disabled, focused) is a left
// cap, a middle tile repeated to any width and a right cap; the label is
// drawn over it in the colour of the state.
class DIBLabelButtonImp {
public:
    DIBLabelButtonImp() = default;
    DIBLabelButtonImp(const DIBLabelButtonImp&) = delete;
    DIBLabelButtonImp& operator=(const DIBLabelButtonImp&) = delete;
    virtual ~DIBLabelButtonImp() = default;

    virtual int getHeight() = 0;
    virtual void setBounds(int x, int y, int width, int height) = 0;
    virtual void setFont(GraphicsMgmt::Font font) = 0;
    // The colours of the five states; none repaints.
    virtual void setNormalTextColor(GraphicsMgmt::Color color) = 0;
    virtual void setPressedTextColor(GraphicsMgmt::Color color) = 0;
    virtual void setHotTextColor(GraphicsMgmt::Color color) = 0;
    virtual void setDisabledTextColor(GraphicsMgmt::Color color) = 0;
    virtual void setFocusTextColor(GraphicsMgmt::Color color) = 0;
    // "&" marks a mnemonic; "&&" shows one ampersand.
    virtual void setLabel(std::string label) = 0;
    // Shows and enables, or hides and disables.
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void requestFocus() = 0;
    // The width the button needs for this label, caps included.
    virtual int measureLabel(std::string label) = 0;
};

SMARTPOINTERS_DECLARE_PTR(DIBLabelButtonImpPtr, DIBLabelButtonImp);

// A push button with a text label over a bitmap that stretches to any
// width; its height is the bitmap's. Its click reaches the parent window as
// the button's command; it raises no toolkit events.
class DIBLabelButton : public MvcMgmt::MvcComponent, public Control {
public:
    // Throws MavletException when the button's window cannot be made.
    DIBLabelButton(std::string label, std::string bitmapName, short leftCap, short rightCapStart,
                   short stateWidth, unsigned short id, Viewport* parent);
    ~DIBLabelButton() override;

    using MvcMgmt::MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    int getHeight() const override;
    // Bounds, layout of the container (which must exist), then the window.
    void setBounds(int x, int y, int width, int height) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;

    // The label's font (a copy); it shows at the next repaint.
    void setFont(GraphicsMgmt::Font font) override;
    virtual void setNormalTextColor(GraphicsMgmt::Color color);
    virtual void setPressedTextColor(GraphicsMgmt::Color color);
    virtual void setHotTextColor(GraphicsMgmt::Color color);
    virtual void setDisabledTextColor(GraphicsMgmt::Color color);
    virtual void setFocusTextColor(GraphicsMgmt::Color color);
    virtual void setLabel(std::string label);
    virtual int measureLabel(std::string label);

    void requestFocus() override;

    DIBLabelButtonImp* getImp() const { return m_imp.get(); }

private:
    DIBLabelButtonImpPtr m_imp;
};

} // namespace ControlMgmt
