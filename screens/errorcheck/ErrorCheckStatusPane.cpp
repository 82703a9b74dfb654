#include "screens/errorcheck/ErrorCheckStatusPane.h"

#include "glyphs/tree/TopLevelGlyph.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace UIMgmt {

namespace {

constexpr int MeasureMargin = 20;
constexpr int FallbackExtent = 100;

} // namespace

ErrorCheckStatusPane::ErrorCheckStatusPane() {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
}

void ErrorCheckStatusPane::paint(GraphicsMgmt::Graphics& graphics) {
    if (!m_page.isNull())
        m_page->paint(graphics);
}

void ErrorCheckStatusPane::measure() {
    auto* page = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(m_page.get());
    if (page == nullptr || getBounds().isEmpty())
        return;
    GraphicsMgmt::Graphics graphics = getGraphics();
    GraphicsMgmt::Size size = page->measure(graphics, getWidth() - MeasureMargin);
    if (size.width < 0)
        size.width = FallbackExtent;
    if (size.height < 0)
        size.height = FallbackExtent;
    setScrollSize(size);
}

void ErrorCheckStatusPane::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    Viewport::onBoundsChanged(bounds);
    measure();
}

void ErrorCheckStatusPane::setPageGlyph(GlyphMgmt::Glyph* page, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots,
                                        const DataMgmt::TaxReturnHandle& taxReturn) {
    m_page = GlyphMgmt::GlyphPtr(page);
    m_hotSpots = hotSpots;
    m_return = taxReturn;
    measure();
    repaint(nullptr);
}

} // namespace UIMgmt
