/*
 * Keeps at most one button of a group selected and paints the screen's radio buttons. Selecting a
 * button goes through storeSelection, which has the shared group info unselect its registered
 * items through their virtual setSelected before the new flag is stored.
 */
#include "glyphs/kinds/RadioButtonGroup.h"

#include "glyphs/kinds/ClickBox.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

using GraphicsMgmt::Color;
using GraphicsMgmt::Rect;

RadioButtonGroupInfo::~RadioButtonGroupInfo() = default;

void RadioButtonGroupInfo::clearSelection() {
    for (RadioButtonGroupItem* item : m_items)
        item->setSelected(false);
}

RadioButtonGroupItem::RadioButtonGroupItem(const RadioButtonGroupInfoPtr& groupInfo)
    : m_groupInfo(groupInfo) {
    m_groupInfo->addItem(this);
}

RadioButtonGroupItem::~RadioButtonGroupItem() = default;

void RadioButtonGroupItem::storeSelection(bool selected) {
    // Only selecting may clear the group: clearSelection comes back here with false for each
    // button, and clearing again then would recurse without end.
    if (selected)
        m_groupInfo->clearSelection();
    // Must follow the clearing, which also resets this button's own flag.
    m_selected = selected;
}

RadioButtonGlyph::RadioButtonGlyph(const RadioButtonGroupInfoPtr& groupInfo)
    : RadioButtonGroupItem(groupInfo) {}

RadioButtonGlyph::~RadioButtonGlyph() = default;

void RadioButtonGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    const Rect bounds = getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    graphics.setFillColor(Color(GraphicsMgmt::ColorId_InterviewBackground));
    graphics.setPenColor(Color(GraphicsMgmt::ColorId_Black));
    graphics.drawOval(bounds.left, bounds.top, bounds.right, bounds.bottom);
    if (!isSelected())
        return;
    // The dot keeps 3 pixels clear on each side, so a circle 13 wide gets a dot 7 wide.
    Rect dot = bounds;
    dot.shrink(3, 3, 3, 3);
    graphics.setFillColor(Color(GraphicsMgmt::ColorId_Black));
    graphics.drawOval(dot.left, dot.top, dot.right, dot.bottom);
}

void RadioButtonGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitRadioButton(this);
}

bool RadioButtonGlyph::containsPoint(const GraphicsMgmt::Point& point) const {
    return clickBoxContains(getBounds(), point);
}

} // namespace GlyphMgmt
