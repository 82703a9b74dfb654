/*
 * Draws a button of any width from a bitmap of state images, each split into a left cap, a middle
 * that is repeated and a right cap, with the window's text on top. The split set by loadBitmap
 * drives both DrawItem and measureLabel, so load the bitmap before measuring. stateOf turns the
 * item state into one index that selects the image and the text colour alike. The setters for font
 * and colours only store values, which the next painting picks up.
 */
#include "toolkit/controls/win/WinDIBLabelButtonImp.h"

#include <algorithm>

#include "platform/mfc/CDC.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/win/WinControlSupport.h"
#include "toolkit/graphics/ColorPalette.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinFontImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace ControlMgmtImp {

namespace {

// Palette-relative white.
constexpr COLORREF LabelWhite = 0x02FFFFFF;

// The result points into the font's own implementation, so it is valid only while that lives. Null
// means there is no Win32 font, and callers then keep the font already in the device context.
CFont* cfontOf(const GraphicsMgmt::Font& font) {
    auto* imp = dynamic_cast<GraphicsMgmtImp::WinFontImp*>(font.getImpPtr().get());
    return imp ? &imp->getCFont() : nullptr;
}

} // namespace

WinDIBLabelButtonImp::WinDIBLabelButtonImp()
    : m_font("Arial", GraphicsMgmt::Font::BOLD, 17), m_colors{LabelWhite, LabelWhite, LabelWhite, LabelWhite,
                                                              LabelWhite} {}

WinDIBLabelButtonImp::~WinDIBLabelButtonImp() = default;

void WinDIBLabelButtonImp::loadBitmap(const std::string& name, unsigned short leftCap,
                                      unsigned short rightCapStart, unsigned short stateWidth) {
    m_bitmap = GraphicsMgmt::DIBitmap(name, false);
    m_stateWidth = stateWidth;
    m_leftCap = leftCap;
    m_rightCapStart = rightCapStart;
    // Without a window the split is still stored, but the height is not applied.
    if (!m_hWnd)
        return;
    CRect place;
    GetWindowRect(&place);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&place);
    // Only the height follows the bitmap; the width stays, since the middle part can fill any
    // width.
    MoveWindow(place.left, place.top, place.Width(), m_bitmap.getHeight(), TRUE);
}

int WinDIBLabelButtonImp::getHeight() {
    return m_bitmap.getHeight();
}

void WinDIBLabelButtonImp::setBounds(int x, int y, int width, int height) {
    MoveWindow(x, y, width, height, TRUE);
}

void WinDIBLabelButtonImp::setFont(GraphicsMgmt::Font font) {
    m_font = font;
}

void WinDIBLabelButtonImp::setNormalTextColor(GraphicsMgmt::Color color) {
    m_colors[0] = GraphicsMgmtImp::toColorRef(color);
}

void WinDIBLabelButtonImp::setPressedTextColor(GraphicsMgmt::Color color) {
    m_colors[1] = GraphicsMgmtImp::toColorRef(color);
}

void WinDIBLabelButtonImp::setHotTextColor(GraphicsMgmt::Color color) {
    m_colors[2] = GraphicsMgmtImp::toColorRef(color);
}

void WinDIBLabelButtonImp::setDisabledTextColor(GraphicsMgmt::Color color) {
    m_colors[3] = GraphicsMgmtImp::toColorRef(color);
}

void WinDIBLabelButtonImp::setFocusTextColor(GraphicsMgmt::Color color) {
    m_colors[4] = GraphicsMgmtImp::toColorRef(color);
}

// The window text is the only copy of the label; DrawItem reads it from there.
void WinDIBLabelButtonImp::setLabel(std::string label) {
    SetWindowText(label.c_str());
}

void WinDIBLabelButtonImp::setVisible(bool visible) {
    ShowWindow(visible ? SW_SHOW : SW_HIDE);
    EnableWindow(visible);
}

void WinDIBLabelButtonImp::setEnabled(bool enabled) {
    EnableWindow(enabled);
}

void WinDIBLabelButtonImp::requestFocus() {
    SetFocus();
}

