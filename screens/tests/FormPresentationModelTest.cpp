// The form presentation model: the field commands are enabled by the rules
// of the field the form pane's editor is on, their operations reach the
// data tier or run as commands, and two menu items follow the pane.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/ItemizedItem.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "formpane/FormPresentationModel.h"
#include "glyphcontrols/FieldEdit.h"
#include "platform/testdriver/Clipboard.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/win32/user/WinUser.h"
#include "screens/tests/FormPaneTestSupport.h"

namespace {

using namespace formpanetest;
using namespace testdriver;

constexpr int Info = 92;
constexpr int Form1040 = 1;

class TestFormModel : public UIMgmt::FormPresentationModel {
public:
    void openForm(const DataMgmt::TaxReturnHandle&, const DataMgmt::TaxFormDescHandle&, int) override {}
    DataMgmt::FormFieldHandle* getCurrentField() override { return pane ? pane->getCurrentField() : nullptr; }
    UIMgmt::FormViewport* getFormViewport() override { return pane; }

    UIMgmt::FormViewport* pane = nullptr;
};

// The form tools of a form window: the show (6035) and hide (6036)
// mini-worksheet buttons in the container 6005, the hide button showing.
class FormPresentationModelTest : public FormPaneTest {
protected:
    FormPresentationModelTest() { model.reset(formModel = new TestFormModel); }

    void SetUp() override {
        FormPaneTest::SetUp();
        formModel->pane = pane;
        tools = controlstest::addChild(*root, new controlstest::TestViewport, 6005);
        tools->createPeer(root, false);
        tools->setBounds(0, 0, 100, 30);
        showButton = controlstest::addChild(*tools, new controlstest::TestButton(6035, tools, "Show"), 6035);
        hideButton = controlstest::addChild(*tools, new controlstest::TestButton(6036, tools, "Hide"), 6036);
        showButton->setVisible(false);
        runUntilIdle();
    }

    bool enabled(short id) const { return formModel->isCommandEnabled(id); }

    // The texts of the states refreshed on every drop-down, with their ids.
    std::vector<std::pair<short, std::string>> menuTexts() {
        std::vector<std::pair<short, std::string>> texts;
        for (auto it = formModel->getDynamicMenuItemStates(); !it->atEOL(); it->next()) {
            UIMgmt::DynamicMenuItemState* state = it->getDynamicMenuItemState();
            int action = -1;
            std::string text;
            state->update(formModel, &action, &text);
            EXPECT_EQ(action, 0);
            texts.emplace_back(state->getCommandId(), text);
        }
        return texts;
    }

