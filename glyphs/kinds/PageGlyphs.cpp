#include "glyphs/kinds/PageGlyphs.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

InterviewGlyph::InterviewGlyph() = default;

InterviewGlyph::~InterviewGlyph() = default;

void InterviewGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitInterview(this, true);
    Glyph::accept(visitor);
    visitor.visitInterview(this, false);
}

ReportGlyph::ReportGlyph() = default;

ReportGlyph::~ReportGlyph() = default;

void ReportGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitReport(this, true);
    Glyph::accept(visitor);
    visitor.visitReport(this, false);
}

HelpGlyph::HelpGlyph() = default;

HelpGlyph::~HelpGlyph() = default;

void HelpGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitHelp(this, true);
    Glyph::accept(visitor);
    visitor.visitHelp(this, false);
}

} // namespace GlyphMgmt
