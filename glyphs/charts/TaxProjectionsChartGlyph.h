#pragma once

#include "datatier/base/Primitives.h"
#include "glyphs/charts/ChartGlyph.h"

namespace ReportMgmt {
class TaxProjectionReport;
}

namespace GlyphMgmt {

// Draws a projection report as a bar chart with a three-dimensional look
// into the bounds: a value axis of nine labelled grid lines at the left, a
// shaded side wall and floor, and one red bar per field with its title
// below. A report without a positive value shows a message instead.
void paintTaxProjectionChart(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& bounds,
                             const ReportMgmt::TaxProjectionReport& report);

// The bar chart of the return's projected federal tax.
class TaxProjectionsChartGlyph : public ChartGlyph {
public:
    using ChartGlyph::ChartGlyph;
    ~TaxProjectionsChartGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;

    // "$" and the digits with "," between thousands: 1234567 gives
    // "$1,234,567". For values of 0 or more.
    static Primitives::StringPtr formatDollars(long value);
};

} // namespace GlyphMgmt
