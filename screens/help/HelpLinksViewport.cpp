/*
 * Shows one help page in a scrolling pane and turns pointer moves and clicks over it into lit
 * links and help requests. showDisplayList and showText compile a page, while setPageGlyph takes a
 * finished one; all three hand it with its hot spots to install, which replaces the stored pair.
 * Painting, hovering and clicking work from that pair, the hot spots mapping the glyph under the
 * pointer to its link. A left click on a link ends in followLink, which picks the receiver by the
 * type of the pane's presentation model.
 */
#include "screens/help/HelpLinksViewport.h"

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/compilers/HelpGlyphCompiler.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/layout/AppearanceGlyphVisitors.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "screens/GlyphPaneDescription.h"
#include "screens/GlyphPaneMeasure.h"
#include "screens/errorcheck/ErrorCheckPresentModel.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "screens/help/HelpCentralNavViewport.h"
#include "screens/help/HelpCentralPresentModel.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

namespace {

constexpr int StateTab = 5503;

void setHover(GlyphMgmt::Glyph* glyph, bool hover) {
    GlyphMgmt::SetHoverModeGlyphVisitor visitor(hover);
    glyph->accept(visitor);
}

} // namespace

HelpLinksViewport::HelpLinksViewport() {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_HelpBackground));
    // The two callbacks read the members when they are called, so a page installed later needs no
    // new registration. They capture this, which is why the destructor has to remove the entry.
    GlyphPaneDescription::add(this, {[this] { return m_helpGlyph; }, [this] { return m_hotSpots; }});
}

HelpLinksViewport::~HelpLinksViewport() {
    GlyphPaneDescription::remove(this);
}

void HelpLinksViewport::paint(GraphicsMgmt::Graphics& graphics) {
    if (!m_helpGlyph.isNull())
        m_helpGlyph->paint(graphics);
}

void HelpLinksViewport::buildContent() {
    createControllers();
    setMouseListener(this);
    setWindowListener(this);
}

// Fits the page to the pane's width less MeasureMargin and makes the result the scroll size. An
// empty pane, or a root glyph that is not a TopLevelGlyph, leaves the scroll size as it was.
void HelpLinksViewport::measure() {
    auto* page = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(m_helpGlyph.get());
    if (page == nullptr)
        return;
    GraphicsMgmt::Graphics graphics = getGraphics();
    GraphicsMgmt::Size size = page->measure(graphics, getWidth() - MeasureMargin);
    // A negative extent is not usable as a scroll size, so each direction falls back on its own.
    if (size.width < 0)
        size.width = FallbackExtent;
    if (size.height < 0)
        size.height = FallbackExtent;
    setScrollSize(size);
}

// The page is laid out for a given width, so a resize has to measure it again. This also measures
// a page that was installed while the pane still had empty bounds.
void HelpLinksViewport::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    Viewport::onBoundsChanged(bounds);
    measure();
}

void HelpLinksViewport::install(GlyphMgmt::Glyph* glyph, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots) {
    // This raw pointer came from the old page's hot spots, so it is dropped before that page is
    // replaced.
    m_hoveredHotSpot = nullptr;
    m_hotSpots = hotSpots;
    m_helpGlyph = GlyphMgmt::GlyphPtr(glyph);
    // Without bounds there is no width to measure against; onBoundsChanged does it later.
    if (!getBounds().isEmpty())
        measure();
}

void HelpLinksViewport::showDisplayList(const DataMgmt::DisplayListPtr& list,
                                        const DataMgmt::TaxReturnHandle& taxReturn, bool suppressTitleLine) {
    setVerticalScrollPosition(0, false);
    m_displayList = list;
    if (list.isNull()) {
        // A null list empties the pane: paint and the mouse handlers all check for a null page.
        install(nullptr, GlyphMgmt::GlyphHotSpotsPtr());
    } else {
        GlyphMgmt::HelpGlyphCompiler compiler(list.get(), taxReturn, suppressTitleLine);
        GlyphMgmt::Glyph* page = compiler.compileHelp();
        // Links start without underline and unlit; mouseMoved lights them later.
        GlyphMgmt::TextUnderlineGlyphVisitor underline(false);
        page->accept(underline);
        setHover(page, false);
        install(page, compiler.getHotSpots());
    }
    repaint(nullptr);
    // A hidden pane comes up with its new content, and also when the list was null.
    if (!isVisible())
        setVisible(true);
}

void HelpLinksViewport::showText(const std::string& text, const DataMgmt::TaxReturnHandle& taxReturn) {
    setVerticalScrollPosition(0, false);
    GlyphMgmt::HelpGlyphCompiler compiler(nullptr, taxReturn, false);
    GlyphMgmt::Glyph* page = compiler.compileHelpText(text, 1);
    install(page, compiler.getHotSpots());
    repaint(nullptr);
    if (!isVisible())
        setVisible(true);
}

