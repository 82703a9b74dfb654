#pragma once

#include <string>

#include "toolkit/controls/DIBLabelButton.h"
#include "toolkit/controls/win/WinDIBButtonImp.h"
#include "toolkit/graphics/Font.h"

namespace ControlMgmtImp {

// A labelled button over a bitmap strip of five state images of width S:
// each drawn as a left cap (0 to L), a middle tile (L to W) repeated to the
// button's width and a right cap (W to S), with the window text centred
// over it in the colour of the state. Tab on it also reaches its parent.
class WinDIBLabelButtonImp : public WinBitmapButton, public ControlMgmt::DIBLabelButtonImp {
public:
    // The label font is bold 17-point Arial; every state draws its label in
    // white.
    WinDIBLabelButtonImp();
    ~WinDIBLabelButtonImp() override;

    // The strip and its geometry; the window takes the bitmap's height at
    // its present place and width.
    void loadBitmap(const std::string& name, unsigned short leftCap, unsigned short rightCapStart,
                    unsigned short stateWidth);

    int getHeight() override;
    void setBounds(int x, int y, int width, int height) override;
    void setFont(GraphicsMgmt::Font font) override;
    void setNormalTextColor(GraphicsMgmt::Color color) override;
    void setPressedTextColor(GraphicsMgmt::Color color) override;
    void setHotTextColor(GraphicsMgmt::Color color) override;
    void setDisabledTextColor(GraphicsMgmt::Color color) override;
    void setFocusTextColor(GraphicsMgmt::Color color) override;
    void setLabel(std::string label) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void requestFocus() override;
    // The label's width (its first "&&" as one ampersand, plus a space) and
    // the two caps.
    int measureLabel(std::string label) override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The state image an owner-draw state shows: 0 normal, 1 pressed, 2 hot,
    // 3 disabled, 4 focused.
    int stateOf(UINT itemState) const;
    COLORREF getTextColor(int state) const { return m_colors[state]; }

protected:
    void onKey(UINT key) override;

private:
    GraphicsMgmt::DIBitmap m_bitmap;
    unsigned short m_stateWidth = 0;
    unsigned short m_leftCap = 0;
    unsigned short m_rightCapStart = 0;
    GraphicsMgmt::Font m_font;
    COLORREF m_colors[5];
};

} // namespace ControlMgmtImp
