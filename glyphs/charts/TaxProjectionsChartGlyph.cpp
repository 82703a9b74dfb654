/*
 * Draws the projection report as bars in front of a back wall, side wall and floor. After the
 * visibility test, paint fetches the report and hands it to paintTaxProjectionChart. A first pass
 * over the fields finds the widest title and the largest value; these set the column width, the
 * depth of the side wall and the axis scale. The scenery is then painted from back to front, and a
 * second pass puts the bars and titles over it.
 */
#include "glyphs/charts/TaxProjectionsChartGlyph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "datatier/charts/ChartReports.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Polygon.h"

namespace GlyphMgmt {

using namespace GraphicsMgmt;

namespace {

const char* const NoDataMessage =
    "Your return does not contain enough information to perform the tax projection!";

constexpr int GridLines = 8;
constexpr int ColumnGap = 8;
constexpr int PlotSidePadding = 10;
constexpr int LabelGap = 4;
constexpr int VerticalMargin = 20;
constexpr int TitleGap = 4;
constexpr int TitleIndent = 14;

// The top of the value axis: the largest value rounded up to its leading
// digit, then moved to a multiple of the grid count, downwards while that
// stays above the value.
long axisMaximum(long maxValue) {
    const int digits = static_cast<int>(std::to_string(maxValue).size());
    const double power = std::pow(10.0, digits - 1);
    const long leading = static_cast<long>(std::ceil(static_cast<double>(maxValue) / power));
    long top = static_cast<long>(static_cast<double>(leading) * power);
    if (top % GridLines != 0) {
        const long below = top / GridLines * GridLines;
        top = below > maxValue ? below : below + GridLines;
    }
    return top;
}

int textWidth(Graphics& graphics, const std::string& text) {
    return graphics.getTextExtent(text).width;
}

void drawNoData(Graphics& graphics, const Rect& bounds) {
    // The font is selected first because the extent used for centring depends on it.
    graphics.setFont(Font(FontId_BoldFont));
    graphics.setTextColor(Color(ColorId_Red));
    const Size extent = graphics.getTextExtent(NoDataMessage);
    graphics.drawString(bounds.left + (bounds.getWidth() - extent.width) / 2,
                        bounds.top + (bounds.getHeight() - extent.height) / 2, NoDataMessage);
}

// Keeps the points in the order given; the callers repeat the first point at the end to close the
// outline.
Polygon polygonOf(std::initializer_list<Point> points) {
    Polygon polygon;
    for (const Point& point : points)
        polygon.addPoint(point.x, point.y);
    return polygon;
}

} // namespace

void paintTaxProjectionChart(Graphics& graphics, const Rect& bounds,
                             const ReportMgmt::TaxProjectionReport& report) {
    ReportMgmt::TaxSummaryFieldIter fields = report.getFields();
    const int barCount = static_cast<int>(fields.size());

    const Font tiny(FontId_TinyFont);
    // Selected before any measuring; the axis labels and bar titles are drawn in this same font.
    graphics.setFont(tiny);
    FontMetrics metrics;
    tiny.getMetrics(graphics, metrics);
    const int textHeight = metrics.height;

    int maxTitleWidth = 0;
    // Starting from 0 means negative values never set the scale, and a report holding only those
    // ends in the message.
    long maxValue = 0;
    for (fields.reset(); !fields.atEOL(); fields.next()) {
        const ReportMgmt::TaxSummaryFieldPtr& field = fields.getTaxSummaryField();
        maxTitleWidth = std::max(maxTitleWidth, textWidth(graphics, *field->getTitle()));
        maxValue = std::max(maxValue, field->getValue());
    }
    // Also guards the arithmetic below: a zero axis would make step 0, so the label loop would
    // never end, and the bar heights would divide by zero. Past this point axisMax is at least 8
    // and step at least 1.
    if (barCount == 0 || maxValue == 0) {
        drawNoData(graphics, bounds);
        return;
    }

    const int depth = maxTitleWidth / 3;
    const long axisMax = axisMaximum(maxValue);
    const long step = axisMax / GridLines;
    int maxLabelWidth = textWidth(graphics, "$0");
    // Measures the same labels the grid loop draws, with "$0" already counted above, since the
    // largest amount need not be the widest text.
    for (long value = step; value <= axisMax; value += step)
        maxLabelWidth =
            std::max(maxLabelWidth, textWidth(graphics, *TaxProjectionsChartGlyph::formatDollars(value)));

    const int columnWidth = maxTitleWidth + ColumnGap;
    const int plotWidth = barCount * columnWidth + 2 * PlotSidePadding;
    // Centres labels, gap and plot together. With titles 60 wide, labels 40 wide and three bars in
    // a chart 530 wide at x = 0, columns are 68, the plot is 3 * 68 + 20 = 224, and plotLeft is
    // (530 - 40 - 224 - 4) / 2 = 131.
    const int plotLeft = bounds.left + (bounds.getWidth() - maxLabelWidth - plotWidth - LabelGap) / 2;
    const int plotRight = plotLeft + plotWidth;
    const int sideLeft = plotLeft - depth;
    const int plotHeight = bounds.getHeight() - 2 * VerticalMargin;
    // 0.125 is one part in GridLines, so the two must change together. A height of 220 leaves a
    // plot of 180 and ticks of 22, cut from 22.5; eight ticks put plotBottom 176 below plotTop.
    const int tickHeight = static_cast<int>(plotHeight * 0.125);
    const int half = tickHeight / 2;
    const int plotTop = bounds.top + VerticalMargin;
    const int plotBottom = plotTop + GridLines * tickHeight;

    graphics.setPenColor(Color(ColorId_InterviewBackground));
    graphics.setFillColor(Color(ColorId_InterviewBackground));
    graphics.drawRect(bounds);

    graphics.setPenColor(Color(ColorId_Black));
    graphics.setFillColor(Color(ColorId_GrayBlue));
    graphics.drawRect(plotLeft, plotTop, plotRight, plotBottom);

    graphics.setFillColor(Color(ColorId_DisabledGray));
    // The side wall is a parallelogram whose front edge lies depth to the left and half a tick
    // lower, which gives the slanted look.
    graphics.drawPolygon(polygonOf({{plotLeft, plotTop},
                                    {plotLeft, plotBottom},
                                    {sideLeft, plotBottom + half},
                                    {sideLeft, plotTop + half},
                                    {plotLeft, plotTop}}));

    for (int k = 0; k <= GridLines; ++k) {
        const int y = plotTop + k * tickHeight;
        // A grid line crosses the side wall on the slant, then runs level along the back wall. Its
        // label is centred on the front end.
        graphics.drawLine(sideLeft, y + half, plotLeft, y);
        graphics.drawLine(plotLeft, y, plotRight, y);
        // Counts down from the axis maximum: for 60000 the step is 7500, giving $60,000, $52,500
        // and so on to exactly $0 at k = 8.
        const std::string label = *TaxProjectionsChartGlyph::formatDollars(axisMax - k * step);
        graphics.drawString(sideLeft - LabelGap - textWidth(graphics, label), y + half - textHeight / 2,
                            label);
    }

    graphics.setFillColor(Color(ColorId_3D_Light));
    // Painted after the grid so that the floor covers the lower edge; it shares its front left
    // corner with the side wall.
    graphics.drawPolygon(polygonOf({{sideLeft, plotBottom + half},
                                    {plotRight - depth, plotBottom + half},
                                    {plotRight, plotBottom},
                                    {plotLeft, plotBottom},
                                    {sideLeft, plotBottom + half}}));

    // A bar's height is its share of the whole plot height, so a bar at the
    // axis maximum may stand a few pixels above the top grid line, which
    // lies at eight whole ticks.
    graphics.setTextColor(Color(ColorId_Black));
    graphics.setFillColor(Color(ColorId_Red));
    int column = 0;
    for (fields.reset(); !fields.atEOL(); fields.next(), ++column) {
        const ReportMgmt::TaxSummaryFieldPtr& field = fields.getTaxSummaryField();
        // The indent of 14 is PlotSidePadding plus 4, and a column is 8 wider than the widest
        // title, so that title has 4 pixels free on either side.
        graphics.drawString(plotLeft + TitleIndent + column * columnWidth, plotBottom + textHeight + TitleGap,
                            *field->getTitle());
        // With an axis of 60000 and a plot height of 180, a value of 45000 gives a bar of 135.
        const int barHeight = static_cast<int>(static_cast<double>(field->getValue()) /
                                               static_cast<double>(axisMax) * plotHeight);
        // A bar fills its whole column, so neighbouring bars touch.
        graphics.drawRect(plotLeft + PlotSidePadding + column * columnWidth, plotBottom - barHeight,
                          plotLeft + PlotSidePadding + (column + 1) * columnWidth, plotBottom);
    }
}

TaxProjectionsChartGlyph::~TaxProjectionsChartGlyph() = default;

void TaxProjectionsChartGlyph::paint(Graphics& graphics) {
    // Both tests come before the fetch, so a hidden or suppressed chart asks for no report.
    if (isPaintSuppressed() || !graphics.isRectVisible(getBounds()))
        return;
    paintTaxProjectionChart(
        graphics, getBounds(),
        *DataMgmt::TaxDataMgrHandle::getInstance().getTaxProjectionReport(getTaxReturn()));
}

// Wraps the text from ChartReports in a newly allocated string, so the grouping of digits is
// decided there alone.
Primitives::StringPtr TaxProjectionsChartGlyph::formatDollars(long value) {
    return Primitives::StringPtr(new std::string(ReportMgmt::ChartReports::formatDollars(value)));
}

} // namespace GlyphMgmt
