// A dialog box holding one control of each kind, as the program's dialogs
// and wizards hold them: every control is a child of the dialog window and
// answers the user there; a picture of it is kept for a person to look at.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/topics/Topic.h"
#include "datatier/topics/TopicHandle.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/ColorBox.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/DIBLabelButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/ModalDialogBox.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/controls/ToggleListBox.h"
#include "toolkit/controls/TopicListBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using namespace ControlMgmt;

// The ids of the dialog's controls, which are also their keys.
enum : unsigned short {
    // The ids run without a gap from 20 to 35, and the test walks them from ListId to ColorBarId.
    // A new id belongs between those two and needs a control in build(), or the walk misses it or
    // finds no window.
    ListId = 20,
    OwnerDrawnListId,
    TopicListId,
    ToggleListId,
    ComboId,
    EditableComboId,
    OwnerDrawnComboId,
    EditId,
    NoBorderEditId,
    PasswordEditId,
    MultiLineEditId,
    CheckId,
    FieldCheckId,
    RadioId,
    FieldRadioId,
    ColorBarId,
};

// Adds the control to the dialog box under its id and places it.
template <class T>
T* placeIn(ModalDialogBox& dialog, T* control, int id, int x, int y, int width, int height) {
    // The control's constructor was given an id as well. The two must agree, since the test looks
    // each window up by this number.
    dialog.addControl(control, id);
    control->setBounds(x, y, width, height);
    return control;
}

// Each control takes the dialog as its parent, so they are made when the dialog reports its
// creation and not in the constructor. The public pointers stay null until then.
class EveryControlDialog : public ModalDialogBox {
public:
    EveryControlDialog() : ModalDialogBox(0, nullptr, false) {}
    // Frees the handles addTopic() allocated, one for each row of the topic list. It reads them
    // back through topics, so build() must have run before the dialog goes away.
    ~EveryControlDialog() override {
        for (int i = 0; i < topics->getCount(); ++i)
            delete static_cast<TopicMgmt::TopicHandle*>(topics->getItemObject(i));
    }

    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override {
        ModalDialogBox::dialogCreated(event);
        setBounds(20, 20, 640, 420);
        setTitle("Every control");
        build();
    }
    void createOkButton(int id) override {
        // The button is constructed first because its own width and height are the ones it is
        // placed with.
        auto* button = new DIBButton("wnextbtn", static_cast<unsigned short>(id), this);
        placeIn(*this, button, id, 420, 340, button->getWidth(), button->getHeight());
    }
    void createCancelButton(int id) override {
        auto* button =
            new DIBLabelButton("Cancel", "taskbtn", 14, 46, 60, static_cast<unsigned short>(id), this);
        button->setNormalTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Black));
        // The width comes from measuring the label, so this text must stay the same as the one
        // given to the constructor, or the button would be sized for another word.
        placeIn(*this, button, id, 520, 342, button->measureLabel("Cancel"), button->getHeight());
    }

    ListBox* list = nullptr;
    TopicListBox* topics = nullptr;
    ToggleListBox* toggles = nullptr;
    ComboBox* combo = nullptr;
    EditBox* edit = nullptr;
    CheckBox* fieldCheck = nullptr;
    // Hears the combo box and the toggle list only, as build() attaches it to no other control.
    // The test can therefore compare the whole log.
    ItemLog log;

