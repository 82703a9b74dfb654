#include "screens/errorcheck/ErrorCheckViewport.h"

#include <memory>

#include "core/mvc/MvcNotifyDictionary.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/layout/AppearanceGlyphVisitors.h"
#include "glyphs/reports/AuditReportCompiler.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "mainwindow/MavletPresentationModel.h"
#include "screens/GlyphPaneDescription.h"
#include "screens/GlyphPaneMeasure.h"
#include "screens/errorcheck/ErrorCheckPresentModel.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

namespace {

// The main presentation model that follows a link: the pane's own model in
// the main window, the Error Check model's main model in its window.
MavletPresentationModel* mainModelOf(MvcMgmt::MvcPresentationModel* model) {
    if (auto* main = dynamic_cast<MavletPresentationModel*>(model))
        return main;
    if (auto* errorCheck = dynamic_cast<ErrorCheckPresentModel*>(model))
        return errorCheck->getMainModel();
    return nullptr;
}

} // namespace

ErrorCheckViewport::ErrorCheckViewport(ControlMgmt::Viewport*, bool showEmptySections)
    : m_showEmptySections(showEmptySections) {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary()));
    GlyphPaneDescription::add(this, {[this] { return m_page; }, [this] { return m_hotSpots; }});
}

ErrorCheckViewport::~ErrorCheckViewport() {
    GlyphPaneDescription::remove(this);
}

void ErrorCheckViewport::paint(GraphicsMgmt::Graphics& graphics) {
    if (!m_page.isNull())
        m_page->paint(graphics);
}

void ErrorCheckViewport::buildContent() {
    createControllers();
    setMouseListener(this);
}

ControlMgmt::PageRectList* ErrorCheckViewport::paginate(GraphicsMgmt::Graphics&, GraphicsMgmt::Size) {
    m_noPages.clear();
    return &m_noPages;
}

void ErrorCheckViewport::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    Viewport::onBoundsChanged(bounds);
    auto* page = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(m_page.get());
    if (page == nullptr)
        return;
    GraphicsMgmt::Graphics graphics = getGraphics();
    GraphicsMgmt::Size size = page->measure(graphics, getWidth() - MeasureMargin);
    if (size.width < 0)
        size.width = FallbackExtent;
    if (size.height < 0)
        size.height = FallbackExtent;
    setScrollSize(size);
    setVerticalScrollPosition(0, true);
    setHorizontalScrollPosition(0, true);
}

void ErrorCheckViewport::install(GlyphMgmt::Glyph* page, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots,
                                 const DataMgmt::TaxReturnHandle& taxReturn) {
    m_currentReturn = taxReturn;
    GlyphMgmt::SetHyperlinkAppearanceGlyphVisitor links;
    page->accept(links);
    m_hotSpots = hotSpots;
    // The glyphs of the old page go with it.
    m_lastClicked = nullptr;
    m_page = GlyphMgmt::GlyphPtr(page);
    m_hovered = nullptr;
}

void ErrorCheckViewport::postSelected() {
    postNotify(MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(MessageSelected)));
}

void ErrorCheckViewport::showAuditList(const AuditMgmt::AuditMessageIter& errors, int errorCount,
                                       const AuditMgmt::AuditMessageIter& warnings, int warningCount,
                                       const AuditMgmt::AuditMessageIter& tips, int tipCount,
                                       const DataMgmt::TaxReturnHandle& taxReturn, bool eFile) {
    GlyphReportMgmt::AuditReportCompiler compiler(&taxReturn);
    GlyphMgmt::Glyph* page = compiler.buildAuditReport(errors, errorCount, warnings, warningCount, tips,
                                                       tipCount, eFile, m_showEmptySections);
    install(page, compiler.getHotSpots(), taxReturn);
    m_selectedMessage = compiler.getFormAuditSyncInfo();
    m_errorCount = compiler.getErrorCount();
    m_warningCount = compiler.getWarningCount();
    onBoundsChanged(getBounds());
    repaint(nullptr);
}

