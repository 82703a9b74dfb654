/*
 * Gives a chart its name, tax return and starting size, and sends a visitor to visitChart; the
 * drawing itself is left to derived classes.
 */
#include "glyphs/charts/ChartGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

namespace {

constexpr int ChartWidth = 530;
constexpr int ChartHeight = 220;

} // namespace

ChartGlyph::ChartGlyph(const std::string& name, const DataMgmt::TaxReturnHandle& taxReturn)
    : m_name(name), m_taxReturn(taxReturn) {
    setSize(ChartWidth, ChartHeight);
}

ChartGlyph::~ChartGlyph() = default;

void ChartGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitChart(this);
}

} // namespace GlyphMgmt
