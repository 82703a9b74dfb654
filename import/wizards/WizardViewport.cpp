#include "import/wizards/WizardViewport.h"

#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/layout/MeasureScreenGlyphVisitor.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "import/wizards/WizardDescription.h"
#include "mainwindow/MavletPresentationModel.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace WizardMgmt {

WizardViewport::WizardViewport()
    : m_tabStops(new GlyphMgmt::GlyphTabStops()), m_hotSpots(new GlyphMgmt::GlyphHotSpots()) {
    setBackground(GraphicsMgmt::Color(27));
    WizardDescription::add(this, [this] { return m_glyph; });
}

WizardViewport::~WizardViewport() {
    WizardDescription::remove(this);
}

void WizardViewport::createControllers() {}

void WizardViewport::buildContent() {
    createControllers();
    setMouseListener(this);
    setMouseInside(true);
}

bool WizardViewport::onCommand(unsigned, int, void*) {
    return false;
}

void WizardViewport::setGlyph(GlyphMgmt::TopLevelGlyph* glyph) {
    m_glyph = GlyphMgmt::GlyphPtr(glyph);
}

void WizardViewport::paint(GraphicsMgmt::Graphics& graphics) {
    if (!m_glyph.isNull())
        m_glyph->paint(graphics);
}

void WizardViewport::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ControlMgmt::Viewport::onBoundsChanged(bounds);
    auto* glyph = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(m_glyph.get());
    if (glyph == nullptr)
        return;
    GraphicsMgmt::Graphics graphics = getGraphics();
    GraphicsMgmt::Size size = glyph->measure(graphics, bounds.getWidth() - 20);
    if (size.width < 0)
        size.width = 100;
    if (size.height < 0)
        size.height = 100;
    setScrollSize(size);
    setVerticalScrollPosition(0, true);
    setHorizontalScrollPosition(0, true);
    // What was laid out anew is drawn anew: a page that shows a new glyph
    // here repaints itself, and it clips this window away.
    repaint(nullptr);
}

void WizardViewport::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (!event.isLeftButtonDown() || m_glyph.isNull())
        return;
    GlyphMgmt::Glyph* hit = m_glyph->getGlyphAt(event.getPoint());
    if (hit == nullptr)
        return;
    if (m_tabStops->setCurrent(hit) == hit) {
        if (auto* box = dynamic_cast<GlyphMgmt::CheckBoxGlyph*>(hit)) {
            box->setChecked(!box->isChecked());
            repaint(nullptr);
        }
        return;
    }
    const GlyphMgmt::HyperLinkInfoPtr link = m_hotSpots->getHyperLinkInfo(hit);
    auto* model = dynamic_cast<UIMgmt::MavletPresentationModel*>(getPresentationModel());
    if (link.isNull() || model == nullptr)
        return;
    const std::string address = link->getLink();
    if (address.find("http://") != std::string::npos || address.find("www.") != std::string::npos)
        model->showURL(address);
}

void WizardViewport::mouseMoved(MvcMgmt::MvcMouseEvent& event) {
    if (m_glyph.isNull())
        return;
    if (GlyphMgmt::Glyph* hit = m_glyph->getGlyphAt(event.getPoint()))
        setCursor(m_hotSpots->getHotSpotId(hit));
}

WizardReportGlyph::~WizardReportGlyph() = default;

GraphicsMgmt::Size WizardReportGlyph::measure(GraphicsMgmt::Graphics& graphics, int width) {
    GlyphMgmt::MeasureScreenGlyphVisitor measurer(&graphics, GraphicsMgmt::Point(5, 0), width);
    accept(measurer);
    return measurer.getSize();
}

} // namespace WizardMgmt
