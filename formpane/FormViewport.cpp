#include "formpane/FormViewport.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormPaneServices.h"
#include "formpane/RecentFormsList.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "glyphs/layout/GlyphPaginator.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "toolkit/graphics/ColorPalette.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace UIMgmt {

using ControlMgmt::FieldEdit;
using GlyphMgmt::Glyph;

namespace {

// The data tier's messages the pane follows, and the model's close message.
constexpr short EditMessage = 1169;
constexpr short PropertiesMessage = 1175;
constexpr short ImportMessage = 1183;
constexpr short ReopenEditorMessage = 1230;
constexpr short CloseFormMessage = 1168;
constexpr short DataTierMessages[] = {EditMessage, PropertiesMessage, ReopenEditorMessage, ImportMessage};

constexpr int NoEntryIcon = 48;
// Room right of the widest line of a page, so that its last boxes do not
// touch the scroll bar.
constexpr int PageRightMargin = 8;
const char* const NoHelp = "kDlg_NoHelp";

using MvcMgmt::messageOf;

// Presses on the pane's controls reach the pane's listeners while the pane
// is read-only, and while its editor stands on a protected entry: a second
// click there opens the entry's dialog. The entry is shown in a read-only
// control, or, after one of those dialogs reopened the editor for every
// kind of entry, in an edit box on a carried or calculated entry, which
// takes no typing either.
bool isReadOnlyForm(ControlMgmt::Viewport* viewport) {
    auto* form = dynamic_cast<FormViewport*>(viewport);
    if (form == nullptr)
        return false;
    if (form->isReadOnly())
        return true;
    FieldEdit* editor = form->getFieldEdit();
    if (editor == nullptr)
        return false;
    if (editor->getKind() >= FieldEdit::ReadOnlyTextKind && editor->getKind() <= FieldEdit::ReadOnlyMarkKind)
        return true;
    const DataMgmt::FormFieldHandle* field = editor->getFormFieldHandle();
    return field != nullptr && (field->isDirectCarry() || field->isCalculated());
}

bool isFormPane(ControlMgmt::Viewport* viewport) {
    return dynamic_cast<FormViewport*>(viewport) != nullptr;
}

void showMessage(const std::string& text, int iconFlags = 0) {
    FormPaneServices::getInstance().displayMessage(text, 0, 0, iconFlags, NoHelp);
}

GlyphMgmt::FormGlyph* formGlyphOf(const GlyphMgmt::GlyphPtr& page) {
    return dynamic_cast<GlyphMgmt::FormGlyph*>(page.get());
}

// A form page measures no width of its own; the pane scrolls as far as its
// contents reach, so that a page wider than the pane (the amount column of
// a long form) can be brought into view with the horizontal scroll bar.
GraphicsMgmt::Size scrollSizeOf(GlyphMgmt::Glyph& page, GraphicsMgmt::Size measured) {
    const GraphicsMgmt::Rect contents = page.getChildrenBounds();
    measured.width = std::max(measured.width, contents.right + PageRightMargin);
    return measured;
}

} // namespace

FormViewport::FormViewport(ControlMgmt::Viewport*, bool trackRecentForms)
    : m_tabStops(new GlyphMgmt::GlyphTabStops), m_trackRecentForms(trackRecentForms) {
    // The viewport window lies below the screens and learns here how to
    // tell a read-only form pane.
    ControlMgmtImp::WinViewportPeer::setReadOnlyFormTest(isReadOnlyForm);
    // So does the field editor, whose combo boxes keep their list closed on
    // a form page.
    FieldEdit::setFormPaneTest(isFormPane);
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormBackground));
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
    for (short id : DataTierMessages)
        DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(id));
}

FormViewport::~FormViewport() {
    for (short id : DataTierMessages)
        DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(id));
}

void FormViewport::buildContent() {
    createControllers();
    m_editor = new FieldEdit(EditorId, PropertiesId, this, true);
    addWithKey(MvcMgmt::MvcComponentPtr(m_editor), EditorId);
    if (MvcMgmt::MvcPresentationModel* model = getPresentationModel())
        model->addObserver(this, messageOf(CloseFormMessage));
    setMouseListener(this);
    setKeyListener(this);
    setFocusListener(this);
    setMouseInside(true);
}

