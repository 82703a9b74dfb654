/*
 * Draws review reports as a legend with a pie beside it. A glyph's paint fetches its report and
 * passes it, with a colour list, through paintReviewChart, which tests visibility, to
 * paintPieChart. That function measures the text first, because the column widths fix the legend's
 * right edge and the pie gets what remains. It then walks the fields twice, once for the legend
 * rows and once for the slices, and the first walk supplies the total that the second divides by.
 */
#include "glyphs/charts/PieChartGlyphs.h"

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

namespace GlyphMgmt {

using namespace GraphicsMgmt;

namespace {

// Entry i fills both the swatch and the slice of row i, so reordering recolours the chart. Eight
// colours serve eight categories; the total row after them shows none.
const std::vector<int> BusinessExpenseColors = {ColorId_Blue,        ColorId_Yellow, ColorId_LtBlue,
                                                ColorId_Banner_Blue, ColorId_Gray,   ColorId_Orange,
                                                ColorId_Red,         ColorId_Green};
const std::vector<int> WhereItWentColors = {ColorId_Blue, ColorId_Yellow, ColorId_LtBlue, ColorId_Red,
                                            ColorId_Green};

// Legend geometry, in pixels from the chart's left edge and the legend's top.
constexpr int LegendLeft = 85;
constexpr int LegendTitleX = 104;
constexpr int LegendPadding = 8;
constexpr int LegendCaptionX = 19;
constexpr int SwatchInset = 5;
constexpr int SwatchSide = 10;
// Equal to MinimumRowHeight + LegendPadding (10 + 8), so with a tiny font of up to 10 pixels the
// box grows by exactly what a row advances.
constexpr int RowPitch = 18;
constexpr int MinimumRowHeight = 10;
constexpr int DetailGap = 8;
constexpr int RightPadding = 4;
constexpr int SeparatorInset = 4;
// The pie leaves this share of the room it has free.
constexpr double PieMargin = 0.15;
constexpr double FullTurn = 6.283185307;

// Leaves the measured font selected in the graphics object, and paintPieChart depends on that.
int fontHeight(Graphics& graphics, int fontId) {
    const Font font(fontId);
    graphics.setFont(font);
    FontMetrics metrics;
    font.getMetrics(graphics, metrics);
    return metrics.height;
}

int widthOf(Graphics& graphics, const Primitives::StringPtr& text) {
    return graphics.getTextExtent(*text).width;
}

// Widths of the three legend columns in pixels. The defaults act as minimums, so an empty report
// still gives 0, 1 and 2.
struct LegendColumns {
    int title = 0;
    int value = 1;
    int detail = 2;
};

LegendColumns measureColumns(Graphics& graphics, ReportMgmt::TaxReviewFieldIter fields) {
    LegendColumns columns;
    for (fields.reset(); !fields.atEOL(); fields.next()) {
        const ReportMgmt::TaxReviewFieldPtr& field = fields.getTaxReviewField();
        columns.title = std::max(columns.title, widthOf(graphics, field->getTitle()));
        columns.value = std::max(columns.value, widthOf(graphics, field->getValueAsString()));
        columns.detail = std::max(columns.detail, widthOf(graphics, field->getDetailText()));
    }
    return columns;
}

void drawRightAligned(Graphics& graphics, int right, int y, const std::string& text) {
    graphics.drawString(right - graphics.getTextExtent(text).width, y, text);
}

// The fill colour of row i; a row past the sequence keeps the colour set last.
void setRowColor(Graphics& graphics, const std::vector<int>& colorIds, std::size_t row) {
    if (row < colorIds.size())
        graphics.setFillColor(Color(colorIds[row]));
}

// Screen y grows downwards, so a growing angle moves clockwise. Adding 0.5 before floor rounds to
// the nearest pixel: with radius 93 and centre (393, 110), angle 0 gives (486, 110) and a quarter
// turn gives (393, 203).
Point pointAt(double angle, int radius, const Point& centre) {
    return Point(static_cast<int>(std::floor(std::cos(angle) * radius + centre.x + 0.5)),
                 static_cast<int>(std::floor(std::sin(angle) * radius + centre.y + 0.5)));
}

void paintReviewChart(ChartGlyph& chart, Graphics& graphics, const ReportMgmt::TaxReviewReportPtr& report,
                      const std::vector<int>& colorIds) {
    // The report was fetched when the caller evaluated its arguments, so this test saves the
    // drawing but not the fetch.
    const Rect bounds = chart.getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    paintPieChart(graphics, bounds, *report, colorIds);
}

} // namespace

void paintPieChart(Graphics& graphics, const Rect& bounds, const ReportMgmt::TaxReviewReport& report,
                   const std::vector<int>& colorIds) {
    // One iterator serves several passes, hence the reset at the start of each loop.
    ReportMgmt::TaxReviewFieldIter fields = report.getFields();
    const int rowCount = static_cast<int>(fields.size());
    const int height = bounds.getHeight();

    graphics.setPenColor(Color(ColorId_InterviewBackground));
    graphics.setFillColor(Color(ColorId_InterviewBackground));
    graphics.drawRect(bounds);

    const int boldHeight = fontHeight(graphics, FontId_BoldFont);
    graphics.setTextColor(Color(ColorId_Black));
    graphics.setPenColor(Color(ColorId_Black));
    // Must come after the bold measurement: it leaves the tiny font selected, and measureColumns
    // has to measure in the font the rows are drawn with.
    const int tinyHeight = fontHeight(graphics, FontId_TinyFont);

    const LegendColumns columns = measureColumns(graphics, fields);
    const int rowHeight = std::max(tinyHeight, MinimumRowHeight);
    // With a bold height of 14, a tiny height of 10 and six rows this is 14 + 8 + 6 * 18 = 130, so
    // in a chart 220 high the legend starts 45 below the top.
    const int legendHeight = boldHeight + LegendPadding + rowCount * (rowHeight + LegendPadding);
    const int legendLeft = bounds.left + LegendLeft;
    const int titleX = bounds.left + LegendTitleX;
    const int valueX = titleX + columns.title;
    const int detailX = valueX + columns.value + DetailGap;
    // For a chart at x = 0 with columns 80, 40 and 20 wide: values start at 184, details at 184 +
    // 40 + 8 = 232, and the legend ends at 232 + 20 + 4 = 256.
    const int legendRight = detailX + columns.detail + RightPadding;
    const int legendTop = bounds.top + (height - legendHeight) / 2;

    graphics.drawRect(legendLeft, legendTop, legendRight, legendTop + legendHeight);
    graphics.setFont(Font(FontId_BoldFont));
    graphics.drawString(legendLeft + LegendCaptionX, legendTop, "Legend");
    Rect swatch(legendLeft + SwatchInset, legendTop + LegendPadding, legendLeft + SwatchInset + SwatchSide,
                legendTop + LegendPadding + SwatchSide);
    graphics.setFont(Font(FontId_TinyFont));

    long total = 0;
    std::size_t row = 0;
    for (fields.reset(); !fields.atEOL(); fields.next(), ++row) {
        const ReportMgmt::TaxReviewFieldPtr& field = fields.getTaxReviewField();
        // The swatch starts one pitch above the first row, beside the caption, so it is moved
        // before drawing; row 0 lands at legendTop + 8 + 18.
        swatch.offsetBy(0, RowPitch);
        setRowColor(graphics, colorIds, row);
        if (row + 1 < fields.size()) {
            graphics.drawRect(swatch);
        } else {
            // The total is the last field's own value, not a sum of the rows. If the other values
            // add up to less, the slices stop short of a full turn.
            total = field->getValue();
            graphics.drawLine(swatch.right + SeparatorInset, swatch.top - SeparatorInset,
                              legendRight - SeparatorInset, swatch.top - SeparatorInset);
        }
        graphics.drawString(titleX, swatch.top, *field->getTitle());
        drawRightAligned(graphics, valueX + columns.value, swatch.top, *field->getValueAsString());
        drawRightAligned(graphics, detailX + columns.detail, swatch.top, *field->getDetailText());
    }

    const int availableWidth = bounds.right - legendRight;
    const int room = std::min(availableWidth, height);
    // Continuing with a legend ending at 256 in a 530 by 220 chart: 274 is free across, room is
    // 220, the diameter 187 and the radius 93. The box is built from 2 * radius = 186, so the
    // centre falls on a whole pixel.
    const int diameter = static_cast<int>(room - room * PieMargin);
    const int radius = static_cast<int>(diameter * 0.5);
    const int pieLeft = legendRight + (availableWidth - 2 * radius) / 2;
    const int pieTop = bounds.top + (height - 2 * radius) / 2;
    const Rect box(pieLeft, pieTop, pieLeft + 2 * radius, pieTop + 2 * radius);
    const Point centre(pieLeft + radius, pieTop + radius);

    Point start = pointAt(0.0, radius, centre);
    // The legend is already drawn here; returning now also keeps the division below from meeting a
    // zero total.
    if (total <= 0)
        return;
    double angle = 0.0;
    row = 0;
    for (fields.reset(); !fields.atEOL(); fields.next(), ++row) {
        // Set before the skip below, so that a field past the end of the list inherits the same
        // colour as its swatch even when the field before it has no slice.
        setRowColor(graphics, colorIds, row);
        const long value = fields.getTaxReviewField()->getValue();
        if (row + 1 >= fields.size() || value <= 0)
            continue;
        // The angle is summed unrounded and only the end point is rounded, so pixel errors don't
        // build up from slice to slice. A value of 25 in a total of 100 adds a quarter turn, about
        // 1.571.
        angle += static_cast<double>(value) / static_cast<double>(total) * FullTurn;
        const Point end = pointAt(angle, radius, centre);
        // A slice too thin to reach the next pixel would otherwise come out
        // as the whole disc.
        if (end.x == start.x && end.y == start.y)
            start = Point(start.x + 1, start.y + 1);
        graphics.drawPie(box, end, start);
        start = end;
    }
}

BusinessExpensesChartGlyph::~BusinessExpensesChartGlyph() = default;

void BusinessExpensesChartGlyph::paint(Graphics& graphics) {
    // Tested before the data tier is asked, so a suppressed chart costs no report.
    if (isPaintSuppressed())
        return;
    paintReviewChart(*this, graphics,
                     DataMgmt::TaxDataMgrHandle::getInstance().getTaxBusinessExpenseReport(getTaxReturn()),
                     BusinessExpenseColors);
}

WhereItWentChartGlyph::~WhereItWentChartGlyph() = default;

void WhereItWentChartGlyph::paint(Graphics& graphics) {
    if (isPaintSuppressed())
        return;
    paintReviewChart(*this, graphics,
                     DataMgmt::TaxDataMgrHandle::getInstance().getTaxReviewReport(getTaxReturn()),
                     WhereItWentColors);
}

} // namespace GlyphMgmt
