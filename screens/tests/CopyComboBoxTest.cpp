// The copy selector hands the copy the user picks to its owner window.

#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "formpane/CopyComboBox.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;

// Keeps the picks in order, so a test can see a missing, doubled or misplaced call.
class OwnerWindow : public TestViewport, public UIMgmt::CopySelectorOwner {
public:
    void selectCopy(int index) override { picked.push_back(index); }
    std::vector<int> picked;
};

class CopyComboBoxTest : public ControlsTest {
protected:
    // The selector in a window of the given kind, with three copies.
    void host(TestViewport* owner) {
        // The callback sets selector, so the window must be hosted before the lines below use it.
        owner->build = [this](TestViewport& self) {
            selector = addChild(self, new UIMgmt::CopyComboBox(6044, &self), 6044);
        };
        hostViewport(owner, model);
        selector->setBounds(10, 10, 120, 100);
        selector->setVisible(true);
        for (const char* text : {"Copy 1", "Copy 2", "Copy 3"})
            selector->addString(text);
        // Selecting from code does not count as a pick: the owner's list in the test below holds
        // just the three user choices.
        selector->setCurSel(0);
        testdriver::runUntilIdle();
    }

    HWND selectorWindow() const {
        testdriver::WindowQuery query;
        query.id = 6044;
        return testdriver::findWindow(query);
    }

    MvcMgmt::MvcPresentationModel model;
    UIMgmt::CopyComboBox* selector = nullptr;
};

TEST_F(CopyComboBoxTest, EveryPickGoesToTheOwnerWithItsIndex) {
    auto* owner = new OwnerWindow;
    host(owner);
    EXPECT_EQ(testdriver::comboBoxState(selectorWindow()).items.size(), 3u);
    // The selector starts at 0, so each of the three picks changes the selection.
    testdriver::chooseComboItem(selectorWindow(), 2);
    testdriver::chooseComboItem(selectorWindow(), 0);
    testdriver::chooseComboItem(selectorWindow(), 1);
    EXPECT_EQ(owner->picked, (std::vector<int>{2, 0, 1}));
}

// A plain TestViewport is not a CopySelectorOwner, so there is nobody to tell. The pick still
// moves the selector's own selection from 0 to 1.
TEST_F(CopyComboBoxTest, AWindowThatOwnsNoCopiesIgnoresPicks) {
    host(new TestViewport);
    testdriver::chooseComboItem(selectorWindow(), 1);
    EXPECT_EQ(selector->getCurSel(), 1);
}

} // namespace
