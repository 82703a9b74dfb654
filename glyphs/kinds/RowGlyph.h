#pragma once

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// One row of glyphs sharing a baseline: a row of a form page, or a line of
// wrapped words.
class RowGlyph : public Glyph {
public:
    RowGlyph();
    ~RowGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    void setBaselineOffset(int offset) override { m_baselineOffset = offset; }
    // The row's top plus the stored offset.
    int getBaseline() const override;

private:
    int m_baselineOffset = 0;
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
