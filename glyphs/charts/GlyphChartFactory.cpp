/*
 * Publishes the factory built last through one pointer private to this file, and turns a chart
 * name into a newly allocated glyph bound to the given return.
 */
#include "glyphs/charts/GlyphChartFactory.h"

#include "glyphs/charts/PieChartGlyphs.h"
#include "glyphs/charts/TaxProjectionsChartGlyph.h"

namespace GlyphMgmt {

namespace {

GlyphChartFactory* s_instance = nullptr;

} // namespace

GlyphChartFactory::GlyphChartFactory() {
    s_instance = this;
}

GlyphChartFactory::~GlyphChartFactory() {
    // A factory built later may have taken over the pointer, so destroying an older one must leave
    // it alone.
    if (s_instance == this)
        s_instance = nullptr;
}

GlyphChartFactory* GlyphChartFactory::getInstance() {
    return s_instance;
}

ChartGlyph* GlyphChartFactory::createChart(const std::string& name,
                                           const DataMgmt::TaxReturnHandle& taxReturn) const {
    if (name == "chtwhereitwent")
        return new WhereItWentChartGlyph(name, taxReturn);
    if (name == "chttaxprojection")
        return new TaxProjectionsChartGlyph(name, taxReturn);
    if (name == "chtbusinessexpenses")
        return new BusinessExpensesChartGlyph(name, taxReturn);
    return nullptr;
}

} // namespace GlyphMgmt
