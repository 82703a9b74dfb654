// The masked edit box as a user types into it: changes the mask cannot
// complete are undone, the continuation the mask expects is typed and
// selected, Backspace is never undone.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/MaskedEditBox.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::MaskedEditBox;

constexpr int BoxId = 401;
const char* const SsnMask = "[0-9]{3}-[0-9]{2}-[0-9]{4}";

class MaskedEditBoxTest : public StandardControlsTest {
protected:
    MaskedEditBox* makeBox(const std::string& mask, bool autofill) {
        box = place(new MaskedEditBox(BoxId, root, false), BoxId, 10, 10, 200, 24);
        box->setMask(mask);
        box->setOptionFlag(autofill);
        click(hwnd());
        return box;
    }
    HWND hwnd() { return findControl(view(), BoxId); }
    EditState state() { return editState(hwnd()); }

    MaskedEditBox* box = nullptr;
};

TEST_F(MaskedEditBoxTest, TypingWhatTheMaskExpectsTypesTheRestAndSelectsIt) {
    struct Case {
        const char* mask;
        bool autofill;
        const char* typed;
        const char* text;
        int selectionStart, selectionEnd;
    } cases[] = {
        // One way on: typed in the case of the letter before it, and
        // selected so that the next key replaces it.
        {"YES|NO", true, "n", "no", 1, 2},
        {"YES|NO", true, "Y", "YES", 1, 3},
        // Without autofill nothing is typed; the rest (nothing) is selected.
        {"YES|NO", false, "n", "n", 1, 1},
        // A lone separator is typed and not selected.
        {SsnMask, true, "123", "123-", 4, 4},
        {SsnMask, true, "12345", "123-45-", 7, 7},
        // A continuation that begins with a digit is never typed.
        {"A1B|C", true, "a", "a", 1, 1},
        // Several ways on with a common beginning: only that, not selected.
        {"ABC|ABD", true, "a", "ab", 2, 2},
        // The check is made in upper case: lower-case typing fits a mask in capitals.
        {"[A-Z]{2}", true, "ca", "ca", 2, 2},
    };
    for (const Case& c : cases) {
        makeBox(c.mask, c.autofill);
        type(c.typed);
        const EditState s = state();
        EXPECT_EQ(s.text, c.text) << c.mask << " " << c.typed;
        EXPECT_EQ(s.selectionStart, c.selectionStart) << c.mask << " " << c.typed;
        EXPECT_EQ(s.selectionEnd, c.selectionEnd) << c.mask << " " << c.typed;
        root->removeWithKey(BoxId);
    }
}

TEST_F(MaskedEditBoxTest, AKeyTheMaskCannotTakeIsUndoneToTheStateBeforeIt) {
    makeBox(SsnMask, true);
    type("12");
    box->clearModified();
    // Selection and modified flag come back with the text.
    box->getImp()->setSelection(0, 1);
    type("x");
    EXPECT_EQ(state().text, "12");
    EXPECT_EQ(state().selectionStart, 0);
    EXPECT_EQ(state().selectionEnd, 1);
    EXPECT_FALSE(state().modified);
    EXPECT_TRUE(beeps().empty());

    // Typing over the selection with a digit fits.
    type("9");
    EXPECT_EQ(state().text, "92");
    EXPECT_TRUE(state().modified);

    box->setBeepOnReject(true);
    pressKey(VK_END);
    type("a");
    EXPECT_EQ(state().text, "92");
    EXPECT_EQ(beeps(), (std::vector<UINT>{MB_OK}));
}

TEST_F(MaskedEditBoxTest, BackspaceIsNeverUndoneAndOnlyTheTextBeforeTheCaretIsChecked) {
    makeBox(SsnMask, true);
    type("123456");
    EXPECT_EQ(state().text, "123-45-6");
    // Deleting the first separator leaves a text the mask cannot match.
    box->getImp()->setSelection(4, 4);
    pressKey(VK_BACK);
    EXPECT_EQ(state().text, "12345-6");

    // A digit typed at the front fits up to the caret; what follows is not checked.
    pressKey(VK_HOME);
    type("9");
    EXPECT_EQ(state().text, "912345-6");
    EXPECT_EQ(state().selectionStart, 1);
}

// A box whose text the mask takes whole, with nothing to follow, is full:
// a key that would add to it anywhere rings the bell and changes nothing,
// even with the bell off for other refusals. Ctrl+A and the new digits
// replace the number whole.
TEST_F(MaskedEditBoxTest, AFullBoxRingsAtOneMoreCharacterAndKeepsItsText) {
    struct Case {
        const char* mask;
        const char* typed;
        int caret;
        const char* more;
        const char* text; // after `more` at `caret`
        bool rings;
    } cases[] = {
        // A whole number: nothing more fits, at the front, inside or at the end.
        {SsnMask, "123456789", 0, "1", "123-45-6789", true},
        {SsnMask, "123456789", 5, "4", "123-45-6789", true},
        {SsnMask, "123456789", 11, "0", "123-45-6789", true},
        // A number not yet whole takes a digit inside, as before.
        {SsnMask, "1234567", 0, "9", "9123-45-67", false},
        // A mask that lets more follow is never full.
        {"[0-9]+", "60450", 5, "1", "604501", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " + " + c.more + " at " + std::to_string(c.caret));
        makeBox(c.mask, true);
        type(c.typed);
        box->getImp()->setSelection(c.caret, c.caret);
        const std::size_t rungBefore = beeps().size();
        type(c.more);
        EXPECT_EQ(state().text, c.text);
        EXPECT_EQ(beeps().size() - rungBefore, c.rings ? 1u : 0u);
        root->removeWithKey(BoxId);
    }

    makeBox(SsnMask, true);
    type("123456789");
    box->getImp()->setSelection(4, 4);
    pressKey('A', Control);
    type("987654321");
    EXPECT_EQ(state().text, "987-65-4321");
}

TEST_F(MaskedEditBoxTest, AProgramChangeAfterAKeyIsCheckedAgainstTheStateBeforeTheKey) {
    makeBox("[0-9]*", false);
    type("42");
    // No key went before this change: one that cannot match goes back to
    // the text before the last key.
    box->getImp()->replaceSelection("x");
    EXPECT_EQ(state().text, "4");
    EXPECT_EQ(state().selectionStart, 1);

    // The empty mask lets any text through.
    box->setMask("");
    box->setText("anything at all");
    EXPECT_EQ(state().text, "anything at all");
    EXPECT_TRUE(box->isTextField());
    box->setTextField(false);
    EXPECT_FALSE(box->isTextField());
}

TEST_F(MaskedEditBoxTest, ARightAlignedBoxReportsToItselfAsAnyMaskedBox) {
    auto* right = place(new MaskedEditBox(402, root, true), 402, 10, 40, 200, 24);
    EXPECT_EQ(right->getKeyListener(), right);
    EXPECT_EQ(right->getItemListener(), right);
    EXPECT_NE(inspect(findControl(view(), 402)).style & ES_RIGHT, 0u);
    right->setMask("[0-9]*");
    click(findControl(view(), 402));
    type("7a8");
    EXPECT_EQ(right->getText(), "78");
}

} // namespace
