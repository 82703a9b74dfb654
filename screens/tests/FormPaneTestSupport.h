#pragma once

// What the form pane's tests share: the main window hosting a form pane
// over a federal return of the sample installation, the data tier's user
// interface and the retail services as scripts that record what they were
// asked.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormPaneServices.h"
#include "formpane/FormViewport.h"
#include "toolkit/mvc/MvcPresentationModel.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace GlyphMgmt {
class FormFieldGlyph;
}

namespace formpanetest {

// Records the data tier's messages and dialogs; the field-edit dialog is
// cancelled, a carried entry's choice does nothing.
class ScriptedUserInterface : public UIBridgeMgmt::UserInterface {
public:
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    bool editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field,
                   bool* hasNewValue, std::string& newValue, bool* markedTentative, bool* hasItemizedList,
                   std::vector<UIBridgeMgmt::ItemizedListItem>* items, std::string* listTitle,
                   bool* listCarried) override;
    bool editDirectCarry(DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field) override;

    std::vector<std::string> shown;
    std::vector<int> shownIcons;
    // "page <n>" for the field-edit dialog, "carried" for a carried entry's choice.
    std::vector<std::string> dialogs;
};

// Records the context menus and the recent forms dialog's refreshes.
class RecordingServices : public UIMgmt::FormPaneServices {
public:
    void showContextMenu(bool onField, ControlMgmt::Viewport* pane, GraphicsMgmt::Point point) override;
    void refreshRecentFormsDialog() override { ++refreshes; }
    void closeRecentFormsDialog() override { ++closes; }
    bool isFormsCentralOpen() override { return formsCentralOpen; }
    // The interview's input field as `interview` describes it: a command
    // reaches it (and is recorded) only while it has the keyboard focus.
    bool runInterviewClipboardCommand(ClipboardCommand command) override;
    bool getInterviewClipboardStates(ClipboardStates& states) override;

    // One entry a menu: true for the "Field" popup.
    std::vector<bool> contextMenus;
    int refreshes = 0;
    int closes = 0;
    bool formsCentralOpen = false;
    // None while the interview has no input field.
    std::optional<ClipboardStates> interview;
    std::vector<ClipboardCommand> interviewCommands;
};

// A form pane that counts its paintings.
class CountingFormPane : public UIMgmt::FormViewport {
public:
    using FormViewport::FormViewport;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    int paintings = 0;
};

// The main window hosts a form pane (key 6001) filling it, 760 by 560, over
// a new federal return; the pane shows nothing until a test shows a form.
class FormPaneTest : public controlstest::ControlsTest {
protected:
    static constexpr int PaneKey = 6001;

    FormPaneTest();
    ~FormPaneTest() override;
    void SetUp() override;
    void TearDown() override;

    DataMgmt::TaxFormHandle form(int formId, int copy = 1) const;
    DataMgmt::FormFieldHandle field(int formId, int fieldId) const;
    std::string valueOf(int formId, int fieldId) const;
    // The field the pane's editor is on; 0 when none.
    int editedField() const;
    HWND paneWindow() const;
    GlyphMgmt::FormFieldGlyph* glyphOf(int fieldId) const;
    // Clicks the middle of a field's glyph, scrolling the pane first when
    // the glyph does not show whole.
    void clickField(int fieldId, bool rightButton = false);

    ScriptedUserInterface ui;
    RecordingServices services;
    std::unique_ptr<MvcMgmt::MvcPresentationModel> model = std::make_unique<MvcMgmt::MvcPresentationModel>();
    controlstest::TestViewport* root = new controlstest::TestViewport;
    CountingFormPane* pane = nullptr;
    bool trackRecentForms = false;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

} // namespace formpanetest
