#pragma once

#include <vector>

#include "glyphs/charts/ChartGlyph.h"

namespace ReportMgmt {
class TaxReviewReport;
}

namespace GlyphMgmt {

// Draws a review report as a pie chart with its legend into the bounds: the
// legend box at the left lists every field (title, value, detail), each but
// the last with a swatch of its fill colour, the last as the total under a
// separator; the pie stands centred in the room to the right of the legend,
// one slice per positive field, clockwise from three o'clock. Field i is
// filled with colorIds[i]; fields past the end of the list keep the last
// colour. Without a positive total there is no pie.
void paintPieChart(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& bounds,
                   const ReportMgmt::TaxReviewReport& report, const std::vector<int>& colorIds);

// The return's business expenses by category.
class BusinessExpensesChartGlyph : public ChartGlyph {
public:
    using ChartGlyph::ChartGlyph;
    ~BusinessExpensesChartGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
};

// Where the return's total income went.
class WhereItWentChartGlyph : public ChartGlyph {
public:
    using ChartGlyph::ChartGlyph;
    ~WhereItWentChartGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
};

} // namespace GlyphMgmt
