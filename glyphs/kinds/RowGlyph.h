#pragma once

#include <vector>

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

class FontMetricsCache;

// One row of glyphs sharing a baseline: a row of a form page, or a line of
// wrapped words. Besides its children a row can carry line glyphs: glyphs
// that stand on it while they belong to another container (the words of
// one wrapped line). It paints and presents them to visitors after its
// children, but does not own them.
class RowGlyph : public Glyph {
public:
    RowGlyph();
    ~RowGlyph() override;

    // The children, then the line glyphs.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
    void setBaselineOffset(int offset) override { m_baselineOffset = offset; }
    // The row's top plus the stored offset.
    int getBaseline() const override;

    // Finds the row's largest ascent and descent over its children and line
    // glyphs, keeps the ascent as the baseline offset and answers their sum,
    // the row's height. A layout pass may hand its font metrics cache.
    int calcBaseline(GraphicsMgmt::Graphics& graphics, FontMetricsCache* fonts = nullptr);

    void addLineGlyph(Glyph* glyph) { m_lineGlyphs.push_back(glyph); }
    void clearLineGlyphs() { m_lineGlyphs.clear(); }
    const std::vector<Glyph*>& getLineGlyphs() const { return m_lineGlyphs; }
    // The line glyphs accept the visitor in order, without enterChild.
    void acceptLineGlyphs(GlyphVisitor& visitor);

private:
    int m_baselineOffset = 0;
    std::vector<Glyph*> m_lineGlyphs;
};

// A row of a form page, under its display-list row number.
class FormRowGlyph : public RowGlyph {
public:
    explicit FormRowGlyph(int rowNumber) : m_rowNumber(rowNumber) {}
    ~FormRowGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    int getRowNumber() const { return m_rowNumber; }

private:
    int m_rowNumber;
};

} // namespace GlyphMgmt