// A label of any length is measured whole.
int WinDIBLabelButtonImp::measureLabel(std::string label) {
    // DrawText shows "&&" as a single ampersand, so one is removed before measuring: "Save &&
    // Exit" is measured as "Save & Exit".
    const std::size_t doubled = label.find("&&");
    if (doubled != std::string::npos)
        label.erase(doubled, 1);
    // The extra space leaves a little room beside the text.
    label += ' ';
    int width = 0;
    if (CDC* dc = GetDC()) {
        CFont* font = cfontOf(m_font);
        CFont* previous = font ? dc->SelectObject(font) : nullptr;
        width = dc->GetTextExtent(label.c_str(), static_cast<int>(label.size())).cx;
        if (previous)
            dc->SelectObject(previous);
        ReleaseDC(dc);
    }
    // Adds the caps to the text. With a left cap of 10, a right cap from 30 to 40 and a text of
    // 60, the result is 60 + 10 + 10 = 80. If there is no device context, the caps alone are
    // returned.
    return width + m_leftCap + (m_stateWidth - m_rightCapStart);
}

// The numbers are positions in the strip and in m_colors, so both must keep the order normal,
// pressed, hot, disabled, focused. A pressed button under the pointer gives 1, since the pressed
// test comes first.
int WinDIBLabelButtonImp::stateOf(UINT itemState) const {
    if (itemState & ODS_SELECTED)
        return 1;
    if (isHot())
        return 2;
    if (itemState & ODS_DISABLED)
        return 3;
    if (itemState & ODS_FOCUS)
        return 4;
    return 0;
}

void WinDIBLabelButtonImp::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->setDC(dc);
    GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(imp)};
    if (GraphicsMgmt::ColorPool* pool = GraphicsMgmt::ColorPool::getInstance())
        graphics.setPalette(GraphicsMgmt::ColorPalette(pool->getPalette()));

    const int state = stateOf(lpDrawItemStruct->itemState);
    const int x0 = state * m_stateWidth;
    const CRect r(lpDrawItemStruct->rcItem);
    const int height = m_bitmap.getHeight();
    const int leftCap = m_leftCap;
    const int tile = m_rightCapStart - m_leftCap;
    // The right cap is placed from the right edge. With the split 10, 30, 40 and a button 95 wide,
    // it starts at 85.
    const int rightStart = r.right - (m_stateWidth - m_rightCapStart);

    m_bitmap.draw(graphics, GraphicsMgmt::Rect(r.left, r.top, r.left + leftCap, r.top + height),
                  GraphicsMgmt::Point(x0, 0));
    // In that example the tiles start at 10, 30, 50 and 70, and min cuts the last one at 85 so
    // that it does not run under the right cap. The test of tile keeps the loop from running
    // forever when the middle has no width.
    for (int x = r.left + leftCap; tile > 0 && x < rightStart; x += tile)
        m_bitmap.draw(graphics, GraphicsMgmt::Rect(x, r.top, std::min(x + tile, rightStart), r.top + height),
                      GraphicsMgmt::Point(x0 + leftCap, 0));
    m_bitmap.draw(graphics, GraphicsMgmt::Rect(rightStart, r.top, r.right, r.top + height),
                  GraphicsMgmt::Point(x0 + m_rightCapStart, 0));

    dc->SetTextColor(m_colors[state]);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* font = cfontOf(m_font);
    CFont* previous = font ? dc->SelectObject(font) : nullptr;
    const std::string label = windowText(m_hWnd);
    // Starting 3 pixels higher moves the centred text up by about half of that: at a height of 30
    // the middle is 13.5 and not 15.
    CRect area(r.left + leftCap, r.top - 3, rightStart, r.bottom);
    dc->DrawText(label.c_str(), static_cast<int>(label.size()), &area,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font must leave the device context before its owner can be destroyed or replaced by
    // setFont.
    if (previous)
        dc->SelectObject(previous);
    dc->SetBkMode(oldMode);
}

// Called by OnKeyDown before the button's own handling. Tab is passed to the parent, which gets it
// as a key press of its own.
void WinDIBLabelButtonImp::onKey(UINT key) {
    if (key == VK_TAB) {
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_KEYDOWN, VK_TAB, 0);
    }
}

} // namespace ControlMgmtImp
