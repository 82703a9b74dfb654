/*
 * Two walks over a form's glyphs. The first takes what a text, value box or shape needs above and
 * below its line and keeps the largest of each. The second follows row ends from a start row and
 * adds up the steps between row numbers until the wanted count is reached.
 */
#include "glyphs/layout/FormRowVisitors.h"

#include <algorithm>

#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/FontMetricsCache.h"
#include "toolkit/graphics/Font.h"

namespace GlyphMgmt {

GraphicsMgmt::FontMetrics CalcBaselineGlyphVisitor::metricsOf(int fontId) const {
    if (m_fonts != nullptr)
        return m_fonts->getMetrics(fontId);
    GraphicsMgmt::FontMetrics metrics;
    GraphicsMgmt::Font(fontId).getMetrics(*m_graphics, metrics);
    return metrics;
}

void CalcBaselineGlyphVisitor::visitFormFieldText(FormFieldTextGlyph* glyph) {
    const GraphicsMgmt::FontMetrics metrics = metricsOf(glyph->getFontId());
    const int padding = glyph->getYPadding();
    // The padding counts on both sides: with padding 1, ascent 10 and descent 3 the box takes 11
    // above the baseline and 4 below.
    glyph->setAscentOffset(padding + metrics.ascent);
    takeAscent(padding + metrics.ascent);
    takeDescent(padding + metrics.descent);
}

void CalcBaselineGlyphVisitor::visitShape(ShapeGlyph* glyph) {
    takeAscent(glyph->getHeight());
}

void CalcBaselineGlyphVisitor::visitFormTriangle(FormTriangleGlyph* glyph) {
    // The corners stand in the band of a line without raising it.
    if (glyph->getKind() != 1 && glyph->getKind() != 2)
        visitShape(glyph);
}

void CalcBaselineGlyphVisitor::visitText(TextGlyph* glyph) {
    const GraphicsMgmt::FontMetrics metrics = metricsOf(glyph->getFontId());
    glyph->setAscent(metrics.ascent);
    takeAscent(metrics.ascent);
    takeDescent(metrics.descent);
}

void CalcBaselineGlyphVisitor::takeAscent(int ascent) {
    m_maxAscent = std::max(m_maxAscent, ascent);
    m_baseline = m_maxAscent;
}

void CalcBaselineGlyphVisitor::takeDescent(int descent) {
    m_maxDescent = std::max(m_maxDescent, descent);
}

void CountFormRowsGlyphVisitor::visitFormRow(FormRowGlyph* row, bool begin) {
    if (begin)
        return;
    // The step from the start row to itself is 0. With a start row numbered 5 and rows 6 and 8
    // after it, the count goes 0, 1, 3, and a wanted 2 finds row 8.
    if (row == m_startRow) {
        m_started = true;
        m_lastNumber = row->getRowNumber();
    }
    if (!m_started)
        return;
    if (!m_inWorksheet) {
        m_count += row->getRowNumber() - m_lastNumber;
        if (m_count >= m_wanted && m_foundRow == nullptr)
            m_foundRow = row;
    }
    // Kept up to date inside mini-worksheets too, so that the rows passed there are left out of
    // the next step counted.
    m_lastNumber = row->getRowNumber();
}

void CountFormRowsGlyphVisitor::visitFormWorksheet(FormWorksheetGlyph*, bool begin) {
    m_inWorksheet = begin;
}

} // namespace GlyphMgmt
