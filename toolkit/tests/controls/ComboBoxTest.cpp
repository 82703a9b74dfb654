// Combo boxes: choosing items as a user does, the hand-off of a choice to
// an interview pane, selecting by text, the edit field and the clipboard,
// and owner-drawn boxes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/Clipboard.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::ComboBox;
using ControlMgmt::OwnerDrawnComboBox;

// Each box is placed in `root` with one number serving as both the container key and the window's
// control id, which is how boxWindow can find it again from the view.
class ComboBoxTest : public StandardControlsTest {
protected:
    // The box is shown first and filled afterwards in the order given, so in these tests an item's
    // index is its position in `items`. The closing runUntilIdle works off the messages this
    // leaves, so a test starts from a settled box.
    ComboBox* makeBox(int id, bool dropDownList, std::vector<std::string> items) {
        auto* box =
            place(new ComboBox(static_cast<unsigned short>(id), root, dropDownList), id, 10, 10, 160, 120);
        box->setVisible(true);
        for (const std::string& item : items)
            box->addString(item);
        runUntilIdle();
        return box;
    }
    HWND boxWindow(int id) { return findControl(view(), id); }
};

TEST_F(ComboBoxTest, ADropDownListStaysHiddenUntilShownAndReportsTheUsersChoices) {
    auto* box = place(new ComboBox(201, root), 201, 10, 10, 160, 120);
    const HWND hwnd = boxWindow(201);
    // The style word does not contain WS_VISIBLE (0x10000000), which agrees with the next check:
    // the window exists as soon as the box is made, but nothing shows until setVisible(true).
    EXPECT_EQ(inspect(hwnd).style, 0x40200203u);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    box->setVisible(true);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    for (const char* item : {"Single", "Married filing jointly", "Head of household"})
        box->addString(item);
    ItemLog log;
    box->setItemListener(&log);

    // Choosing through the window must have four effects: one event that carries the index, a new
    // selection, the text of that item and the modified mark. Index 2 is the third item added,
    // "Head of household".
    chooseComboItem(hwnd, 2);
    EXPECT_EQ(log.entries, (std::vector<ItemLog::Entry>{{700, box, 2}}));
    EXPECT_EQ(box->getCurSel(), 2);
    EXPECT_EQ(box->getText(), "Head of household");
    EXPECT_TRUE(box->isModified());

    // The program's own choice is not the user's.
    box->clearModified();
    // The modified mark was cleared just before because the user's choice had set it; otherwise
    // the later check could not tell whether setCurSel leaves it alone. The log stays at the one
    // entry from that earlier choice.
    box->setCurSel(0);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_FALSE(box->isModified());
    // The mark can also be set by hand, without any choice being made.
    box->setModified();
    EXPECT_TRUE(box->isModified());

    box->setEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    box->setVisible(false);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

// The interview pane as the screens make it: a viewport that listens to
// the choices of its combo boxes.
class TestInterviewPane : public TestViewport, public MvcMgmt::MvcItemListener {
public:
    // Passes the event on to `log`, so a test can compare what the pane received with what a
    // listener set on the box would have recorded.
    void itemSelected(MvcMgmt::MvcItemEvent& event) override { log.itemSelected(event); }
    ItemLog log;
};

// Answers null for a viewport of any other class, including the plain TestViewport that is the
// root. That null is what sets an interview pane apart from other viewports.
MvcMgmt::MvcItemListener* asTestInterviewPane(ControlMgmt::Viewport* viewport) {
    return dynamic_cast<TestInterviewPane*>(viewport);
}

// Puts a second viewport with its own window inside the root and a box inside that, so that the
// same user action can be tried within an interview pane and outside one.
class InterviewComboTest : public ComboBoxTest {
protected:
    // The order matters. The build callback is the only place that assigns `pane`, and it runs
    // from the root's buildContent, so it must be set before the base SetUp; the lines after that
    // call already use the pane. The listener test is installed first so that it is in force
    // before any box is made.
    void SetUp() override {
        ComboBox::setInterviewListenerTest(asTestInterviewPane);
        root->build = [this](TestViewport& self) {
            pane = addChild(self, new TestInterviewPane, 1);
            pane->createPeer(&self, false);
        };
        ComboBoxTest::SetUp();
        pane->setBounds(0, 0, 400, 300);
        inPane = addChild(*pane, new ComboBox(202, pane), 202);
        inPane->setBounds(10, 10, 160, 120);
        inPane->setVisible(true);
        inPane->addString("Yes");
        inPane->addString("No");
        runUntilIdle();
    }
    // The listener test is set on the class and not on one box, so it would outlast this fixture
    // and affect later tests if it were not taken away here.
    void TearDown() override { ComboBox::setInterviewListenerTest(nullptr); }

    TestInterviewPane* pane = nullptr;
    ComboBox* inPane = nullptr;
};

TEST_F(InterviewComboTest, AChoiceInAnEnabledInterviewPaneReachesThePane) {
    // The search starts at the pane's own window, because the box was made with the pane as its
    // parent and not the root.
    const HWND hwnd = findControl(windowOf(*pane), 202);
    ASSERT_NE(hwnd, nullptr);
    chooseComboItem(hwnd, 1);
    EXPECT_EQ(pane->log.entries, (std::vector<ItemLog::Entry>{{700, inPane, 1}}));

    // A disabled pane stops only the hand-off. The choice still moves the box's selection to 0,
    // while the pane's log keeps its single entry from before.
    pane->setEnabled(false);
    chooseComboItem(hwnd, 0);
    EXPECT_EQ(pane->log.entries.size(), 1u);
    EXPECT_EQ(inPane->getCurSel(), 0);
}

TEST_F(InterviewComboTest, AChoiceInAnyOtherViewportStaysWithTheBox) {
    ComboBox* elsewhere = makeBox(203, true, {"A", "B"});
    elsewhere->setBounds(420, 10, 120, 120);
    // This box sits directly in the root, for which asTestInterviewPane answers null, so the
    // selection changes and the pane hears nothing.
    chooseComboItem(boxWindow(203), 1);
    EXPECT_EQ(elsewhere->getCurSel(), 1);
    EXPECT_TRUE(pane->log.entries.empty());
}

TEST_F(ComboBoxTest, SelectStringTakesFreeTextOnlyInABoxTheUserMayTypeInto) {
    // selectString answers 0 or -1 for success or failure, not an index. "BETA" finds "beta", so
    // case does not matter. An unknown "Gamma" is appended at index 2 when the user may type,
    // raising the count to 3, but is refused in a list. Empty text fails in both kinds.
    const struct {
        bool dropDownList;
        const char* text;
        int answer;
        int selected;
        int count;
    } cases[] = {
        {false, "beta", 0, 1, 2}, {false, "Gamma", 0, 2, 3},  {false, "", -1, -1, 2},
        {true, "BETA", 0, 1, 2},  {true, "Gamma", -1, -1, 2}, {true, "", -1, -1, 2},
    };
    // Every case gets a new box, with ids 211 to 216, so that an item added by one case cannot
    // change the count seen by the next.
    int id = 210;
    for (const auto& c : cases) {
        ComboBox* box = makeBox(++id, c.dropDownList, {"alpha", "beta"});
        // Starting with a selection shows that a failed call clears it: the expected -1 could not
        // be told from an untouched box otherwise.
        box->setCurSel(0);
        EXPECT_EQ(box->selectString(c.text), c.answer) << c.text << (c.dropDownList ? " in a list" : "");
        EXPECT_EQ(box->getCurSel(), c.selected) << c.text;
        EXPECT_EQ(box->getCount(), c.count) << c.text;
        // "Gamma" has five letters like "alpha", and such a tie leaves the earlier text in place.
        EXPECT_EQ(box->getImp()->getLongestString(), "alpha");
    }
}

TEST_F(ComboBoxTest, TheLongestStringIsTheFirstOfTheLongestTextsAdded) {
    ComboBox* box = makeBox(220, true, {"abc", "de", "xyz"});
    ControlMgmt::ComboBoxImp* imp = box->getImp();
    EXPECT_EQ(imp->getLongestString(), "abc");
    // insertString does not update the longest string; in this test only texts given to addString
    // count, so "abc" remains although a longer item now stands first.
    box->insertString(0, "much longer");
    EXPECT_EQ(imp->getLongestString(), "abc");
    EXPECT_EQ(box->getString(0), "much longer");
    // Index -1 appends. The box holds four items by now, so the new one gets index 4.
    EXPECT_EQ(box->insertString(-1, "end"), 4);
    box->deleteString(0);
    EXPECT_EQ(box->getString(0), "abc");
    // An index past the end answers an empty string and does not fail.
    EXPECT_EQ(box->getString(40), "");
    box->resetContent();
    EXPECT_EQ(imp->getLongestString(), "");
    EXPECT_EQ(box->getCount(), 0);
}

TEST_F(ComboBoxTest, TheDropDownListHasRoomForItsItemsAndItsFrame) {
    ComboBox* box = makeBox(221, true, {"a", "b", "c"});
    ControlMgmt::ComboBoxImp* imp = box->getImp();
    imp->setItemHeight(0, 16);
    // Five rows of 16 make 80, and the other 10 are added on top. The item height is set
    // beforehand so that the result does not depend on the font.
    EXPECT_EQ(imp->getDropDownHeight(5), 90);
    imp->setDroppedWidth(240);
    EXPECT_EQ(imp->getDroppedWidth(), 240);
    imp->showDropDown(true);
    EXPECT_TRUE(imp->isDroppedDown());
    // The window's own state is checked as well as the answer of `imp`, so the two cannot drift
    // apart unnoticed.
    EXPECT_TRUE(comboBoxState(boxWindow(221)).dropped);
    imp->showDropDown(false);
    EXPECT_FALSE(imp->isDroppedDown());
}

TEST_F(ComboBoxTest, TypingIntoTheEditFieldMarksTheBoxModifiedAndRaisesNothing) {
    ComboBox* box = makeBox(222, false, {"alpha"});
    ItemLog log;
    box->setItemListener(&log);
    const HWND edit = comboBoxState(boxWindow(222)).edit;
    ASSERT_NE(edit, nullptr);
    // The click gives the edit field the keyboard focus, without which the typed keys would not go
    // there.
    click(edit);
    type("Kim");
    EXPECT_EQ(box->getText(), "Kim");
    EXPECT_TRUE(box->isModified());
    EXPECT_TRUE(log.entries.empty());

    // The clipboard works on the edit field's selection.
    ControlMgmt::ComboBoxImp* imp = box->getImp();
    // The end position is exclusive, so 0 to 3 selects all of "Kim". Copy and cut need a selection
    // to work on.
    SendMessageA(boxWindow(222), CB_SETEDITSEL, 0, MAKELPARAM(0, 3));
    EXPECT_TRUE(imp->canCopy());
    imp->copy();
    EXPECT_EQ(clipboardText(), std::optional<std::string>("Kim"));
    imp->cut();
    EXPECT_EQ(box->getText(), "");
    EXPECT_FALSE(imp->canCut());
    // A text other than the one just cut shows that paste reads the current clipboard.
    setClipboardText("Lee");
    EXPECT_TRUE(imp->canPaste());
    imp->paste();
    EXPECT_EQ(box->getText(), "Lee");
    emptyClipboard();
    EXPECT_FALSE(imp->canPaste());
    // Only the order of the two widths is checked, since the pixel counts depend on the font.
    EXPECT_GT(imp->getTextWidth("Lee Lee"), imp->getTextWidth("Lee"));
}

// An owner-drawn box that draws its items as the base does and counts them.
class CountingBox : public OwnerDrawnComboBox {
public:
    using OwnerDrawnComboBox::OwnerDrawnComboBox;
    // Notes the item's index before handing the event to the base, so the order in `drawn` is the
    // order of drawing. A repaint adds the same index again, and the last element is the latest
    // item drawn.
    void drawItem(MvcMgmt::MvcPaintEvent& event) override {
        drawn.push_back(event.getItem());
        OwnerDrawnComboBox::drawItem(event);
    }
    std::vector<int> drawn;
};

TEST_F(ComboBoxTest, AnOwnerDrawnBoxDrawsItsItemsOnlyWhenItHasAnyAndIsNeverModified) {
    auto* box = place(new CountingBox(230, root), 230, 10, 10, 160, 120);
    ItemLog log;
    box->setItemListener(&log);
    const HWND hwnd = boxWindow(230);
    EXPECT_EQ(inspect(hwnd).style, 0x40210613u);
    box->setVisible(true);
    runUntilIdle();
    // Showing the empty box and letting its messages run must not ask for a single item to be
    // drawn.
    EXPECT_TRUE(box->drawn.empty());
    EXPECT_EQ(comboBoxState(hwnd).itemHeight, 11);

    box->addString("Red");
    box->addString("Green");
    // Marks the whole window for repainting; the drawing itself happens when runUntilIdle delivers
    // the paint message.
    InvalidateRect(hwnd, nullptr, TRUE);
    runUntilIdle();
    EXPECT_FALSE(box->drawn.empty());
    chooseComboItem(hwnd, 1);
    EXPECT_EQ(log.entries, (std::vector<ItemLog::Entry>{{700, box, 1}}));
    EXPECT_EQ(box->drawn.back(), 1);
    // Unlike the plain combo box, this kind ignores setModified, and the user's choice above does
    // not change that.
    box->setModified();
    EXPECT_FALSE(box->isModified());
}

} // namespace
