#pragma once

#include <string>

namespace DataMgmt {
class TaxReturnHandle;
}

namespace GlyphMgmt {

class ChartGlyph;

// Makes the charts that screen pages name. The application object holds one
// for the life of the program; building it makes it the factory that
// getInstance answers, and destroying it withdraws it, so a page compiled
// later finds no factory rather than a dead one.
class GlyphChartFactory {
public:
    GlyphChartFactory();
    GlyphChartFactory(const GlyphChartFactory&) = delete;
    GlyphChartFactory& operator=(const GlyphChartFactory&) = delete;
    virtual ~GlyphChartFactory();

    // The factory last built and not yet destroyed; null for none.
    static GlyphChartFactory* getInstance();

    // A new chart for "chtwhereitwent", "chttaxprojection" or
    // "chtbusinessexpenses" (compared exactly), owned by the caller; null
    // for any other name.
    ChartGlyph* createChart(const std::string& name, const DataMgmt::TaxReturnHandle& taxReturn) const;
};

} // namespace GlyphMgmt