void FormViewport::focusEditor() {
    if (!m_readOnly && m_editor != nullptr)
        m_editor->requestFocus();
}

void FormViewport::discardInvalidEntry() {
    if (m_editor == nullptr)
        return;
    if (m_editor->commitEdit(FieldEdit::ByProgram) != nullptr)
        showMessage("Your last entry will be discarded because it is invalid or questionable.\n"
                    "Please re-visit that field if you want to modify its value.");
    m_editor->closeEditor();
}

void FormViewport::showForm(DataMgmt::TaxFormHandle form, bool showMini) {
    discardInvalidEntry();
    const DataMgmt::DisplayListPtr list = form.getDisplayListToRead();
    m_form = form;
    takePageOf(form, list);
    if (list.isNull()) {
        // A form without pages shows an empty pane rather than the page of
        // the form shown before, which printing and deleting would take for
        // this one.
        m_contentSize = GraphicsMgmt::Size(0, 0);
        setScrollSize(m_contentSize);
        repaint(nullptr);
        return;
    }

    setScrollSize(m_contentSize);
    setVerticalScrollPosition(0, true);
    setHorizontalScrollPosition(0, true);

    m_tabStops->getFirst();
    endFieldEdit(FieldEdit::ByProgram, true);
    focusEditor();
    repaint(nullptr);

    if (showMini && !m_miniWorksheetsShown)
        showMiniWorksheets();
    else if (!showMini && m_miniWorksheetsShown)
        hideMiniWorksheets();
}

