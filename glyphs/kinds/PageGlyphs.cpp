/*
 * Announces the three kinds of page root to visitors and lays their pages out. Each accept puts
 * the walk over the children between a call with true and one with false, so a visitor can open
 * and close its state for the page. Each measure sends a measuring visitor through that same
 * accept and returns the size it gathered; a help page then needs a second walk.
 */
#include "glyphs/kinds/PageGlyphs.h"

#include "glyphs/layout/MeasureScreenGlyphVisitor.h"
#include "glyphs/tree/CorrectHelpBulletPositionGlyphVisitor.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

namespace {

// Where the content of each screen page kind begins across.
constexpr int InterviewMargin = 15;
constexpr int ReportMargin = 10;

// The right bound is the full width, not reduced by the margin: an interview measured at width 600
// runs from 15 to 600.
GraphicsMgmt::Size measureScreen(TopLevelGlyph& page, GraphicsMgmt::Graphics& graphics, int left, int right) {
    MeasureScreenGlyphVisitor measurer(&graphics, left, right);
    page.accept(measurer);
    return measurer.getSize();
}

} // namespace

InterviewGlyph::InterviewGlyph() = default;

InterviewGlyph::~InterviewGlyph() = default;

void InterviewGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitInterview(this, true);
    Glyph::accept(visitor);
    visitor.visitInterview(this, false);
}

ReportGlyph::ReportGlyph() = default;

ReportGlyph::~ReportGlyph() = default;

GraphicsMgmt::Size InterviewGlyph::measure(GraphicsMgmt::Graphics& graphics, int width) {
    return measureScreen(*this, graphics, InterviewMargin, width);
}

void ReportGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitReport(this, true);
    Glyph::accept(visitor);
    visitor.visitReport(this, false);
}

GraphicsMgmt::Size ReportGlyph::measure(GraphicsMgmt::Graphics& graphics, int width) {
    return measureScreen(*this, graphics, ReportMargin, width);
}

HelpGlyph::HelpGlyph() = default;

HelpGlyph::~HelpGlyph() = default;

void HelpGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitHelp(this, true);
    Glyph::accept(visitor);
    visitor.visitHelp(this, false);
}

GraphicsMgmt::Size HelpGlyph::measure(GraphicsMgmt::Graphics& graphics, int width) {
    const GraphicsMgmt::Size size = measureScreen(*this, graphics, 0, width);
    // Runs after the layout walk because that walk places the glyphs; the size was already taken,
    // so shifting bullets does not alter it.
    CorrectHelpBulletPositionGlyphVisitor bullets;
    accept(bullets);
    return size;
}

} // namespace GlyphMgmt
