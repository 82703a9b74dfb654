#pragma once

#include <string>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CGdiObject.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/graphics/DIBitmap.h"

namespace ControlMgmtImp {

// What both bitmap buttons do as owner-drawn buttons: nothing is erased
// under them; the pointer coming over one makes it hot (tracked every 50 ms
// by timer 2 until it leaves), and the first press of the main Enter key on
// a focused one sends its command to the parent.
class WinBitmapButton : public CButton {
public:
    bool isHot() const { return m_hot; }

protected:
    // Keys after the Enter handling, before the button's own.
    virtual void onKey(UINT) {}

    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_hot = false;
};

// A button drawn from a strip of five equal images (normal, pressed, hot,
// disabled, focused) at the size of one image, clipped to the image's
// window region. A checked (latched) button keeps the pressed image.
class WinDIBButtonImp : public WinBitmapButton, public ControlMgmt::DIBButtonImp {
public:
    WinDIBButtonImp() = default;
    ~WinDIBButtonImp() override;

    // The named bitmap as `imageCount` images side by side; the window takes
    // the size of one at its present place.
    void loadBitmap(const std::string& name, int imageCount);

    int getHeight() override;
    int getWidth() override;
    void setBounds(int x, int y, int width, int height) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void requestFocus() override;
    void setChecked(bool checked) override;
    bool isChecked() override { return m_latched; }
    void setTransparent(bool transparent) override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Where in the strip the image of an owner-draw state starts.
    int sourceX(UINT itemState) const;

private:
    CRgn m_clip;
    bool m_latched = false;
    GraphicsMgmt::DIBitmap m_bitmap;
    unsigned short m_imageWidth = 0;
};

} // namespace ControlMgmtImp
