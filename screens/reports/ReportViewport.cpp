/*
 * Shows one report page, lets the user edit its fields and reacts to clicks on its links. Each
 * show method builds a page with a glyph compiler and gives both to setReportGlyph, which takes
 * over the page, its tab stops and its hot spots. A single field editor serves the whole page: the
 * tab stops hold the current field, and moveFocus opens the editor on it. Keys and clicks
 * therefore move the tab stops first and call moveFocus afterwards. Data tier messages cause a
 * repaint or a new measurement of the page.
 */
#include "screens/reports/ReportViewport.h"

#include <memory>

#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/layout/AppearanceGlyphVisitors.h"
#include "glyphs/reports/ImportReportCompilers.h"
#include "glyphs/reports/LLYReportCompiler.h"
#include "glyphs/reports/ParagraphReportCompiler.h"
#include "glyphs/reports/YourEntriesReportCompiler.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "mainwindow/MavletPresentationModel.h"
#include "screens/GlyphPaneMeasure.h"
#include "screens/reports/ReportNavViewport.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace UIMgmt {

namespace {

// The constructor attaches to these and the destructor detaches from the same list. Each id also
// has its case in update, so an addition belongs in both places.
constexpr short DataTierMessages[] = {1169, 1183, 1268};

using MvcMgmt::messageOf;

// An empty store gives a default handle instead of a lookup for a return it does not have. The
// work is done on a copy of the handle, as the caller's is const.
DataMgmt::TaxReturnHandle federalOf(const DataMgmt::TaxDataStoreHandle& store) {
    DataMgmt::TaxDataStoreHandle copy = store;
    return copy.isEmpty() ? DataMgmt::TaxReturnHandle() : copy.getTaxReturn(DataMgmt::kFederalReturn);
}

} // namespace

// A mode other than 0 reaches the field editor as true in buildContent. The parent may be null,
// and the code that uses it checks for that.
ReportViewport::ReportViewport(ControlMgmt::Viewport* parentViewport, int mode)
    : m_parentViewport(parentViewport), m_mode(mode) {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary()));
    for (short id : DataTierMessages)
        DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(id));
}

ReportViewport::~ReportViewport() {
    for (short id : DataTierMessages)
        DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(id));
}

// The editor is created once, so a second call keeps the existing one. The viewport is its own
// mouse, key and focus listener, which is how events get to the handlers below.
void ReportViewport::buildContent() {
    createControllers();
    if (m_fieldEditor == nullptr) {
        m_fieldEditor = new ControlMgmt::FieldEdit(EditorId, PropertiesId, this, m_mode != 0);
        m_fieldEditor->setDrawFrame(false);
        // The page's words run on right after each field: the editor keeps
        // to the box painted for the field.
        m_fieldEditor->setFitToGlyph(true);
        // The container receives the editor through the component pointer, while m_fieldEditor
        // remains a plain pointer for direct use.
        addWithKey(MvcMgmt::MvcComponentPtr(m_fieldEditor), EditorId);
    }
    setMouseListener(this);
    setKeyListener(this);
    setFocusListener(this);
}

// Commands from the editor and its properties control return to the editor. Other ids are left to
// the caller.
bool ReportViewport::onCommand(unsigned id, int code, void* extra) {
    if ((id == EditorId || id == PropertiesId) && m_fieldEditor != nullptr)
        return m_fieldEditor->onCommand(id, code, extra);
    return false;
}

// Focus goes on to the editor so that typing lands in the field and not on the page.
void ReportViewport::requestFocus() {
    Viewport::requestFocus();
    if (m_fieldEditor != nullptr)
        m_fieldEditor->requestFocus();
}

// A hidden editor gets no focus. setReportGlyph hides it when the page has no current field.
void ReportViewport::focusGained(MvcMgmt::MvcFocusEvent&) {
    if (m_fieldEditor != nullptr && m_fieldEditor->isVisible())
        m_fieldEditor->requestFocus();
}

DataMgmt::FormFieldHandle* ReportViewport::getEditedField() const {
    return m_fieldEditor != nullptr ? m_fieldEditor->getFormFieldHandle() : nullptr;
}