void ErrorCheckViewport::showAuditSummary(const AuditMgmt::AuditMessageIter& errors,
                                          const AuditMgmt::AuditMessageIter& warnings,
                                          const AuditMgmt::AuditMessageIter& tips,
                                          const DataMgmt::TaxReturnHandle& taxReturn, bool eFile) {
    GlyphReportMgmt::AuditReportCompiler compiler(&taxReturn);
    GlyphMgmt::Glyph* page =
        compiler.buildAuditReport(errors, 0, warnings, 0, tips, 0, eFile, m_showEmptySections);
    install(page, compiler.getHotSpots(), taxReturn);
    m_selectedMessage = compiler.getFormAuditSyncInfo();
    m_errorCount = 0;
    m_warningCount = 0;
    postSelected();
}

void ErrorCheckViewport::showAuditMessage(const AuditMgmt::AuditMessagePtr& message,
                                          const DataMgmt::TaxReturnHandle& taxReturn, int index,
                                          bool isError) {
    GlyphReportMgmt::AuditReportCompiler compiler(&taxReturn);
    GlyphMgmt::Glyph* page = compiler.buildAuditMessageSync(message, index, isError);
    install(page, compiler.getHotSpots(), taxReturn);
    m_selectedMessage = compiler.getFormAuditSyncInfo();
    postSelected();
}

void ErrorCheckViewport::showAuditMessagePage(const GlyphMgmt::FormAuditSyncInfoPtr& message,
                                              const DataMgmt::TaxReturnHandle& taxReturn, bool eFile) {
    GlyphReportMgmt::AuditReportCompiler compiler(&taxReturn);
    GlyphMgmt::Glyph* page = compiler.buildAuditMessagePage(message, eFile);
    install(page, compiler.getHotSpots(), taxReturn);
    onBoundsChanged(getBounds());
    repaint(nullptr);
}

void ErrorCheckViewport::showCounts(int errors, int warnings, const DataMgmt::TaxReturnHandle& taxReturn) {
    GlyphReportMgmt::AuditReportCompiler compiler(&taxReturn);
    GlyphMgmt::Glyph* page = compiler.buildAuditSummary(errors, warnings);
    install(page, compiler.getHotSpots(), taxReturn);
    onBoundsChanged(getBounds());
    repaint(nullptr);
}

void ErrorCheckViewport::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (!event.isLeftButtonDown() || m_page.isNull())
        return;
    // A changed entry in a form pane is stored first; the click does nothing else.
    ControlMgmt::FieldEdit* editor = ControlMgmt::FieldEdit::getCurrent();
    if (editor != nullptr && editor->isModified()) {
        editor->commitEdit(0);
        return;
    }
    if (m_lastClicked != nullptr && !m_hotSpots.isNull()) {
        m_hotSpots->markClicked(m_lastClicked, 0, false);
        repaint(nullptr);
    }
    GlyphMgmt::Glyph* hit = m_page->getGlyphAt(event.getPoint());
    m_lastClicked = hit;
    if (hit == nullptr || m_hotSpots.isNull())
        return;
    const GlyphMgmt::HyperLinkInfoPtr link = m_hotSpots->getHyperLinkInfo(hit);
    if (!link.isNull()) {
        if (MavletPresentationModel* main = mainModelOf(getPresentationModel()))
            main->followHelpLink(m_currentReturn, link->getLink());
        return;
    }
    const GlyphMgmt::FormAuditSyncInfoPtr sync = m_hotSpots->getFormAuditSyncInfo(hit);
    if (sync.isNull())
        return;
    m_selectedMessage = sync;
    m_hotSpots->markClicked(hit, 0, true);
    repaint(nullptr);
    postSelected();
}

void ErrorCheckViewport::mouseMoved(MvcMgmt::MvcMouseEvent& event) {
    if (m_page.isNull())
        return;
    GlyphMgmt::Glyph* hit = m_page->getGlyphAt(event.getPoint());
    if (m_hovered != nullptr && m_hovered != hit && !m_hotSpots.isNull())
        m_hotSpots->markMouseOver(m_hovered, event.getGraphics(), false);
    if (hit == nullptr) {
        m_hovered = nullptr;
        return;
    }
    if (!m_hotSpots.isNull()) {
        setCursor(m_hotSpots->getHotSpotId(hit));
        m_hotSpots->markMouseOver(hit, event.getGraphics(), true);
    }
    m_hovered = hit;
}

} // namespace UIMgmt
