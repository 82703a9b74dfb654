#include "glyphs/kinds/FormPageGlyphs.h"

#include "glyphs/layout/FormLayoutVisitors.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

using GraphicsMgmt::Graphics;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

PreformattedGlyph::PreformattedGlyph() = default;

PreformattedGlyph::~PreformattedGlyph() = default;

void PreformattedGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitPreformatted(this, true);
    Glyph::accept(visitor);
    visitor.visitPreformatted(this, false);
}

Size PreformattedGlyph::measure(Graphics& graphics, int) {
    MeasureFormGlyphVisitor measurer(&graphics);
    accept(measurer);
    const Size size = measurer.getSize();
    setBounds(0, 0, getChildrenBounds().getWidth(), size.height);
    return size;
}

FormGlyph::~FormGlyph() = default;

void FormGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitForm(this, true);
    Glyph::accept(visitor);
    visitor.visitForm(this, false);
}

Size FormGlyph::measure(Graphics& graphics, int) {
    MeasureFormGlyphVisitor measurer(&graphics);
    accept(measurer);
    m_miniWorksheetsShown = true;
    // Hiding and showing once puts every line and page break into the state
    // of a page with its mini-worksheets shown.
    applyMiniWorksheets(graphics, false);
    applyMiniWorksheets(graphics, true);
    const Size total = measurer.getSize();
    setBounds(0, 0, total.width, total.height);
    return total;
}

Size FormGlyph::showMiniWorksheets(Graphics& graphics, bool show) {
    // The rows move by the worksheets' heights each time: a second call for
    // the state the page is in would move them past their places.
    if (show == m_worksheetsVisible)
        return getSize();
    return applyMiniWorksheets(graphics, show);
}

Size FormGlyph::applyMiniWorksheets(Graphics& graphics, bool show) {
    ShowMiniWksGlyphVisitor visitor(&graphics, show);
    accept(visitor);
    const Rect bounds = getBounds();
    setBounds(bounds.left, bounds.top, bounds.getWidth(), bounds.getHeight() + visitor.getHeightChange());
    m_worksheetsVisible = show;
    return getSize();
}

FormWorksheetGlyph::FormWorksheetGlyph() = default;

FormWorksheetGlyph::~FormWorksheetGlyph() = default;

void FormWorksheetGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormWorksheet(this, true);
    Glyph::accept(visitor);
    visitor.visitFormWorksheet(this, false);
}

} // namespace GlyphMgmt