bool FormViewport::isPageOf(const CompiledFrom& from, const DataMgmt::TaxFormHandle& form,
                            const DataMgmt::DisplayListPtr& list) {
    if (!(form == from.form) || list.isNull() || list.get() != from.list.get())
        return false;
    if (from.selectedFormId == 0)
        return true;
    try {
        return GlyphMgmt::PreformattedGlyphCompiler::selectedFormCopy(form.getTaxReturnHandle(),
                                                                      from.selectedFormId) == from.boundForm;
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

void FormViewport::takePageOf(const DataMgmt::TaxFormHandle& form, const DataMgmt::DisplayListPtr& list) {
    // Tab switches and the interview's pages go back and forth between a
    // few forms: so many pages are kept besides the one shown.
    constexpr std::size_t KeptPages = 2;
    if (!m_page.isNull() && isPageOf(m_compiledFrom, form, list))
        return;
    if (!m_page.isNull() && !m_compiledFrom.list.isNull()) {
        m_keptPages.insert(m_keptPages.begin(), KeptPage{m_compiledFrom, m_page, m_tabStops, m_contentSize,
                                                         m_miniWorksheetsShown});
        if (m_keptPages.size() > KeptPages)
            m_keptPages.pop_back();
    }
    m_page = GlyphMgmt::GlyphPtr();
    m_compiledFrom = CompiledFrom();
    m_tabStops = GlyphMgmt::GlyphTabStopsPtr(new GlyphMgmt::GlyphTabStops);
    if (list.isNull())
        return;
    for (auto kept = m_keptPages.begin(); kept != m_keptPages.end(); ++kept) {
        if (!isPageOf(kept->from, form, list))
            continue;
        m_compiledFrom = kept->from;
        m_page = kept->page;
        m_tabStops = kept->tabStops;
        m_contentSize = kept->contentSize;
        m_miniWorksheetsShown = kept->miniWorksheetsShown;
        m_keptPages.erase(kept);
        return;
    }

    GlyphMgmt::FormGlyphCompiler compiler(form);
    auto* page = compiler.compileForm();
    m_page = GlyphMgmt::GlyphPtr(page);
    if (!compiler.getTabStops().isNull())
        m_tabStops = compiler.getTabStops();
    m_compiledFrom = CompiledFrom{form, list, compiler.getSelectedFormId(), *compiler.getTaxFormHandle()};

    GraphicsMgmt::Graphics graphics = getGraphics();
    m_contentSize = scrollSizeOf(*page, page->measure(graphics, -1));
    m_miniWorksheetsShown = page->areMiniWorksheetsShown();
}

bool FormViewport::endFieldEdit(int move, bool record) {
    if (m_page.isNull() || m_editor == nullptr)
        return true;
    Glyph* current = m_tabStops->getCurrent();
    if (current != nullptr) {
        Glyph* on = m_editor->beginEdit(current, move, false);
        if (on != nullptr && on != current)
            m_tabStops->setCurrent(on);
    }
    if (!m_readOnly) {
        m_editor->requestFocus();
        if (m_highlightPending) {
            m_editor->setBackgroundColor(m_highlightColor);
            m_editor->refreshEditor();
            m_highlightPending = false;
        }
    }
    if (record)
        recordCurrentField();
    return m_editor->isValueAccepted();
}

void FormViewport::recordCurrentField() {
    if (!m_trackRecentForms || m_editor == nullptr || m_editor->getFormFieldHandle() == nullptr)
        return;
    const DataMgmt::FormFieldHandle& field = *m_editor->getFormFieldHandle();
    const DataMgmt::TaxFormHandle form = field.getTaxFormHandle();
    RecentFormsList::addForm(form.getTaxReturnHandle().getType(), field.getTaxFormId(), field.getID(),
                             static_cast<std::uint16_t>(form.getCopy()));
}

void FormViewport::setTrackRecentForms(bool track) {
    m_trackRecentForms = track;
    recordCurrentField();
}

void FormViewport::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    if (m_page.isNull())
        return;
    const int key = event.getKeyCode();
    if (key == MvcMgmt::KeyEnter || key == MvcMgmt::KeyTab) {
        Glyph* next = m_tabStops->getNext();
        if (next == nullptr && (next = m_tabStops->getFirst()) != nullptr && !next->isVisible())
            m_tabStops->getNext();
        endFieldEdit(FieldEdit::Forward, true);
    } else if (key == MvcMgmt::KeyShiftTab) {
        Glyph* previous = m_tabStops->getPrevious();
        if (previous == nullptr && (previous = m_tabStops->getLast()) != nullptr && !previous->isVisible())
            m_tabStops->getPrevious();
        endFieldEdit(FieldEdit::Backward, true);
    } else if ((key == MvcMgmt::KeyOther || key == MvcMgmt::KeySpace || key == MvcMgmt::KeyBackspace) &&
               !m_readOnly && m_editor != nullptr && m_editor->isControlReadOnly()) {
        // Typing over an entry the program keeps (a calculated or carried
        // line) says so and offers what a click on it offers, the override.
        explainProtectedField();
    }
}

bool FormViewport::explainProtectedField() {
    if (m_editor == nullptr || m_editor->getFormFieldHandle() == nullptr)
        return false;
    const DataMgmt::FormFieldHandle field = *m_editor->getFormFieldHandle();
    DataMgmt::TaxDataMgrHandle& data = DataMgmt::TaxDataMgrHandle::getInstance();
    if (field.isOverridden())
        data.editFieldProperties(Utils::kEditFieldProperties_Override, field);
    else if (field.isNoEntry())
        showMessage("No entry is allowed here.", NoEntryIcon);
    else if (field.isDirectCarry())
        data.editCarriedField(field);
    else if (field.isCalculated())
        data.editCalculatedField(field);
    else
        return false;
    return true;
}

void FormViewport::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (m_readOnly) {
        showMessage(
            "To complete your return, just answer the questions shown in the Interview in the upper half of "
            "the screen. If you wish to fill out this form yourself, or if we've specifically asked you to "
            "make entries on the form, click the Whole Form button.");
        return;
    }
    const bool rightButton = (event.getModifiers() & MvcMgmt::RightButtonModifier) != 0;
    bool onField = false;
    if (!m_page.isNull() && m_editor != nullptr) {
        Glyph* hit = m_page->getGlyphAt(event.getPoint());
        if (hit != nullptr && m_tabStops->setCurrent(hit) != nullptr) {
            onField = true;
            if (hit != m_editor->getGlyph())
                endFieldEdit(FieldEdit::ByClick, true);
            else if (!rightButton)
                explainProtectedField();
        }
    }
    if (rightButton)
        FormPaneServices::getInstance().showContextMenu(onField, this, event.getPoint());
}