    TestFormModel* formModel = nullptr;
    controlstest::TestViewport* tools = nullptr;
    controlstest::TestButton* showButton = nullptr;
    controlstest::TestButton* hideButton = nullptr;
};

TEST_F(FormPresentationModelTest, FieldCommandsFollowTheFlagsOfTheCurrentField) {
    pane->showForm(form(Form1040), true);
    auto itemize = [&](int fieldId, bool carried) {
        DataMgmt::FormField& body = field(Form1040, fieldId).body("test");
        body.itemized = true;
        body.listCarried = carried;
    };
    itemize(2210, false);
    struct Case {
        int field; // 0: no field
        bool formContext;
        bool addList, override, moveList, miniWorksheets;
        const char* what;
    } cases[] = {
        {0, true, false, false, false, false, "no field"},
        {2065, false, false, true, false, false, "a calculated entry, the interview showing"},
        {2065, true, false, true, false, true, "a calculated entry, the form filling the window"},
        {118, true, true, true, true, true, "a calculated, itemizable entry"},
        {2210, true, false, false, true, true, "an itemizable entry with its list, not calculated"},
    };
    for (const Case& c : cases) {
        if (c.field == 118)
            itemize(118, true); // after the first look: its list carried to the form
        const DataMgmt::FormFieldHandle handle =
            c.field ? field(Form1040, c.field) : DataMgmt::FormFieldHandle();
        formModel->updateFieldCommandStates(
            c.field ? const_cast<DataMgmt::FormFieldHandle*>(&handle) : nullptr, c.formContext);
        const bool hasField = c.field != 0;
        EXPECT_EQ(enabled(1184), hasField) << c.what;
        EXPECT_EQ(enabled(1194), hasField) << c.what;
        EXPECT_EQ(enabled(1187), hasField) << c.what;
        if (c.field == 118) {
            EXPECT_FALSE(enabled(1164)) << "a list exists already";
            EXPECT_FALSE(enabled(1175)) << "its total is carried to the form";
        } else {
            EXPECT_EQ(enabled(1164), c.addList) << c.what;
            EXPECT_EQ(enabled(1175), c.override) << c.what;
        }
        EXPECT_EQ(enabled(1189), c.moveList) << c.what;
        EXPECT_EQ(enabled(1182), c.miniWorksheets) << c.what;
        EXPECT_EQ(enabled(1174), c.miniWorksheets) << c.what;
    }
}

// Cut (1173), copy (1170), paste (1196) and 1266 follow the field with the
// keyboard focus, whichever window it is in and whatever the form context:
// the form pane's editor, or the interview's input; an input left active on
// an interview page behind another window counts for nothing.
TEST_F(FormPresentationModelTest, ClipboardCommandsFollowTheFieldThatHasTheKeyboardFocus) {
    using States = UIMgmt::FormPaneServices::ClipboardStates;
    constexpr short Ids[] = {1173, 1170, 1196, 1266};
    auto states = [&] {
        std::vector<bool> on;
        for (short id : Ids)
            on.push_back(enabled(id));
        return on;
    };
    auto setAll = [&](bool on) {
        for (short id : Ids)
            formModel->setCommandEnabled(id, on);
    };
    setAll(true);
    formModel->updateFieldCommandStates(nullptr, false);
    EXPECT_EQ(states(), std::vector<bool>(4, true)) << "no field anywhere: the states are left alone";
    pane->showForm(form(Info), true);

    // The interview's name input stays its page's active element, with
    // "Ann" selected in it, while the form pane's editor takes the keys.
    const States interviewBehind{true, true, true, true, false};
    services.interview = interviewBehind;
    setClipboardText("Lee");
    clickField(1);
    type("Pat");
    struct Case {
        const char* what;
        std::function<void()> before;
        bool formContext;
        std::vector<bool> expected; // cut, copy, paste, 1266
    } cases[] = {
        {"typed, nothing selected", [] {}, false, {false, false, true, false}},
        {"the form filling the window", [] {}, true, {false, false, true, false}},
        {"what was typed selected", [] { pressKey(VK_HOME, Shift); }, false, {true, true, true, true}},
        {"the interview's input takes the keys, a selection in it but nothing to paste",
         [&] {
             SetFocus(nullptr);
             services.interview = States{true, true, false, true, true};
         },
         false,
         {true, true, false, true}},
        {"no field has the keys",
         [&] { services.interview = interviewBehind; },
         false,
         {false, false, false, false}},
        {"a check box editor has them", [&] { clickField(493); }, true, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        c.before();
        setAll(!c.expected[0]);
        formModel->updateFieldCommandStates(formModel->getCurrentField(), c.formContext);
        EXPECT_EQ(states(), c.expected) << c.what;
    }
}

// Ctrl+X, Ctrl+C and Ctrl+V in a form pane's field act on that field even
// while the interview's input is still its page's active element behind it;
// the interview's input takes them only when its page has the keys.
TEST_F(FormPresentationModelTest, ClipboardCommandsActOnTheFieldWithTheFocusNeverOnOneBehindIt) {
    services.interview = UIMgmt::FormPaneServices::ClipboardStates{true, true, true, true, false};
    pane->showForm(form(Info), true);
    clickField(1);
    type("Pat");
    pressKey(VK_HOME, Shift);
    formModel->copy();
    EXPECT_EQ(clipboardText(), "Pat");
    formModel->cut();
    formModel->paste();
    formModel->paste();
    EXPECT_EQ(editState(GetFocus()).text, "PatPat");
    EXPECT_TRUE(services.interviewCommands.empty()) << "the interview behind was written to";

    const HWND editor = GetFocus();
    SetFocus(nullptr);
    formModel->paste();
    EXPECT_TRUE(services.interviewCommands.empty()) << "no field has the keys: nothing is pasted";
    services.interview->hasFocus = true;
    formModel->cut();
    formModel->copy();
    formModel->paste();
    using Services = UIMgmt::FormPaneServices;
    EXPECT_EQ(services.interviewCommands,
              (std::vector<Services::ClipboardCommand>{Services::Cut, Services::Copy, Services::Paste}));
    EXPECT_EQ(editState(editor).text, "PatPat");
}

TEST_F(FormPresentationModelTest, CutCopyAndPasteRunOnTheFormEditor) {
    pane->showForm(form(Info), true);
    clickField(1);
    type("Pat");
    pressKey(VK_HOME, Shift);
    formModel->copy();
    EXPECT_EQ(clipboardText(), "Pat");
    formModel->cut();
    EXPECT_EQ(editState(GetFocus()).text, "");
    formModel->paste();
    formModel->paste();
    EXPECT_EQ(editState(GetFocus()).text, "PatPat");
    pressKey(VK_TAB);
    EXPECT_EQ(valueOf(Info, 1), "PatPat");
}

TEST_F(FormPresentationModelTest, FieldOperationsReachTheDataTierOnlyWithACurrentField) {
    pane->showForm(form(Form1040), true);
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> dialogs;
    } cases[] = {
        {"override", [&] { formModel->overrideEntry(); }, {"page 0"}},
        {"add an itemized list", [&] { formModel->addItemizedList(); }, {"page 1"}},
        {"open the itemized list", [&] { formModel->openItemizedList(); }, {"page 1"}},
    };
    for (const Case& c : cases) {
        ui.dialogs.clear();
        c.run();
        EXPECT_EQ(ui.dialogs, c.dialogs) << c.what;
    }

    ASSERT_EQ(editedField(), 1);
    EXPECT_EQ(menuTexts()[0].second, "&Mark Entry Tentative\tCtrl+D");
    formModel->toggleTentative();
    EXPECT_TRUE(field(Form1040, 1).isTentative());
    EXPECT_EQ(menuTexts()[0].second, "Un&mark Entry Tentative\tCtrl+D");
    formModel->toggleTentative();
    EXPECT_FALSE(field(Form1040, 1).isTentative());

    pane->setReadOnly(true); // closes the editor: no current field
    ui.dialogs.clear();
    for (const Case& c : cases)
        c.run();
    formModel->toggleTentative();
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_FALSE(field(Form1040, 1).isTentative());
}

TEST_F(FormPresentationModelTest, MovingAnItemizedListTakesItFromTheChosenEntry) {
    pane->showForm(form(Form1040), true);
    DataMgmt::FormField& source = field(Form1040, 2210).body("test");
    source.itemized = true;
    source.listTitle = "Prizes";
    source.items.emplace_back("Raffle", 5000);
    const DataMgmt::FormFieldHandle target = field(Form1040, 118);
    pane->showField(&target);
    ASSERT_EQ(editedField(), 118);

    formModel->moveItemizedList();
    EXPECT_TRUE(field(Form1040, 2210).isItemized()) << "the scripted list is cancelled";

    struct Chooser : ScriptedUserInterface {
        int selectFromList(const std::vector<std::string>& items, const std::string&, const std::string&, int,
                           const std::string&) override {
            offered = items;
            return 0;
        }
        std::vector<std::string> offered;
    } chooser;
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&chooser);
    formModel->moveItemizedList();
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&ui);
    EXPECT_EQ(chooser.offered, std::vector<std::string>{"Prizes"});
    EXPECT_FALSE(field(Form1040, 2210).isItemized());
    EXPECT_TRUE(field(Form1040, 118).isItemized());
    EXPECT_EQ(field(Form1040, 118).getItemizedListTitle(), "Prizes");
    EXPECT_EQ(field(Form1040, 118).getItemizedList().size(), 1u);
}

