#include "screens/tests/FormPaneTestSupport.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "formpane/RecentFormsList.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "platform/testdriver/Input.h"
#include "platform/win32/user/WinUser.h"

namespace formpanetest {

using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

void ScriptedUserInterface::displayMessage(const std::string& text, unsigned char, unsigned char,
                                           unsigned char& answer, int value, const std::string&) {
    shown.push_back(text);
    shownIcons.push_back(value);
    answer = 1;
}

bool ScriptedUserInterface::editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle&,
                                      DataMgmt::FormFieldHandle&, bool*, std::string&, bool*, bool*,
                                      std::vector<UIBridgeMgmt::ItemizedListItem>*, std::string*, bool*) {
    dialogs.push_back("page " + std::to_string(firstPage));
    return false;
}

bool ScriptedUserInterface::editDirectCarry(DataMgmt::TaxDataStoreHandle&, DataMgmt::FormFieldHandle&) {
    dialogs.push_back("carried");
    return false;
}

void RecordingServices::showContextMenu(bool onField, ControlMgmt::Viewport*, GraphicsMgmt::Point) {
    contextMenus.push_back(onField);
}

bool RecordingServices::runInterviewClipboardCommand(ClipboardCommand command) {
    if (!interview || !interview->hasFocus)
        return false;
    interviewCommands.push_back(command);
    return true;
}

bool RecordingServices::getInterviewClipboardStates(ClipboardStates& states) {
    if (interview)
        states = *interview;
    return interview.has_value();
}

void CountingFormPane::paint(GraphicsMgmt::Graphics& graphics) {
    ++paintings;
    FormViewport::paint(graphics);
}

FormPaneTest::FormPaneTest() {
    m_session.mapFolder("C:\\Program Files\\Mavlet\\forms", MAVLET_SOURCE_DIR "/install/forms");
    m_session.mapFolder("C:\\Program Files\\Mavlet\\tables", MAVLET_SOURCE_DIR "/install/tables");
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&ui);
    UIMgmt::FormPaneServices::setInstance(&services);
}

FormPaneTest::~FormPaneTest() {
    // The panes and the editor go before the data tier they listen to.
    model.reset();
    UIMgmt::FormPaneServices::setInstance(nullptr);
    UIMgmt::RecentFormsList::clear();
    DataMgmt::TaxDataMgrHandle::freeInstance();
}

void FormPaneTest::SetUp() {
    model->setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
    root->build = [this](controlstest::TestViewport& self) {
        pane = controlstest::addChild(self, new CountingFormPane(&self, trackRecentForms), PaneKey);
        pane->setPresentationModel(model.get());
        pane->createPeer(&self, false);
    };
    hostViewport(root, *model, 760, 560);
    pane->setBounds(0, 0, root->getWidth(), root->getHeight());
    store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    testdriver::runUntilIdle();
}

void FormPaneTest::TearDown() {
    ControlMgmt::FieldEdit::setFormPaneTest(nullptr);
}

DataMgmt::TaxFormHandle FormPaneTest::form(int formId, int copy) const {
    return federal.getTaxForm(MVImmutableFormIdentifier(formId, false), copy);
}

DataMgmt::FormFieldHandle FormPaneTest::field(int formId, int fieldId) const {
    return form(formId).getFormField(MVImmutableIdentifier(fieldId));
}

std::string FormPaneTest::valueOf(int formId, int fieldId) const {
    return *field(formId, fieldId).getData(true);
}

int FormPaneTest::editedField() const {
    const DataMgmt::FormFieldHandle* current = pane->getCurrentField();
    return current ? current->getID().getImmutableID() : 0;
}

HWND FormPaneTest::paneWindow() const {
    return controlstest::windowOf(*pane);
}

GlyphMgmt::FormFieldGlyph* FormPaneTest::glyphOf(int fieldId) const {
    GlyphMgmt::FindFormFieldGlyphVisitor finder(pane->getForm().getFormField(MVImmutableIdentifier(fieldId)),
                                                nullptr);
    pane->getPage()->accept(finder);
    return dynamic_cast<GlyphMgmt::FormFieldGlyph*>(finder.getFoundGlyph());
}

void FormPaneTest::clickField(int fieldId, bool rightButton) {
    GlyphMgmt::FormFieldGlyph* glyph = glyphOf(fieldId);
    ASSERT_NE(glyph, nullptr) << fieldId;
    GraphicsMgmt::Rect b = glyph->getBounds();
    auto shows = [&] {
        const int sx = pane->getHorizontalScrollPosition();
        const int sy = pane->getVerticalScrollPosition();
        return b.left - sx >= 0 && b.top - sy >= 0 && b.right - sx <= pane->getWidth() &&
               b.bottom - sy <= pane->getHeight();
    };
    if (!shows()) {
        pane->setHorizontalScrollPosition(std::max(0, b.left - 20), true);
        pane->setVerticalScrollPosition(std::max(0, b.top - 20), true);
        testdriver::runUntilIdle();
    }
    const POINT middle{(b.left + b.right) / 2 - pane->getHorizontalScrollPosition(),
                       (b.top + b.bottom) / 2 - pane->getVerticalScrollPosition()};
    testdriver::click(paneWindow(), middle,
                      rightButton ? testdriver::MouseButton::Right : testdriver::MouseButton::Left);
}

} // namespace formpanetest
