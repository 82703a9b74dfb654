#pragma once

#include "platform/mfc/CWnd.h"
#include "toolkit/controls/win/WinControlSupport.h"
#include "toolkit/graphics/Font.h"

namespace ControlMgmtImp {

// What the Win32 edit boxes, check boxes, radio buttons and colour boxes do
// alike on their window: place it (drawing it again), show or hide it,
// enable it, give it the focus and its font.
template <class Interface> class WinWindowControlImp : public Interface {
public:
    void setBounds(int x, int y, int width, int height) override {
        window().MoveWindow(x, y, width, height, TRUE);
    }
    void setVisible(bool visible) override { window().ShowWindow(visible ? SW_SHOW : SW_HIDE); }
    void setEnabled(bool enabled) override { window().EnableWindow(enabled); }
    void requestFocus() override { window().SetFocus(); }
    void setFont(GraphicsMgmt::Font font) override { setWindowFont(window(), font); }
    bool hasFocus() override { return isFocusWindow(window()); }

protected:
    virtual CWnd& window() const = 0;
};

} // namespace ControlMgmtImp
