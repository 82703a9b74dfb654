// The display-value combo box: the user sees and picks display texts, the
// program reads and selects stored values.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/properties/DisplayValuePairs.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Windows.h"
#include "toolkit/controls/DisplayValueComboBox.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::DisplayValueComboBox;

class DisplayValueComboBoxTest : public StandardControlsTest {
protected:
    DisplayValueComboBox* makeBox(int id, bool restricted) {
        auto* box = place(new DisplayValueComboBox(static_cast<unsigned short>(id), root, restricted), id, 10,
                          10 + 40 * (id - 501), 200, 120);
        box->setVisible(true);
        Properties::DisplayValuePairs pairs;
        pairs.add("Single", "1");
        pairs.add("Married filing jointly", "2");
        pairs.add("Head of household", "4");
        box->setPairs(pairs);
        runUntilIdle();
        return box;
    }
    HWND boxWindow(int id) { return findControl(view(), id); }
};

TEST_F(DisplayValueComboBoxTest, TheUserPicksDisplayTextsAndTheProgramReadsStoredValues) {
    DisplayValueComboBox* box = makeBox(501, true);
    const HWND hwnd = boxWindow(501);
    EXPECT_EQ(comboBoxState(hwnd).items,
              (std::vector<std::string>{"Single", "Married filing jointly", "Head of household"}));
    EXPECT_EQ(box->getText(), ""); // nothing chosen yet

    chooseComboItem(hwnd, 2);
    EXPECT_EQ(comboBoxState(hwnd).text, "Head of household");
    EXPECT_EQ(box->getText(), "4");
    EXPECT_EQ(box->getString(1), "2");
    EXPECT_EQ(box->getDisplayText(1), "Married filing jointly");
    EXPECT_EQ(box->getString(9), "");

    EXPECT_EQ(box->findStringExact(0, "2"), 1);
    EXPECT_EQ(box->findStringExact(0, "Single"), -1); // by stored value only
    EXPECT_EQ(box->selectString("2"), 0);
    EXPECT_EQ(comboBoxState(hwnd).selection, 1);
    EXPECT_EQ(box->getText(), "2");

    // An unknown value changes nothing in a drop-down list.
    EXPECT_EQ(box->selectString("7"), -1);
    EXPECT_EQ(comboBoxState(hwnd).selection, 1);
    EXPECT_EQ(box->getText(), "2");
    EXPECT_EQ(box->getCount(), 3);
}

TEST_F(DisplayValueComboBoxTest, AddedStringsAndDuplicateDisplayTexts) {
    DisplayValueComboBox* box = makeBox(502, true);
    EXPECT_EQ(box->addString("Other"), 3);
    EXPECT_EQ(box->getString(3), "Other");
    box->addPair("Single", "9"); // a second item that shows the same
    EXPECT_EQ(box->selectString("9"), 0);
    EXPECT_EQ(box->getText(), "1"); // the first pair that shows it

    box->resetContent();
    EXPECT_EQ(box->getCount(), 0);
    EXPECT_EQ(box->getString(0), "");
    EXPECT_EQ(box->findStringExact(0, "1"), -1);
}

TEST_F(DisplayValueComboBoxTest, AnUnrestrictedBoxTakesTypedTextsAndUnknownValues) {
    DisplayValueComboBox* box = makeBox(503, false);
    EXPECT_FALSE(box->isRestricted());
    const ComboBoxState state = comboBoxState(boxWindow(503));
    ASSERT_NE(state.edit, nullptr);
    click(state.edit);
    type("Widowed");
    EXPECT_EQ(box->getText(), "Widowed");

    // A stored value that is none of the choices becomes an item whose pair
    // it is too.
    EXPECT_EQ(box->selectString("5"), 0);
    EXPECT_EQ(box->getCount(), 4);
    EXPECT_EQ(box->getString(3), "5");
    EXPECT_EQ(box->getDisplayText(3), "5");
    EXPECT_EQ(box->getText(), "5");
    // Selecting it again adds nothing.
    box->selectString("1");
    EXPECT_EQ(box->selectString("5"), 0);
    EXPECT_EQ(box->getCount(), 4);
}

} // namespace