private:
    void build() {
        list = placeIn(*this, new ListBox(ListId, this, true), ListId, 10, 10, 140, 90);
        for (const char* item : {"Wages", "Interest", "Dividends", "Pensions"})
            list->addString(item);
        list->setCurSel(1);
        auto* drawn =
            placeIn(*this, new OwnerDrawnListBox(OwnerDrawnListId, this), OwnerDrawnListId, 160, 10, 140, 90);
        for (const char* item : {"Form 1040", "Schedule A", "Schedule B"})
            drawn->addString(item);
        drawn->setCurSel(0);
        topics = placeIn(*this, new TopicListBox(TopicListId, this), TopicListId, 310, 10, 150, 90);
        addTopic(1, "Income", 1, TopicMgmt::kTopicStatus_InProgress, 1);
        addTopic(2, "Wages", 2, TopicMgmt::kTopicStatus_Complete, 1);
        addTopic(3, "Deductions", 1, TopicMgmt::kTopicStatus_NotStarted, -1);
        // The current topic is given as the handle stored in row 1, so Wages with instance 1
        // matches its row exactly.
        topics->setCurrentTopic(*static_cast<TopicMgmt::TopicHandle*>(topics->getItemObject(1)));
        toggles = placeIn(*this, new ToggleListBox(ToggleListId, this), ToggleListId, 470, 10, 150, 90);
        toggles->addToggleItem("Checking", 1, true);
        toggles->addToggleItem("Savings", 2, false);
        // The listener joins after the items are in with their first marks, so nothing from the
        // filling can reach the log.
        toggles->setItemListener(&log);

        combo = placeIn(*this, new ComboBox(ComboId, this), ComboId, 10, 120, 140, 100);
        for (const char* item : {"Single", "Married", "Widowed"})
            combo->addString(item);
        // Married is chosen before the log listens, so the test's later choice of row 2 is a real
        // change and the first entry logged.
        combo->setCurSel(1);
        combo->setItemListener(&log);
        auto* editable =
            placeIn(*this, new ComboBox(EditableComboId, this, false), EditableComboId, 160, 120, 140, 100);
        editable->addString("2006");
        editable->selectString("2005");
        auto* drawnCombo = placeIn(*this, new OwnerDrawnComboBox(OwnerDrawnComboId, this), OwnerDrawnComboId,
                                   310, 120, 150, 100);
        drawnCombo->addString("Blue");
        drawnCombo->addString("Green");
        drawnCombo->setCurSel(1);
        // A braced list needs one element type to loop over, hence the cast of the owner-drawn box
        // to its base.
        for (ComboBox* box : {combo, editable, static_cast<ComboBox*>(drawnCombo)})
            box->setVisible(true);

        edit = placeIn(*this, new EditBox(EditId, this), EditId, 10, 160, 140, 22);
        edit->setText("Pat Doe");
        placeIn(*this, new NoBorderEditBox(NoBorderEditId, this), NoBorderEditId, 160, 160, 140, 22)
            ->setText("no border");
        placeIn(*this, new PasswordEditBox(PasswordEditId, this), PasswordEditId, 310, 160, 150, 22)
            ->setText("secret");
        placeIn(*this, new MultiLineEditBox(MultiLineEditId, this, true), MultiLineEditId, 10, 200, 290, 70)
            ->setText("First line\r\nSecond line");

        auto* check = placeIn(*this, new CheckBox(CheckId, this, false), CheckId, 310, 200, 120, 20);
        check->getImp()->setValue("Itemize");
        fieldCheck = placeIn(*this, new CheckBox(FieldCheckId, this, true), FieldCheckId, 440, 200, 16, 16);
        // For this field check box the value is its mark: it starts as X, and the test's click
        // turns it into a single blank.
        fieldCheck->getImp()->setValue("X");
        auto* radio = placeIn(*this, new RadioButton(RadioId, this, false), RadioId, 310, 230, 120, 20);
        radio->getImp()->setValue("Joint");
        auto* fieldRadio =
            placeIn(*this, new RadioButton(FieldRadioId, this, true), FieldRadioId, 440, 230, 16, 16);
        fieldRadio->getImp()->setChecked(true);
        auto* bar = placeIn(*this, new ColorBox(ColorBarId, this), ColorBarId, 5, 290, 620, 6);
        bar->setBackgroundColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Orange));
    }

    void addTopic(int id, const char* title, int level, TopicMgmt::TopicStatus status, int instance) {
        TopicMgmt::Topic::Definition definition;
        definition.id = id;
        definition.title = title;
        definition.nestingLevel = level;
        TopicMgmt::TopicPtr topic(new TopicMgmt::Topic(definition));
        topic->setStatus(status);
        topics->addString(title);
        // The title was appended, so getCount() - 1 is its row: for the third topic the count is 3
        // and the handle goes to row 2. The handle is allocated here and freed by the destructor.
        topics->setItemObject(topics->getCount() - 1, new TopicMgmt::TopicHandle(topic, instance));
    }
};

class StandardControlsDialogTest : public ControlsTest {};

TEST_F(StandardControlsDialogTest, ADialogHoldsOneControlOfEachKindAndTheyAnswerTheUserThere) {
    EveryControlDialog dialog;
    // The answer is set up before doModal() because that call returns only when the dialog has
    // ended; the steps run while it is open.
    answerDialog(
        [&](HWND hwnd) {
            // Pending messages are worked off first, so that the controls are drawn before the
            // picture is taken.
            runUntilIdle();
            const std::string path =
                std::filesystem::current_path().string() + "/standard_controls_dialog.png";
            EXPECT_TRUE(saveWindowPng(hwnd, path));
            for (int id = ListId; id <= ColorBarId; ++id) {
                const HWND control = GetDlgItem(hwnd, id);
                ASSERT_NE(control, nullptr) << id;
                EXPECT_TRUE(IsWindowVisible(control)) << id;
            }

            chooseComboItem(GetDlgItem(hwnd, ComboId), 2);
            // Row 1 is Savings, which starts off. The point 5 pixels in and 3 below the row's top
            // lies on its mark, so the click flips it.
            click(GetDlgItem(hwnd, ToggleListId),
                  POINT{5, listItemRect(GetDlgItem(hwnd, ToggleListId), 1).top + 3});
            EXPECT_EQ(dialog.log.entries,
                      (std::vector<ItemLog::Entry>{{700, dialog.combo, 2}, {703, dialog.toggles, 1}}));
            click(GetDlgItem(hwnd, EditId));
            // The click may put the caret anywhere in the text; End moves it behind the last
            // letter, so that the typed character is appended.
            pressKey(VK_END);
            type("!");
            EXPECT_EQ(dialog.edit->getText(), "Pat Doe!");
            click(GetDlgItem(hwnd, FieldCheckId));
            EXPECT_EQ(dialog.fieldCheck->getImp()->getValue(), " ");

            // Enter on the focused bitmap button means that button.
            dialog.focusButton(dialog.getCancelButtonId());
            pressKey(VK_RETURN);
        },
        DialogMatcher{resources::EmptyDialog, ""});
    // A result of 2 shows that Enter took the focused Cancel button and not OK.
    EXPECT_EQ(dialog.doModal(), 2);
}

} // namespace