// Only swaps the page: unlike the two show methods it does not scroll to the top, repaint or make
// the pane visible. The tax return is not used.
void HelpLinksViewport::setPageGlyph(GlyphMgmt::Glyph* glyph, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots,
                                     const DataMgmt::TaxReturnHandle&) {
    install(glyph, hotSpots);
}

void HelpLinksViewport::scrollToAnchor(int anchorId) {
    if (m_helpGlyph.isNull())
        return;
    // An id that is not on the page finds no glyph and leaves the scroll position alone.
    GlyphMgmt::FindAnchorGlyphVisitor finder(anchorId, nullptr);
    m_helpGlyph->accept(finder);
    if (GlyphMgmt::Glyph* anchor = finder.getFoundGlyph())
        setVerticalScrollPosition(anchor->getBounds().top, true);
}

void HelpLinksViewport::mouseMoved(MvcMgmt::MvcMouseEvent& event) {
    if (m_helpGlyph.isNull())
        return;
    GlyphMgmt::Glyph* hit = m_helpGlyph->getGlyphAt(event.getPoint());
    // Every mark is cleared before one is set, so at most one link is lit. Moving from link A to
    // link B clears A, lights B and repaints; moving on within B clears and relights it, and the
    // comparison with m_hoveredHotSpot below saves the repaint.
    setHover(m_helpGlyph.get(), false);
    if (hit == nullptr) {
        if (m_hoveredHotSpot == nullptr)
            return;
        m_hoveredHotSpot = nullptr;
        repaint(nullptr);
        return;
    }
    GlyphMgmt::Glyph* hotSpot = nullptr;
    // A page may come without hot spots; the cursor then stays as it is and no link is lit.
    if (!m_hotSpots.isNull()) {
        setCursor(m_hotSpots->getHotSpotId(hit));
        hotSpot = m_hotSpots->getHypertextGlyph(hit);
    }
    if (hotSpot != nullptr)
        setHover(hotSpot, true);
    if (hotSpot == m_hoveredHotSpot)
        return;
    m_hoveredHotSpot = hotSpot;
    repaint(nullptr);
}

void HelpLinksViewport::mouseExited(MvcMgmt::MvcMouseEvent&) {
    if (m_helpGlyph.isNull())
        return;
    setHover(m_helpGlyph.get(), false);
    repaint(nullptr);
}

void HelpLinksViewport::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (m_helpGlyph.isNull() || m_hotSpots.isNull() || !event.isLeftButtonDown())
        return;
    GlyphMgmt::Glyph* hit = m_helpGlyph->getGlyphAt(event.getPoint());
    if (hit == nullptr)
        return;
    const GlyphMgmt::HyperLinkInfoPtr info = m_hotSpots->getHyperLinkInfo(hit);
    if (info.isNull())
        return;
    followLink(info->getLink());
}

// The first matching model type decides, and with another kind of owner the click has no effect.
// Forms Central and the error check pass the link on through their main model, if they have one,
// together with their own choice of return.
void HelpLinksViewport::followLink(const std::string& link) {
    MvcMgmt::MvcPresentationModel* owner = getPresentationModel();
    if (auto* main = dynamic_cast<MavletPresentationModel*>(owner)) {
        DataMgmt::TaxDataStoreHandle store = main->getTaxDataStore();
        DataMgmt::TaxReturnHandle federal = store.getTaxReturn(1);
        DataMgmt::TaxReturnHandle target = federal;
        // The federal return is the target unless its properties say that the last active tab was
        // StateTab and also name a return type. With 5503 and a stored type of 7, the link is
        // followed for getTaxReturn(7); with another tab it stays federal. Each property is tested
        // for existence before it is read.
        if (federal.propertyExists("ui_prop_last_active_tab") &&
            federal.getMVInt16Property("ui_prop_last_active_tab") == StateTab &&
            federal.propertyExists("ui_prop_last_state_tab_return_type"))
            target = store.getTaxReturn(federal.getMVInt16Property("ui_prop_last_state_tab_return_type"));
        main->followHelpLink(target, link);
    } else if (auto* formsCentral = dynamic_cast<FormsCentralPresentModel*>(owner)) {
        if (MavletPresentationModel* main = formsCentral->getMainModel())
            main->followHelpLink(formsCentral->getCurrentReturn(), link);
    } else if (auto* errorCheck = dynamic_cast<ErrorCheckPresentModel*>(owner)) {
        if (MavletPresentationModel* main = errorCheck->getMainModel())
            main->followHelpLink(errorCheck->getTaxDataStore().getTaxReturn(DataMgmt::kFederalReturn), link);
    } else if (auto* help = dynamic_cast<HelpCentralPresentModel*>(owner)) {
        // An empty link is passed on as the context "emptyURL", so the viewport never gets an
        // empty string from here.
        if (HelpCentralNavViewport* viewport = help->getNavViewport())
            viewport->showHelpContext(link.empty() ? "emptyURL" : link);
    }
}

} // namespace UIMgmt
