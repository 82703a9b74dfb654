#include "glyphcontrols/tests/FieldEditTestSupport.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "glyphcontrols/FieldEdit.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace fieldedittest {

using ControlMgmt::FieldEdit;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

namespace {

constexpr int PaneKey = 1;

bool isFormPane(ControlMgmt::Viewport* viewport) {
    return dynamic_cast<FormPane*>(viewport) != nullptr;
}

} // namespace

// ---------------------------------------------------------------- ScriptedUserInterface

void ScriptedUserInterface::displayMessage(const std::string& text, unsigned char, unsigned char,
                                           unsigned char& answer, int, const std::string&) {
    shown.push_back(text);
    answer = 1;
}

bool ScriptedUserInterface::editField(unsigned, DataMgmt::TaxDataStoreHandle&, DataMgmt::FormFieldHandle&,
                                      bool* hasNewValue, std::string& newValue, bool*, bool*,
                                      std::vector<UIBridgeMgmt::ItemizedListItem>*, std::string*, bool*) {
    ++dialogs;
    if (overrideValue.empty())
        return false;
    *hasNewValue = true;
    newValue = overrideValue;
    return true;
}

// ---------------------------------------------------------------- FormPane

void FormPane::buildContent() {
    editor = new FieldEdit(EditorId, PropertiesId, this, true);
    addWithKey(MvcMgmt::MvcComponentPtr(editor), EditorId);
    setMouseListener(this);
    setKeyListener(this);
    setFocusListener(this);
}

void FormPane::focusGained(MvcMgmt::MvcFocusEvent&) {
    if (editor->getKind() != FieldEdit::NoKind)
        editor->requestFocus();
}

void FormPane::paint(GraphicsMgmt::Graphics& graphics) {
    if (page)
        page->paint(graphics);
    Viewport::paint(graphics);
}

bool FormPane::onCommand(unsigned id, int code, void* extra) {
    if (id != EditorId && id != PropertiesId)
        return false;
    // The properties of a field whose entry was refused are not opened.
    if (id == PropertiesId && editor->commitEdit(FieldEdit::Forward) != nullptr)
        return true;
    return editor->onCommand(id, code, extra);
}

void FormPane::showForm(const DataMgmt::TaxFormHandle& form) {
    editor->closeEditor(); // its glyph goes with the page
    m_form = form;
    GlyphMgmt::FormGlyphCompiler compiler(form);
    page.reset(compiler.compileForm());
    tabStops = compiler.getTabStops();
    GraphicsMgmt::Graphics graphics = getGraphics();
    // A form page reports no width: the pane scrolls only up and down.
    setScrollSize(page->measure(graphics, -1));
    repaint(nullptr);
}

GlyphMgmt::Glyph* FormPane::moveTo(GlyphMgmt::Glyph* glyph, int mode) {
    GlyphMgmt::Glyph* on = editor->beginEdit(glyph, mode, openAll);
    if (on != nullptr && on != glyph)
        tabStops->setCurrent(on);
    editor->requestFocus();
    return on;
}

void FormPane::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (!page || (event.getModifiers() & MvcMgmt::RightButtonModifier))
        return;
    GlyphMgmt::Glyph* hit = page->getGlyphAt(event.getPoint());
    if (hit != nullptr && hit != editor->getGlyph() && tabStops->setCurrent(hit) != nullptr)
        moveTo(hit, FieldEdit::ByClick);
}

void FormPane::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    if (!page)
        return;
    const int key = event.getKeyCode();
    if (key == MvcMgmt::KeyTab || key == MvcMgmt::KeyEnter) {
        GlyphMgmt::Glyph* next = tabStops->getNext();
        moveTo(next ? next : tabStops->getFirst(), FieldEdit::Forward);
    } else if (key == MvcMgmt::KeyShiftTab) {
        GlyphMgmt::Glyph* previous = tabStops->getPrevious();
        moveTo(previous ? previous : tabStops->getLast(), FieldEdit::Backward);
    }
}

