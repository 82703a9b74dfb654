#pragma once

namespace GraphicsMgmt {
class Color;
class Graphics;
} // namespace GraphicsMgmt

namespace ControlMgmt {

// The state word of paint event 931, which asks an owner-drawn list or
// combo box to draw one item: what to draw, and the item's state.
constexpr int DrawEntireItem = 0x1;
constexpr int DrawFocusChange = 0x2;
constexpr int DrawSelectionChange = 0x4;
constexpr int ItemSelected = 0x100;
constexpr int ItemFocused = 0x200;

// Sets the colours an owner-drawn item is drawn in: the background as the
// background colour (and, when filling, as pen and fill colour) and the text
// colour.
void setItemColors(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Color& background,
                   const GraphicsMgmt::Color& text, bool filling);

} // namespace ControlMgmt
