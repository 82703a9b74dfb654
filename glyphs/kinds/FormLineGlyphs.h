#pragma once

#include "glyphs/kinds/LineGlyph.h"

namespace GlyphMgmt {

// The lines of a form page: horizontal row lines and vertical lines (of
// which the hide/show kind is drawn only while the mini-worksheets are
// hidden). Here they are the kinds the visitors tell apart; they draw as
// ruled lines.
class FormRowLineGlyph : public LineGlyph {
public:
    using LineGlyph::LineGlyph;
    ~FormRowLineGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

class FormVertLineGlyph : public LineGlyph {
public:
    using LineGlyph::LineGlyph;
    ~FormVertLineGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

class FormVertHideShowLineGlyph : public FormVertLineGlyph {
public:
    using FormVertLineGlyph::FormVertLineGlyph;
    ~FormVertHideShowLineGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

} // namespace GlyphMgmt