// Expects the caller to have moved the tab stops already, and opens the editor on their current
// glyph. beginEdit may settle on a different glyph, and the tab stops then follow it so that the
// next Tab starts from the field really being edited. If it returns null, the current stop is
// kept.
void ReportViewport::moveFocus(int direction) {
    if (m_fieldEditor == nullptr || m_tabStops.isNull())
        return;
    GlyphMgmt::Glyph* current = m_tabStops->getCurrent();
    if (current != nullptr) {
        GlyphMgmt::Glyph* on = m_fieldEditor->beginEdit(current, direction, false);
        if (on != nullptr && on != current)
            m_tabStops->setCurrent(on);
    }
    m_fieldEditor->requestFocus();
    // Fields edited in a box get the selection colour, the others stay white.
    m_fieldEditor->setBackgroundColor(GraphicsMgmt::Color(
        m_fieldEditor->isEditBoxKind() ? GraphicsMgmt::ColorId_FieldSelection : GraphicsMgmt::ColorId_White));
    m_fieldEditor->refreshEditor();
    notify(messageOf(FieldFocusMoved));
}

// The glyph returned by commitEdit decides whether the editor stays open with the focus or closes.
// The result comes separately from isValueAccepted. Without an editor there is nothing to refuse,
// so the answer is true.
bool ReportViewport::commitFieldEdit() {
    if (m_fieldEditor == nullptr)
        return true;
    if (m_fieldEditor->commitEdit(ControlMgmt::FieldEdit::ByProgram) != nullptr) {
        m_fieldEditor->activateEditor();
        m_fieldEditor->requestFocus();
    } else {
        m_fieldEditor->closeEditor();
    }
    return m_fieldEditor->isValueAccepted();
}

// getNext and getPrevious move the position and return null at the end of the list, where getFirst
// or getLast wraps round. With three stops, Tab on the third goes to the first and Shift+Tab on
// the first goes to the third. The count is checked first, as an empty list has nowhere to wrap
// to.
void ReportViewport::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    if (m_reportGlyph.isNull() || m_tabStops.isNull() || m_tabStops->getCount() == 0)
        return;
    const int key = event.getKeyCode();
    if (key == MvcMgmt::KeyEnter || key == MvcMgmt::KeyTab) {
        if (m_tabStops->getNext() == nullptr)
            m_tabStops->getFirst();
        moveFocus(ControlMgmt::FieldEdit::Forward);
    } else if (key == MvcMgmt::KeyShiftTab) {
        if (m_tabStops->getPrevious() == nullptr)
            m_tabStops->getLast();
        moveFocus(ControlMgmt::FieldEdit::Backward);
    }
}

void ReportViewport::paint(GraphicsMgmt::Graphics& graphics) {
    if (!m_reportGlyph.isNull())
        m_reportGlyph->paint(graphics);
}

ControlMgmt::PageRectList* ReportViewport::paginate(GraphicsMgmt::Graphics&, GraphicsMgmt::Size) {
    // The print manager pages the report glyph itself.
    m_noPages.clear();
    // The caller gets a valid but empty list. It is a member, so the pointer stays good after the
    // return.
    return &m_noPages;
}

// Measures the page for the new width and scrolls back to the top left. setReportGlyph and update
// also call it with unchanged bounds to force a new measurement. A page that is not a
// TopLevelGlyph gets only the base handling.
void ReportViewport::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    Viewport::onBoundsChanged(bounds);
    auto* page = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(m_reportGlyph.get());
    if (page == nullptr)
        return;
    GraphicsMgmt::Graphics graphics = getGraphics();
    GraphicsMgmt::Size size = page->measure(graphics, getWidth() - MeasureMargin);
    // A negative extent from measure cannot be used as a scroll size, so the fallback replaces it,
    // for width and height separately.
    if (size.width < 0)
        size.width = FallbackExtent;
    if (size.height < 0)
        size.height = FallbackExtent;
    setScrollSize(size);
    setVerticalScrollPosition(0, true);
    setHorizontalScrollPosition(0, true);
    // The measurement may have moved the field, so the editor is activated again after it.
    if (m_fieldEditor != nullptr)
        m_fieldEditor->activateEditor();
    repaint(nullptr);
    if (m_parentViewport != nullptr)
        m_parentViewport->repaint(nullptr);
}

