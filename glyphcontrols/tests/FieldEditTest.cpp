// The field editor on a form page as a person uses it: a click opens the
// editor of the field's kind over its glyph, typing and leaving writes the
// value to the data tier (a list's choice as it is made), a refused value
// keeps the editor on its field, Tab walks the page's focus order.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/mvc/MvcObserver.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphcontrols/tests/FieldEditTestSupport.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "platform/testdriver/Clipboard.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/ComboBox.h"

namespace {

using namespace fieldedittest;
using namespace testdriver;
using ControlMgmt::FieldEdit;

constexpr int Info = 92; // the Taxpayer Information Worksheet

// The edit messages of the data tier, with the value stored when each
// arrived.
class EditLog : public MvcMgmt::MvcObserver {
public:
    EditLog() { DataMgmt::TaxDataMgrHandle::getInstance().attach(this, message()); }
    ~EditLog() override { DataMgmt::TaxDataMgrHandle::getInstance().detach(this, message()); }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
        const auto* edit = dynamic_cast<const CmdMgmt::EditCmd*>(message.get());
        ASSERT_NE(edit, nullptr);
        statuses.push_back(edit->getEditStatus());
        fields.push_back(edit->getFormFieldHandle().getID().getImmutableID());
    }
    std::vector<int> statuses;
    std::vector<int> fields;

private:
    static MvcMgmt::MvcMessagePtr message() { return MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1169)); }
};

constexpr int Form1040 = 1;

int editedField(const FieldEdit& editor) {
    return editor.getFormFieldHandle() ? editor.getFormFieldHandle()->getID().getImmutableID() : 0;
}

TEST_F(FieldEditTest, AClickOpensTheEditorOfTheFieldsKindOverItsGlyph) {
    struct Case {
        int field;
        int kind;
        const char* className;
        RECT margin; // beyond the glyph: left, top, right, bottom
    } cases[] = {
        {1, FieldEdit::EditBoxKind, "Edit", {0, 0, 9, 3}},        // text
        {7, FieldEdit::EditBoxKind, "Edit", {0, 0, 9, 3}},        // social security number
        {35, FieldEdit::EditBoxKind, "Edit", {0, 0, 9, 3}},       // an amount
        {30, FieldEdit::ComboBoxKind, "ComboBox", {0, 0, 19, 0}}, // a restricted list
        {493, FieldEdit::CheckBoxKind, "", {1, 1, 1, 1}},         // a check box
    };
    for (const Case& c : cases) {
        clickField(c.field);
        EXPECT_EQ(pane->editor->getKind(), c.kind) << c.field;
        EXPECT_EQ(editedField(*pane->editor), c.field);
        EXPECT_EQ(FieldEdit::getCurrent(), pane->editor);
        const HWND editor = shownEditor();
        ASSERT_NE(editor, nullptr) << c.field;
        if (*c.className) {
            EXPECT_TRUE(inspect(editor).className == c.className) << inspect(editor).className;
        }
        const RECT glyph = onScreen(pane->glyphOf(c.field));
        RECT expected{glyph.left - c.margin.left, glyph.top - c.margin.top, glyph.right + c.margin.right,
                      glyph.bottom + c.margin.bottom};
        if (c.kind == FieldEdit::ComboBoxKind)
            expected.bottom = inPane(editor).bottom; // with room for its list below
        EXPECT_EQ(edges(inPane(editor)), edges(expected)) << c.field;
        EXPECT_EQ(GetFocus(), editor) << c.field;
    }
}

TEST_F(FieldEditTest, TypingAndLeavingWritesTheValueAndTabMovesThroughTheFocusOrder) {
    EditLog log;
    clickField(1);
    type("Pat");
    EXPECT_EQ(valueOf(Info, 1), ""); // nothing is written while typing
    pressKey(VK_TAB);
    EXPECT_EQ(valueOf(Info, 1), "Pat");
    EXPECT_EQ(log.statuses, (std::vector<int>{0}));
    EXPECT_TRUE(pane->editor->isValueAccepted());

    // The next field of the page's focus order, told to the user interface.
    EXPECT_EQ(editedField(*pane->editor), 477);
    EXPECT_EQ(GetFocus(), shownEditor());
    EXPECT_EQ(ui.getCurrentForm().getImmutableID(), Info);
    EXPECT_EQ(ui.getCurrentFormCopy(), 1);
    EXPECT_EQ(ui.getCurrentField().getImmutableID(), 477);

    // Leaving a field without typing writes nothing.
    pressKey(VK_TAB);
    EXPECT_EQ(editedField(*pane->editor), 3);
    EXPECT_EQ(log.statuses.size(), 1u);

    pressKey(VK_TAB, Shift);
    pressKey(VK_TAB, Shift);
    EXPECT_EQ(editedField(*pane->editor), 1);
    const EditState state = editState(shownEditor());
    EXPECT_EQ(state.text, "Pat");
    EXPECT_EQ(state.selectionStart, 0); // all of it, to type over
    EXPECT_EQ(state.selectionEnd, 3);
    EXPECT_FALSE(state.modified);
}