bool FormViewport::onCommand(unsigned id, int code, void* extra) {
    if (m_editor == nullptr)
        return false;
    if (id == EditorId)
        return m_editor->onCommand(id, code, extra);
    if (id == PropertiesId)
        return endFieldEdit(FieldEdit::Forward, true) && m_editor->onCommand(id, code, extra);
    return false;
}

void FormViewport::replaceEditor(bool fallBack) {
    if (m_editor->activateEditor())
        return;
    Glyph* current = m_tabStops->getCurrent();
    if (m_tabStops->getNext() != nullptr) {
        endFieldEdit(FieldEdit::ByProgram, true);
        return;
    }
    if (!fallBack || current == nullptr)
        return;
    m_tabStops->setCurrent(current);
    if (m_tabStops->getPrevious() != nullptr)
        endFieldEdit(FieldEdit::ByProgram, true);
}

void FormViewport::switchMiniWorksheets(bool show) {
    if (show == m_miniWorksheetsShown)
        return;
    if (GlyphMgmt::FormGlyph* page = formGlyphOf(m_page)) {
        {
            GraphicsMgmt::Graphics graphics = getGraphics();
            m_contentSize = scrollSizeOf(*page, page->showMiniWorksheets(graphics, show));
        }
        setScrollSize(m_contentSize);
        // Hiding may leave the editor in a hidden worksheet; at the end of
        // the form it goes back to the previous field that shows.
        if (m_editor != nullptr)
            replaceEditor(!show);
    }
    repaint(nullptr);
    focusEditor();
    m_miniWorksheetsShown = show;
}

void FormViewport::hideMiniWorksheets() {
    switchMiniWorksheets(false);
}

void FormViewport::showMiniWorksheets() {
    switchMiniWorksheets(true);
}

void FormViewport::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (m_editor != nullptr) {
        if (readOnly)
            m_editor->closeEditor();
        m_editor->setReadOnly(readOnly);
    }
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormBackground));
}

void FormViewport::setEditEnabled(bool enabled) {
    if (m_editor != nullptr)
        m_editor->setNotifyUserInterface(enabled);
}

void FormViewport::showField(const DataMgmt::FormFieldHandle* field) {
    if (m_page.isNull())
        return;
    setEditEnabled(false);
    if (field != nullptr) {
        GlyphMgmt::FindFormFieldGlyphVisitor finder(*field, nullptr);
        m_page->accept(finder);
        Glyph* found = finder.getFoundGlyph();
        if (found != nullptr && m_tabStops->setCurrent(found) != nullptr)
            endFieldEdit(FieldEdit::ByProgram, true);
    }
    setEditEnabled(true);
}

void FormViewport::showFormOf(const GlyphMgmt::FormSyncInfo& link, int copy) {
    const DataMgmt::TaxFormHandle form = link.getTaxReturn().getTaxForm(link.getFormId(), copy);
    if (!(form == m_form)) {
        setEditEnabled(false);
        showForm(form, true);
        setEditEnabled(true);
    }
}

void FormViewport::showFormSync(const GlyphMgmt::FormSyncInfoPtr& link) {
    if (m_page.isNull() || link.isNull())
        return;
    int copy = link->getFormCopy();
    if (link->isCopyFromReturn()) {
        const DataMgmt::TaxReturnHandle taxReturn = link->getTaxReturn();
        copy = taxReturn.propertyExists("ui_prop_form_copy")
                   ? taxReturn.getMVInt16Property("ui_prop_form_copy")
                   : taxReturn.getMVInt16Property("ui_prop_interview_instance");
    }
    showFormOf(*link, copy);
    if (link->getFieldId().isValid()) {
        const DataMgmt::FormFieldHandle field = m_form.getFormField(link->getFieldId());
        showField(&field);
    }
}