// Takes ownership of the glyph. A null glyph changes nothing, so the previous page stays. The
// compiler is needed only during the call, and its tab stops and hot spots are kept in members.
// The editor closes before the old page is replaced, because it may still be working on one of
// that page's fields.
void ReportViewport::setReportGlyph(GlyphMgmt::Glyph* glyph, GlyphMgmt::GlyphCompiler& compiler) {
    if (glyph == nullptr)
        return;
    GlyphMgmt::SetHyperlinkAppearanceGlyphVisitor links;
    glyph->accept(links);
    if (m_fieldEditor != nullptr)
        m_fieldEditor->closeEditor();
    if (auto* reportCompiler = dynamic_cast<GlyphMgmt::ReportGlyphCompiler*>(&compiler))
        m_formSync = reportCompiler->getFormSyncInfo();
    m_tabStops = compiler.getTabStops();
    if (!m_tabStops.isNull())
        m_tabStops->getFirst();
    m_hotSpots = compiler.getHotSpots();
    // This plain pointer refers to a glyph of the old page and must not be used once that page is
    // gone.
    m_clickedGlyph = nullptr;
    m_reportGlyph = GlyphMgmt::GlyphPtr(glyph);
    // The page is measured before moveFocus opens the editor. With empty bounds this waits until
    // onBoundsChanged comes with a real size.
    if (!getBounds().isEmpty())
        onBoundsChanged(getBounds());
    if (!m_tabStops.isNull() && m_tabStops->getCurrent() != nullptr)
        moveFocus(ControlMgmt::FieldEdit::ByProgram);
    else if (m_fieldEditor != nullptr)
        m_fieldEditor->setVisible(false);
    notify(messageOf(PageInstalled));
    // Sent for each installed page, not just for clicks. An observer that acts on clicks alone has
    // to stop listening while it installs a page, as ReportNavViewport::selectTab does.
    notify(messageOf(FormSyncClicked));
}

// A null list keeps the current page but still repaints and shows the viewport.
void ReportViewport::showDisplayList(const DataMgmt::DisplayListPtr& list,
                                     const DataMgmt::TaxReturnHandle& taxReturn) {
    if (!list.isNull()) {
        if (m_fieldEditor != nullptr)
            m_fieldEditor->closeEditor();
        // The compiler gets only a plain pointer, so the member keeps the list alive after this
        // call.
        m_displayList = list;
        GlyphMgmt::ReportGlyphCompiler compiler(m_displayList.get(), taxReturn, 1);
        setReportGlyph(compiler.createReportPage(), compiler);
    }
    repaint(nullptr);
    if (!isVisible())
        setVisible(true);
}

// An unlisted id leaves page null, and setReportGlyph then keeps what is on screen. The federal
// handle is declared before the compiler that points to it, so it is destroyed after it.
void ReportViewport::showEntriesReport(int reportId, const ReportMgmt::YourEntriesReportPtr& report,
                                       const DataMgmt::TaxDataStoreHandle& store) {
    const DataMgmt::TaxReturnHandle federal = federalOf(store);
    GlyphReportMgmt::YourEntriesReportCompiler compiler(&federal);
    ReportMgmt::YourEntriesReportPtr shown = report;
    GlyphMgmt::Glyph* page = nullptr;
    switch (reportId) {
    case 5:
        page = compiler.buildEntriesReport(shown, store);
        break;
    case 9:
    case 10:
        page = compiler.buildOptionEntriesReport(shown, store);
        break;
    case 11:
        page = compiler.buildOtherTaxpayerFormsReport(shown, store);
        break;
    default:
        break;
    }
    setReportGlyph(page, compiler);
}

// Each case has its own compiler type and therefore its own block. Other ids leave the page
// unchanged.
void ReportViewport::showEntryListReport(int reportId, DataMgmt::EntryListIter entries,
                                         const DataMgmt::TaxDataStoreHandle& store) {
    const DataMgmt::TaxReturnHandle federal = federalOf(store);
    switch (reportId) {
    case 2:
    case 12: {
        // Both kinds share this compiler, which is told the id so that it can distinguish them.
        GlyphReportMgmt::LLYReportCompiler compiler(&federal, reportId);
        // The page is built before the body of setReportGlyph runs, so the compiler passed by
        // reference already holds its tab stops and hot spots.
        setReportGlyph(compiler.buildLastYearReport(entries, store), compiler);
        break;
    }
    case 3: {
        GlyphReportMgmt::CharitableImportsReportCompiler compiler(&federal);
        setReportGlyph(compiler.buildCharitableImportsReport(entries, store), compiler);
        break;
    }
    case 4: {
        GlyphReportMgmt::ImportReportCompiler compiler(&federal);
        setReportGlyph(compiler.buildImportReport(entries, store), compiler);
        break;
    }
    default:
        break;
    }
}

void ReportViewport::showParagraphReport(int, const ReportMgmt::ParagraphDescIter& paragraphs) {
    // Paragraph reports come without a store, so the compiler is given an empty return.
    const DataMgmt::TaxReturnHandle none;
    GlyphReportMgmt::ParagraphReportCompiler compiler(&none);
    setReportGlyph(compiler.buildParagraphReport(paragraphs), compiler);
}

