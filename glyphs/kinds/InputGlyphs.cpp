/*
 * Draws the resting look of form inputs: a box in the field colour, with text for an edit box or a
 * cross for a checked check box. Both paint methods leave early when the box is out of view, then
 * share drawField, and set their own colours after it.
 */
#include "glyphs/kinds/InputGlyphs.h"

#include "glyphs/kinds/ClickBox.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

using GraphicsMgmt::Color;
using GraphicsMgmt::Rect;

namespace {

// The sunken box of an input field, in the form field colour.
void drawField(GraphicsMgmt::Graphics& graphics, const Rect& bounds) {
    const Color field(GraphicsMgmt::ColorId_FormField);
    graphics.setFillColor(field);
    graphics.setPenColor(field);
    graphics.drawBorder(bounds);
}

} // namespace

// Only the logical place is stored here; paint works from the pixel bounds, which this constructor
// does not set.
EditBoxGlyph::EditBoxGlyph(const std::string& text, const GraphicsMgmt::Point& logPos, int logWidth,
                           int lineCount)
    : m_text(text), m_fontId(GraphicsMgmt::FontId_ValueFont), m_logPos(logPos), m_logWidth(logWidth),
      m_lineCount(lineCount) {}

EditBoxGlyph::~EditBoxGlyph() = default;

void EditBoxGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    if (isPaintSuppressed())
        return;
    const Rect bounds = getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    drawField(graphics, bounds);
    graphics.setFont(GraphicsMgmt::Font(m_fontId));
    graphics.setTextColor(Color(GraphicsMgmt::ColorId_FormFieldText));
    // The text starts 2 pixels in from the left and 1 pixel above its offset: a box with top 100
    // and offset 3 draws it at y = 102.
    graphics.drawString(bounds.left + 2, bounds.top + m_textOffset - 1, m_text);
}

void EditBoxGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitEditBox(this);
}

CheckBoxGlyph::~CheckBoxGlyph() = default;

void CheckBoxGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    const Rect bounds = getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    drawField(graphics, bounds);
    if (!isChecked())
        return;
    // drawField leaves the pen in the field colour, in which the cross would not stand out from
    // the box.
    graphics.setPenColor(Color(GraphicsMgmt::ColorId_FormFieldText));
    graphics.drawLine(bounds.left, bounds.top, bounds.right, bounds.bottom);
    graphics.drawLine(bounds.left, bounds.bottom, bounds.right, bounds.top);
}

void CheckBoxGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitCheckBox(this);
}

bool CheckBoxGlyph::containsPoint(const GraphicsMgmt::Point& point) const {
    return clickBoxContains(getBounds(), point);
}

} // namespace GlyphMgmt