TEST_F(FieldEditTest, ARefusedValueKeepsTheEditorOnItsFieldUntilItIsPutRight) {
    EditLog log;
    clickField(7);
    type("12");
    pressKey(VK_TAB);
    EXPECT_EQ(log.statuses, (std::vector<int>{1}));
    EXPECT_EQ(ui.shown.size(), 1u); // the data tier tells the user why
    EXPECT_EQ(editedField(*pane->editor), 7);
    EXPECT_FALSE(pane->editor->isValueAccepted());
    EXPECT_EQ(editState(shownEditor()).text, "12");
    EXPECT_TRUE(pane->editor->isModified());

    // A click elsewhere, even on a check box, stays on the refused entry
    // and leaves the check box as it was.
    clickField(493);
    EXPECT_EQ(editedField(*pane->editor), 7);
    EXPECT_EQ(valueOf(Info, 493), "");
    EXPECT_EQ(pane->tabStops->getCurrent(), pane->glyphOf(7));

    // The mask types the separators while the rest is typed; a letter it
    // cannot take is undone with a beep.
    EXPECT_TRUE(beeps().empty());
    type("34x56789");
    EXPECT_EQ(editState(shownEditor()).text, "123-45-6789");
    EXPECT_EQ(beeps(), std::vector<UINT>{MB_OK});
    pressKey(VK_TAB);
    EXPECT_EQ(valueOf(Info, 7), "123-45-6789");
    EXPECT_TRUE(pane->editor->isValueAccepted());
    EXPECT_EQ(editedField(*pane->editor), 9);
}

TEST_F(FieldEditTest, ACheckBoxClickIsWrittenAtOnceWhileTabbingOntoOneWritesNothing) {
    EditLog log;
    clickField(493);
    EXPECT_EQ(valueOf(Info, 493), "X");
    auto* box = dynamic_cast<ControlMgmt::CheckBox*>(pane->editor->getWithKey(FieldEdit::CheckBoxKind).get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getImp()->getValue(), "X");
    EXPECT_FALSE(box->isModified());

    // A click on the box itself flips it and writes it; the data tier keeps
    // an unchecked box as "" and the box shows what was kept.
    click(shownEditor());
    EXPECT_EQ(valueOf(Info, 493), "");
    EXPECT_EQ(box->getImp()->getValue(), " ");
    EXPECT_FALSE(box->isModified());
    EXPECT_EQ(log.statuses, (std::vector<int>{0, 0}));

    pressKey(VK_TAB);
    EXPECT_EQ(editedField(*pane->editor), 494);
    EXPECT_EQ(valueOf(Info, 494), "");
    EXPECT_EQ(box->getImp()->getValue(), " ");
    EXPECT_EQ(log.statuses.size(), 2u);
}

TEST_F(FieldEditTest, AListFieldShowsItsChoicesAndStoresTheValueOfTheOneChosen) {
    clickField(30);
    const HWND combo = shownEditor();
    ComboBoxState state = comboBoxState(combo);
    EXPECT_EQ(state.items,
              (std::vector<std::string>{"", "Single", "Married filing jointly", "Married filing separately",
                                        "Head of household", "Qualifying widow(er)"}));
    EXPECT_FALSE(state.dropped); // not at once in a form pane
    // The choice is stored as it is made, once; the editor stays on it.
    EditLog log;
    chooseComboItem(combo, 4);
    EXPECT_EQ(valueOf(Info, 30), "4");
    EXPECT_EQ(editedField(*pane->editor), 30);
    pressKey(VK_TAB);
    // The next field: the year a qualifying widow(er)'s spouse died.
    EXPECT_EQ(editedField(*pane->editor), 40);
    EXPECT_EQ(log.fields, std::vector<int>{30});
    // With the keys on the closed list, the same; in the open list each
    // choice the keys move to is stored, and the list stays open.
    pressKey(VK_TAB, Shift);
    pressKey(VK_UP);
    EXPECT_EQ(valueOf(Info, 30), "3");
    EXPECT_EQ(editedField(*pane->editor), 30);
    pressKey(VK_F4);
    pressKey(VK_DOWN);
    EXPECT_EQ(valueOf(Info, 30), "4");
    EXPECT_TRUE(comboBoxState(shownEditor()).dropped);
    pressKey(VK_UP);
    pressKey(VK_F4);
    EXPECT_FALSE(comboBoxState(shownEditor()).dropped);
    EXPECT_EQ(valueOf(Info, 30), "3");
    EXPECT_EQ(editedField(*pane->editor), 30);

    // Back on it, the stored value shows as its choice.
    pressKey(VK_TAB);
    pressKey(VK_TAB, Shift);
    EXPECT_EQ(comboBoxState(shownEditor()).text, "Married filing separately");
}

TEST_F(FieldEditTest, AnEditMadeElsewhereShowsInTheOpenEditor) {
    clickField(3);
    type("Doe");
    DataMgmt::TaxDataMgrHandle& data = DataMgmt::TaxDataMgrHandle::getInstance();
    // Another window writes another field: the open editor writes its own
    // entry first and shows it again.
    data.editFormField(field(Info, 1), "Lee");
    EXPECT_EQ(valueOf(Info, 3), "Doe");
    EXPECT_EQ(editedField(*pane->editor), 3);
    EXPECT_EQ(editState(shownEditor()).text, "Doe");
    EXPECT_FALSE(pane->editor->isModified());

    // An edit of the open field itself (an undo, say) shows its new value.
    data.editFormField(field(Info, 3), "Roe");
    EXPECT_EQ(editState(shownEditor()).text, "Roe");
    EXPECT_EQ(shownEditors().size(), 1u);
}