void FormViewport::showAuditField(const GlyphMgmt::FormAuditSyncInfoPtr& link) {
    if (link.isNull())
        return;
    showFormOf(*link, link->getFormCopy());
    if (link->getFieldId().isValid()) {
        m_highlightColor = GraphicsMgmt::Color(link->isErrorMessage() ? GraphicsMgmt::ColorId_ErrorCheckErrRed
                                                                      : GraphicsMgmt::ColorId_Yellow);
        if (m_editor != nullptr)
            m_editor->setBackgroundColor(m_highlightColor);
        m_highlightPending = true;
        const DataMgmt::FormFieldHandle field = m_form.getFormField(link->getFieldId());
        showField(&field);
    }
}

bool FormViewport::commitPendingEdit() {
    if (m_editor == nullptr || m_editor->commitEdit(FieldEdit::ByProgram) == nullptr)
        return true;
    m_editor->activateEditor();
    m_editor->requestFocus();
    return false;
}

bool FormViewport::isEntryAccepted() const {
    return m_editor == nullptr || m_editor->isValueAccepted();
}

DataMgmt::FormFieldHandle* FormViewport::getCurrentField() const {
    return m_editor != nullptr ? m_editor->getFormFieldHandle() : nullptr;
}

void FormViewport::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    switch (message->getId()) {
    case CloseFormMessage:
        if (m_editor == nullptr)
            return;
        if (m_editor->commitEdit(FieldEdit::ByProgram) != nullptr) {
            m_editor->activateEditor();
            m_editor->requestFocus();
        } else {
            m_editor->closeEditor();
        }
        return;
    case EditMessage:
    case ImportMessage:
        repaint(nullptr);
        return;
    case PropertiesMessage: {
        const auto* properties = dynamic_cast<const CmdMgmt::EditFieldPropertiesCmd*>(message.get());
        if (properties != nullptr && properties->getCompletionStatus() == 0 && !m_page.isNull() &&
            properties->getFormFieldHandle().getTaxFormHandle() == m_form)
            repaint(nullptr);
        return;
    }
    case ReopenEditorMessage:
        if (m_editor != nullptr && m_tabStops->getCurrent() != nullptr) {
            m_editor->beginEdit(m_tabStops->getCurrent(), FieldEdit::ByProgram, true);
            m_editor->requestFocus();
        }
        return;
    default:
        return;
    }
}

void FormViewport::paintPage(GraphicsMgmt::Graphics& graphics) {
    if (GraphicsMgmt::ColorPool* pool = GraphicsMgmt::ColorPool::getInstance())
        graphics.setPalette(GraphicsMgmt::ColorPalette(pool->getPalette()));
    graphics.setFillColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormBackground));
    graphics.setPenColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormBorders));
    if (!m_page.isNull())
        m_page->paint(graphics);
    if (m_editor != nullptr)
        m_editor->refreshEditor();
}

void FormViewport::paint(GraphicsMgmt::Graphics& graphics) {
    paintPage(graphics);
    Viewport::paint(graphics);
}

void FormViewport::printPage(GraphicsMgmt::Graphics& graphics, GraphicsMgmt::Rect) {
    paintPage(graphics);
}

ControlMgmt::PageRectList* FormViewport::paginate(GraphicsMgmt::Graphics& graphics,
                                                  GraphicsMgmt::Size pageSize) {
    m_pages.clear();
    // A page of the form taller than the paper (one with its mini-worksheets)
    // goes on over the next sheet, each sheet ending between lines of text.
    if (auto* page = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(m_page.get()))
        GlyphMgmt::paginateKeepingTextWhole(page, &graphics, pageSize, m_pages);
    return &m_pages;
}

void FormViewport::onBoundsChanged(GraphicsMgmt::Rect) {
    if (m_page.isNull())
        return;
    setVerticalScrollPosition(0, true);
    setHorizontalScrollPosition(0, true);
    setScrollSize(m_contentSize);
    if (m_editor != nullptr)
        m_editor->activateEditor();
}

void FormViewport::requestFocus() {
    Viewport::requestFocus();
    focusEditor();
}

void FormViewport::focusGained(MvcMgmt::MvcFocusEvent&) {
    focusEditor();
}

} // namespace UIMgmt