GlyphMgmt::FormFieldGlyph* FormPane::glyphOf(int fieldId) {
    GlyphMgmt::FindFormFieldGlyphVisitor finder(m_form.getFormField(MVImmutableIdentifier(fieldId)), nullptr);
    page->accept(finder);
    return dynamic_cast<GlyphMgmt::FormFieldGlyph*>(finder.getFoundGlyph());
}

// ---------------------------------------------------------------- FieldEditTest

FieldEditTest::FieldEditTest() {
    m_session.mapFolder("C:\\Program Files\\Mavlet\\forms", MAVLET_SOURCE_DIR "/install/forms");
    m_session.mapFolder("C:\\Program Files\\Mavlet\\tables", MAVLET_SOURCE_DIR "/install/tables");
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&ui);
}

FieldEditTest::~FieldEditTest() {
    // The panes and the editor go before the data tier they listen to.
    model.reset();
    DataMgmt::TaxDataMgrHandle::freeInstance();
}

void FieldEditTest::SetUp() {
    FieldEdit::setFormPaneTest(isFormPane);
    root->build = [this](controlstest::TestViewport& self) {
        pane = controlstest::addChild(self, new FormPane, PaneKey);
        pane->createPeer(&self, false);
    };
    hostViewport(root, *model, 760, 560);
    pane->setBounds(0, 0, 600, 400);
    store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    pane->showForm(form(92));
    testdriver::runUntilIdle();
}

void FieldEditTest::widenPane() {
    pane->setBounds(0, 0, root->getWidth(), root->getHeight());
    testdriver::runUntilIdle();
}

void FieldEditTest::TearDown() {
    FieldEdit::setFormPaneTest(nullptr);
}

DataMgmt::TaxFormHandle FieldEditTest::form(int formId) const {
    return federal.getTaxForm(MVImmutableFormIdentifier(formId, false), 1);
}

DataMgmt::FormFieldHandle FieldEditTest::field(int formId, int fieldId) const {
    return form(formId).getFormField(MVImmutableIdentifier(fieldId));
}

std::string FieldEditTest::valueOf(int formId, int fieldId) const {
    return *field(formId, fieldId).getData(true);
}

HWND FieldEditTest::paneWindow() const {
    return controlstest::windowOf(*pane);
}

std::vector<HWND> FieldEditTest::shownEditors() const {
    testdriver::WindowQuery query;
    query.id = FormPane::EditorId;
    query.parent = paneWindow();
    query.visibleOnly = true;
    return testdriver::findAll(query);
}

HWND FieldEditTest::shownEditor() const {
    const std::vector<HWND> shown = shownEditors();
    EXPECT_EQ(shown.size(), 1u);
    return shown.empty() ? nullptr : shown.front();
}

void FieldEditTest::clickField(int fieldId) {
    GlyphMgmt::FormFieldGlyph* glyph = pane->glyphOf(fieldId);
    ASSERT_NE(glyph, nullptr) << fieldId;
    clickGlyph(glyph);
}

void FieldEditTest::clickGlyph(GlyphMgmt::Glyph* glyph) {
    RECT r = onScreen(glyph);
    if (r.left < 0 || r.top < 0 || r.right > pane->getWidth() || r.bottom > pane->getHeight()) {
        pane->setHorizontalScrollPosition(std::max(0, glyph->getBounds().left - 20), true);
        pane->setVerticalScrollPosition(std::max(0, glyph->getBounds().top - 20), true);
        testdriver::runUntilIdle();
        r = onScreen(glyph);
    }
    testdriver::click(paneWindow(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

RECT FieldEditTest::onScreen(GlyphMgmt::Glyph* glyph) const {
    const GraphicsMgmt::Rect b = glyph->getBounds();
    const int sx = pane->getHorizontalScrollPosition();
    const int sy = pane->getVerticalScrollPosition();
    return RECT{b.left - sx, b.top - sy, b.right - sx, b.bottom - sy};
}

RECT FieldEditTest::inPane(HWND hwnd) const {
    RECT r{};
    GetWindowRect(hwnd, &r);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(paneWindow(), &topLeft);
    ScreenToClient(paneWindow(), &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::vector<LONG> edges(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace fieldedittest
