#pragma once

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/FontImp.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace GlyphMgmt {

class FontMetricsCache;

// Finds a row's baseline: the largest ascent and the largest descent of the
// texts and value boxes standing on it, and the heights of its shapes.
// Check boxes, lines and corner triangles never make a row higher. It keeps
// the ascents it finds in the texts and value boxes, so the items can later
// be put on the baseline without asking the fonts again.
class CalcBaselineGlyphVisitor : public GlyphVisitor {
public:
    // With a cache the fonts' metrics come from it.
    explicit CalcBaselineGlyphVisitor(GraphicsMgmt::Graphics* graphics, FontMetricsCache* fonts = nullptr)
        : m_graphics(graphics), m_fonts(fonts) {}

    int getAscent() const { return m_maxAscent; }
    int getDescent() const { return m_maxDescent; }

    void visitFormFieldText(FormFieldTextGlyph* glyph) override;
    void visitShape(ShapeGlyph* glyph) override;
    void visitFormTriangle(FormTriangleGlyph* glyph) override;
    void visitText(TextGlyph* glyph) override;

private:
    void takeAscent(int ascent);
    void takeDescent(int descent);
    GraphicsMgmt::FontMetrics metricsOf(int fontId) const;

    GraphicsMgmt::Graphics* m_graphics;
    FontMetricsCache* m_fonts;
    int m_baseline = 0;
    int m_maxAscent = 0;
    int m_maxDescent = 0;
};

// Finds the row a number of row numbers below a start row, counting only the
// steps between rows outside mini-worksheets: the row a line of the page
// without its mini-worksheets reaches.
class CountFormRowsGlyphVisitor : public GlyphVisitor {
public:
    CountFormRowsGlyphVisitor(FormRowGlyph* startRow, int wanted) : m_startRow(startRow), m_wanted(wanted) {}

    // Null when the rows after the start row do not reach that far.
    FormRowGlyph* getFoundRow() const { return m_foundRow; }

    void visitFormRow(FormRowGlyph* row, bool begin) override;
    void visitFormWorksheet(FormWorksheetGlyph* worksheet, bool begin) override;

private:
    FormRowGlyph* m_startRow;
    int m_wanted;
    int m_count = 0;
    FormRowGlyph* m_foundRow = nullptr;
    bool m_inWorksheet = false;
    bool m_started = false;
    int m_lastNumber = 0;
};

} // namespace GlyphMgmt