TEST_F(FieldEditTest, NewFieldPropertiesReopenTheEditorWithoutOpenAll) {
    widenPane();
    pane->showForm(form(Form1040));
    pane->openAll = true;
    clickField(2070); // calculated, but open to entries
    EXPECT_EQ(pane->editor->getKind(), FieldEdit::EditBoxKind);
    // An edit elsewhere keeps the editor open to entries ...
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(field(Info, 1), "Lee");
    EXPECT_EQ(pane->editor->getKind(), FieldEdit::EditBoxKind);

    // ... an override through the field's properties does not. The typing
    // of the field's own stale value is dropped for the override.
    type("123");
    ui.overrideValue = "5000";
    DataMgmt::TaxDataMgrHandle::getInstance().editFieldProperties(Utils::kEditFieldProperties_Override,
                                                                  field(Form1040, 2070));
    EXPECT_EQ(ui.dialogs, 1);
    EXPECT_EQ(valueOf(Form1040, 2070), "5000");
    EXPECT_TRUE(field(Form1040, 2070).isOverridden());
    EXPECT_EQ(editedField(*pane->editor), 2070);
    EXPECT_EQ(pane->editor->getKind(), FieldEdit::ReadOnlyNumberKind);
    EXPECT_EQ(editState(shownEditor()).text, "5,000");
}

TEST_F(FieldEditTest, ThePropertiesCommandOpensTheFieldsDialogAndKeepsTypingInOtherFields) {
    // Nothing is edited yet: the command does nothing.
    SendMessageA(paneWindow(), WM_COMMAND, FormPane::PropertiesId, 0);
    EXPECT_EQ(ui.dialogs, 0);

    clickField(1);
    SendMessageA(paneWindow(), WM_COMMAND, FormPane::PropertiesId, 0);
    EXPECT_EQ(ui.dialogs, 1); // cancelled: the editor opens on the field again
    EXPECT_EQ(editedField(*pane->editor), 1);
    EXPECT_EQ(shownEditors().size(), 1u);

    // Another field's properties change while an entry is being typed: the
    // entry is written, not lost.
    type("Pat");
    ui.overrideValue = "100";
    DataMgmt::TaxDataMgrHandle::getInstance().editFieldProperties(Utils::kEditFieldProperties_Override,
                                                                  field(Form1040, 2070));
    EXPECT_EQ(valueOf(Info, 1), "Pat");
    EXPECT_EQ(editState(shownEditor()).text, "Pat");
}

TEST_F(FieldEditTest, CutCopyAndPasteActOnTheCurrentEditBoxOrComboBoxOnly) {
    EXPECT_EQ(FieldEdit::getCurrent(), nullptr);
    emptyClipboard();
    clickField(1);
    type("Hello");
    FieldEdit* current = FieldEdit::getCurrent();
    ASSERT_EQ(current, pane->editor);
    EXPECT_FALSE(current->canCut()); // nothing selected
    EXPECT_FALSE(current->canPaste());
    pressKey(VK_HOME, Shift);
    EXPECT_TRUE(current->canCut());
    EXPECT_TRUE(current->canCopy());
    EXPECT_TRUE(current->hasCuttableSelection());
    current->cut();
    EXPECT_EQ(clipboardText(), std::optional<std::string>("Hello"));
    EXPECT_EQ(editState(shownEditor()).text, "");
    EXPECT_TRUE(current->canPaste());
    current->paste();
    current->paste();
    EXPECT_EQ(editState(shownEditor()).text, "HelloHello");

    // A combo box of choices: nothing to cut in a drop-down list.
    clickField(30);
    EXPECT_EQ(current->getKind(), FieldEdit::ComboBoxKind);
    EXPECT_FALSE(current->canCut());

    // A check box answers no to everything and ignores the commands.
    clickField(493);
    EXPECT_FALSE(current->canCut());
    EXPECT_FALSE(current->canCopy());
    EXPECT_FALSE(current->canPaste());
    EXPECT_FALSE(current->hasCuttableSelection());
    current->paste();
    EXPECT_EQ(valueOf(Info, 493), "X");
}

TEST_F(FieldEditTest, DestroyingTheCurrentEditorLeavesNoCurrentEditor) {
    clickField(1);
    ASSERT_EQ(FieldEdit::getCurrent(), pane->editor);
    pane->removeWithKey(FormPane::EditorId);
    pane->editor = nullptr;
    EXPECT_EQ(FieldEdit::getCurrent(), nullptr);
    EXPECT_TRUE(shownEditors().empty());
    // No longer listening: edits reach nobody.
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(field(Info, 1), "Lee");
    EXPECT_EQ(valueOf(Info, 1), "Lee");
}

} // namespace