void ReportViewport::showTaxSummary(const ReportMgmt::TaxSummaryReportIter& reports,
                                    const DataMgmt::TaxDataStoreHandle& store) {
    const DataMgmt::TaxReturnHandle federal = federalOf(store);
    GlyphReportMgmt::ParagraphReportCompiler compiler(&federal);
    setReportGlyph(compiler.buildTaxSummaryReport(reports), compiler);
}

void ReportViewport::showTextReport(int reportId, const std::string& markup,
                                    const DataMgmt::TaxDataStoreHandle& store) {
    if (reportId != 8 && reportId != 13)
        return;
    GlyphMgmt::ReportGlyphCompiler compiler(federalOf(store));
    // parseMarkup works after the page has been created. Until then the unique_ptr owns the page
    // and frees it if parsing throws, and release hands it to setReportGlyph.
    std::unique_ptr<GlyphMgmt::ReportGlyph> page(compiler.createReportPage());
    compiler.parseMarkup(markup);
    setReportGlyph(page.release(), compiler);
}

void ReportViewport::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    if (message.isNull())
        return;
    switch (message->getId()) {
    case 1169:
        // An edit command with a status other than 0 causes no repaint. A message of this id that
        // is not an EditCmd does.
        if (auto* edit = dynamic_cast<CmdMgmt::EditCmd*>(message.get());
            edit == nullptr || edit->getEditStatus() == 0)
            repaint(nullptr);
        break;
    case 1183:
        repaint(nullptr);
        break;
    case 1268:
        // Measuring needs a real size, so a hidden or empty viewport is skipped. This also scrolls
        // the page back to the top.
        if (isVisible() && !getBounds().isEmpty())
            onBoundsChanged(getBounds());
        break;
    default:
        break;
    }
}

// Tries the clicked glyph as a field, then as a hyperlink, then as a link to a form. The order
// decides when a glyph is more than one of these.
void ReportViewport::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (!event.isLeftButtonDown() || m_reportGlyph.isNull() || m_hotSpots.isNull())
        return;
    // The earlier mark is removed before the new hit is known, so a click on empty space clears it
    // too.
    if (m_clickedGlyph != nullptr) {
        m_hotSpots->markClicked(m_clickedGlyph, 0, false);
        repaint(nullptr);
    }
    m_clickedGlyph = m_reportGlyph->getGlyphAt(event.getPoint());
    if (m_clickedGlyph == nullptr)
        return;
    if (!m_tabStops.isNull() && m_tabStops->setCurrent(m_clickedGlyph) != nullptr) {
        // A field is not marked as clicked, so the next click has no mark to remove.
        m_clickedGlyph = nullptr;
        moveFocus(ControlMgmt::FieldEdit::ByClick);
        return;
    }
    const GlyphMgmt::HyperLinkInfoPtr link = m_hotSpots->getHyperLinkInfo(m_clickedGlyph);
    if (link.isNull()) {
        const GlyphMgmt::FormSyncInfoPtr sync = m_hotSpots->getFormSyncInfo(m_clickedGlyph);
        if (sync.isNull())
            return;
        // Stored before the notification, because followFormSync asks the pane for it while
        // handling the message.
        m_formSync = sync;
        m_hotSpots->markClicked(m_clickedGlyph, 0, true);
        repaint(nullptr);
        notify(messageOf(FormSyncClicked));
        return;
    }
    const std::string address = link->getLink();
    // A link whose text contains neither of these parts opens nothing.
    if (address.find("http://") == std::string::npos && address.find("www.") == std::string::npos)
        return;
    // The parent's model is asked first, since in the report window the pane shares the
    // ReportPresentModel and the cast further down would give null. That cast serves a pane whose
    // own model is the main one.
    MavletPresentationModel* mainModel = nullptr;
    if (m_parentViewport != nullptr)
        if (auto* owner = dynamic_cast<ReportPresentModel*>(m_parentViewport->getPresentationModel()))
            mainModel = owner->getMainModel();
    if (mainModel == nullptr)
        mainModel = dynamic_cast<MavletPresentationModel*>(getPresentationModel());
    if (mainModel != nullptr)
        mainModel->showURL(address);
}

// Over a spot without a glyph the cursor is left as it was.
void ReportViewport::mouseMoved(MvcMgmt::MvcMouseEvent& event) {
    if (m_reportGlyph.isNull() || m_hotSpots.isNull())
        return;
    if (GlyphMgmt::Glyph* hit = m_reportGlyph->getGlyphAt(event.getPoint()))
        setCursor(m_hotSpots->getHotSpotId(hit));
}

} // namespace UIMgmt