TEST_F(FormPresentationModelTest, MiniWorksheetCommandsSwitchThePaneAndTheFormTools) {
    pane->showForm(form(Form1040), true);
    EXPECT_TRUE(formModel->areMiniWorksheetsShown());
    EXPECT_EQ(menuTexts()[1], (std::pair<short, std::string>{1182, "&Hide Mini-Worksheets"}));

    formModel->toggleMiniWorksheets();
    EXPECT_FALSE(pane->areMiniWorksheetsShown());
    EXPECT_FALSE(hideButton->isVisible());
    EXPECT_TRUE(showButton->isVisible());
    EXPECT_FALSE(formModel->areMiniWorksheetsShown());
    EXPECT_EQ(menuTexts()[1].second, "&Show Mini-Worksheets");

    formModel->toggleMiniWorksheets();
    EXPECT_TRUE(pane->areMiniWorksheetsShown());
    EXPECT_TRUE(hideButton->isVisible());
    EXPECT_FALSE(showButton->isVisible());

    // Without a viewport the worksheets count as hidden.
    formModel->setViewport(nullptr);
    EXPECT_EQ(menuTexts()[1].second, "&Show Mini-Worksheets");
    formModel->setViewport(root);
}

TEST_F(FormPresentationModelTest, CommittingTheFieldEditAnswersWhetherTheEntryWasTaken) {
    pane->showForm(form(Info), true);
    clickField(13);
    type("Pilot");
    EXPECT_TRUE(formModel->commitFieldEdit());
    EXPECT_EQ(valueOf(Info, 13), "Pilot");
    EXPECT_EQ(editedField(), 13);

    clickField(7);
    type("12");
    EXPECT_FALSE(formModel->commitFieldEdit());
    EXPECT_EQ(editedField(), 7);
}

TEST_F(FormPresentationModelTest, TheContextMenuStatesComeAfterTheFieldStatesAreRefreshed) {
    pane->showForm(form(Form1040), true);
    formModel->setCommandEnabled(1184, false);
    const auto states = formModel->getContextMenuItemStates(true);
    EXPECT_TRUE(enabled(1184));
    EXPECT_TRUE(enabled(1182));
    std::vector<short> ids;
    for (; !states->atEOL(); states->next())
        ids.push_back(states->getDynamicMenuItemState()->getCommandId());
    EXPECT_EQ(ids, (std::vector<short>{1187, 1182}));
    for (short id : {1037, 1038, 1040})
        EXPECT_TRUE(enabled(id));
}

} // namespace
