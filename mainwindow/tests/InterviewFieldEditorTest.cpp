// The interview's field editor on a page of inputs bound to a return: it
// fills the input from its field, stores what the user typed, keeps the user
// in a field whose entry was refused, moves on with Enter like Tab, marks
// tentative entries, completes and corrects typing against the field's
// pattern, and stores a list's choice as it is made.

#include "html/tests/PageTestSupport.h"

#include "datatier/model/TaxDataMgrHandle.h"
#include "html/elements/FormFieldElementFactory.h"
#include "mainwindow/InterviewFieldEditor.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/mvc/MvcEvents.h"

namespace {

using Primitives::StringPtr;

const char* const kCatalog = R"(return|1|us|Federal|1
form|112|1|1|N|Info|Info
field|7|11|11|1||1|Social security number
field|20|30|10|3||3|Occupation
field|40|F|10|4||4|Wages
field|30|30|1|5|R|5|Filing status
choice||
choice|1|Single
choice|2|Married filing jointly
)";

class InterviewFieldEditorTest : public htmltest::ReturnPageTest {
protected:
    InterviewFieldEditorTest() : ReturnPageTest(kCatalog) {
        load(R"(<div id="content">
<input id="ssn" type="text" name="112.7" maxlength="11">
<input id="job" type="text" name="112.20" maxlength="10">
<input id="wages" type="text" name="112.40" maxlength="10">
<select id="status" name="112.30"></select>
</div>)");
    }

    HTMLMgmt::MVFormFieldElementPtr input(const std::string& id) {
        return HTMLMgmt::FormFieldElementFactory::getInstance().createFormFieldElement(element(id));
    }
    static std::string textOf(const HTMLMgmt::MVFormFieldElementPtr& input) { return *input->getValue(); }
    static void show(const HTMLMgmt::MVFormFieldElementPtr& input, const std::string& text) {
        input->setValue(StringPtr(new std::string(text)));
    }
    std::string stored(int id) { return *field(112, 1, id).getData(false); }

    // The user types the text into the input the editor has, with the caret
    // at the end, as the key going down and coming up.
    void typeInto(UIMgmt::InterviewFieldEditor& editor, const HTMLMgmt::MVFormFieldElementPtr& input,
                  const std::string& text) {
        MvcMgmt::MvcKeyEvent down(nullptr, 400, 0, 0, 22);
        editor.keyPressed(down);
        show(input, text);
        document->setSelectionRange(static_cast<int>(text.size()), static_cast<int>(text.size()));
        MvcMgmt::MvcKeyEvent up(nullptr, 401, 0, 0, 22);
        editor.keyReleased(up);
    }

    UIMgmt::InterviewFieldEditor editor;
};

TEST_F(InterviewFieldEditorTest, StoresTheEntryAndKeepsTheUserInAFieldWhoseEntryWasRefused) {
    setValue(112, 1, 20, "Baker");
    const HTMLMgmt::MVFormFieldElementPtr job = input("job");
    ASSERT_TRUE(editor.beginEdit(federal, job, 1, true));
    EXPECT_EQ(textOf(job), "Baker");
    EXPECT_TRUE(editor.getEditedField() == field(112, 1, 20));

    show(job, "Carpenter");
    EXPECT_TRUE(editor.commitEdit());
    EXPECT_EQ(stored(20), "Carpenter");

    const HTMLMgmt::MVFormFieldElementPtr ssn = input("ssn");
    ASSERT_TRUE(editor.beginEdit(federal, ssn, 1, false));
    show(ssn, "12A-45-6789");
    EXPECT_FALSE(editor.commitEdit());
    EXPECT_EQ(stored(7), "") << "a refused entry is not stored";
    EXPECT_FALSE(editor.lastCommitSucceeded());
    EXPECT_FALSE(editor.beginEdit(federal, job, 1, false)) << "the user stays in the refused field";
    EXPECT_TRUE(editor.getElement() == ssn);
    EXPECT_EQ(textOf(ssn), "12A-45-6789") << "the user's text stays for correcting";

    show(ssn, "123-45-6789");
    EXPECT_TRUE(editor.commitEdit());
    EXPECT_EQ(stored(7), "123-45-6789");
    EXPECT_TRUE(editor.beginEdit(federal, job, 1, false));
}

// A refusal of an edit made elsewhere (another window's field) does not hold
// the user in the interview's field.
TEST_F(InterviewFieldEditorTest, ARefusalInAnotherFieldDoesNotHoldTheEditedOne) {
    ASSERT_TRUE(editor.beginEdit(federal, input("job"), 1, false));
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(field(112, 1, 7), "not a number");
    EXPECT_TRUE(editor.lastCommitSucceeded());
    EXPECT_TRUE(editor.beginEdit(federal, input("wages"), 1, false));
}

// A page of the return that another took the place of may still show, its
// field focused, when the new return has no copy of that field's form: the
// field is not taken up, and nothing is thrown.
TEST_F(InterviewFieldEditorTest, AFieldOfAFormTheReturnDoesNotHoldIsNotTakenUp) {
    setValue(112, 1, 20, "Baker");
    ASSERT_TRUE(editor.beginEdit(federal, input("job"), 1, false));
    bool began = true;
    EXPECT_NO_THROW(began = editor.beginEdit(federal, input("wages"), 2, false));
    EXPECT_FALSE(began);
    EXPECT_TRUE(editor.getElement().isNull());
    EXPECT_EQ(stored(20), "Baker");
}

TEST_F(InterviewFieldEditorTest, EnterMovesOnLikeTab) {
    ASSERT_TRUE(editor.beginEdit(federal, input("job"), 1, false));
    MvcMgmt::MvcKeyEvent enter(nullptr, 400, 0, 0, UIMgmt::InterviewFieldEditor::KeyEnter);
    editor.keyPressed(enter);
    EXPECT_EQ(enter.getKeyCode(), UIMgmt::InterviewFieldEditor::KeyTab);
    EXPECT_TRUE(editor.lastKeyWasTab());
}

TEST_F(InterviewFieldEditorTest, ATentativeEntryShowsItsMarkInTheLastColumn) {
    const struct {
        const char* id;
        int field;
        const char* entry;
        const char* shown;
    } cases[] = {
        {"wages", 40, "125", "*      125"},
        {"job", 20, "abcd", "abcd     *"},
        {"job", 20, "abcdefghij", "abcdefghij"}, // as long as the input: no room for the mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const HTMLMgmt::MVFormFieldElementPtr shown = input(c.id);
        setValue(112, 1, c.field, "");
        DataMgmt::TaxDataMgrHandle::getInstance().markEstimated(field(112, 1, c.field));
        ASSERT_TRUE(editor.beginEdit(federal, shown, 1, false));
        show(shown, c.entry);
        ASSERT_TRUE(editor.commitEdit());
        EXPECT_EQ(textOf(shown), c.shown);
    }
}

TEST_F(InterviewFieldEditorTest, TypingIsCompletedAndCorrectedByTheFieldsPattern) {
    const HTMLMgmt::MVFormFieldElementPtr ssn = input("ssn");
    ASSERT_TRUE(editor.beginEdit(federal, ssn, 1, false));
    typeInto(editor, ssn, "123");
    EXPECT_EQ(textOf(ssn), "123-") << "the one character the pattern forces next is filled in";
    typeInto(editor, ssn, "123-4");
    EXPECT_EQ(textOf(ssn), "123-4");
    EXPECT_TRUE(testdriver::beeps().empty()) << "keys the pattern takes";
    typeInto(editor, ssn, "123-4x");
    EXPECT_EQ(textOf(ssn), "123-4") << "a letter the pattern cannot take is undone";
    EXPECT_EQ(testdriver::beeps(), std::vector<UINT>{MB_OK}) << "with a beep";

    // With the caret inside the text nothing is filled in; the text is
    // still checked.
    show(ssn, "12");
    MvcMgmt::MvcKeyEvent down(nullptr, 400, 0, 0, 22);
    editor.keyPressed(down);
    show(ssn, "123");
    document->setSelectionRange(1, 1);
    MvcMgmt::MvcKeyEvent up(nullptr, 401, 0, 0, 22);
    editor.keyReleased(up);
    EXPECT_EQ(textOf(ssn), "123");

    // A field without a pattern takes any typing.
    const HTMLMgmt::MVFormFieldElementPtr job = input("job");
    ASSERT_TRUE(editor.beginEdit(federal, job, 1, false));
    typeInto(editor, job, "q");
    EXPECT_EQ(textOf(job), "q");
}

// An amount typed as a W-2 prints it gets through key by key, nothing typed
// for the person, and is stored rounded to the dollar; the input then shows
// what the return holds. A letter does not get through.
TEST_F(InterviewFieldEditorTest, AnAmountTypedWithCentsGetsThroughKeyByKeyAndIsStoredInDollars) {
    const HTMLMgmt::MVFormFieldElementPtr wages = input("wages");
    ASSERT_TRUE(editor.beginEdit(federal, wages, 1, false));
    const std::string typed = "$25,000.75";
    for (std::size_t keys = 1; keys <= typed.size(); ++keys) {
        typeInto(editor, wages, typed.substr(0, keys));
        ASSERT_EQ(textOf(wages), typed.substr(0, keys));
    }
    typeInto(editor, wages, typed + "x");
    EXPECT_EQ(textOf(wages), typed) << "a letter is undone";
    EXPECT_TRUE(editor.commitEdit());
    EXPECT_EQ(*field(112, 1, 40).getData(true), "25001");
    EXPECT_EQ(textOf(wages), "25001");
}

// An option chosen in a list is stored as it is chosen, with the click that
// chose it or the key, as a box's tick is: the list need not be left first.
TEST_F(InterviewFieldEditorTest, AnOptionChosenInAListIsStoredAsItIsChosen) {
    const HTMLMgmt::MVFormFieldElementPtr status = input("status");
    setValue(112, 1, 30, "1");
    ASSERT_TRUE(editor.beginEdit(federal, status, 1, false));
    EXPECT_EQ(textOf(status), "1");

    show(status, "2");
    editor.commitCheckable();
    EXPECT_EQ(stored(30), "2") << "chosen with the mouse";
    EXPECT_FALSE(editor.hasUncommittedEntry());

    show(status, "1");
    MvcMgmt::MvcKeyEvent down(nullptr, 400, 0, 0, 22);
    editor.keyPressed(down);
    MvcMgmt::MvcKeyEvent up(nullptr, 401, 0, 0, 22);
    editor.keyReleased(up);
    EXPECT_EQ(stored(30), "1") << "chosen with the keys";
    EXPECT_TRUE(editor.getElement() == status) << "the list keeps the editor";

    // A text typed but not left is not stored by a click elsewhere on it.
    const HTMLMgmt::MVFormFieldElementPtr job = input("job");
    ASSERT_TRUE(editor.beginEdit(federal, job, 1, false));
    show(job, "Baker");
    editor.commitCheckable();
    EXPECT_EQ(stored(20), "");
}

TEST_F(InterviewFieldEditorTest, TheActiveElementIsTheInterviewsClipboardTarget) {
    EXPECT_TRUE(UIMgmt::getCurrentInterviewElement().isNull());
    EXPECT_FALSE(UIMgmt::isInterviewElementActive());
    const HTMLMgmt::MVFormFieldElementPtr job = input("job");
    ASSERT_TRUE(editor.beginEdit(federal, job, 1, false));
    EXPECT_TRUE(UIMgmt::getCurrentInterviewElement() == job);
    EXPECT_TRUE(UIMgmt::isInterviewElementActive());
    input("wages")->getElement()->focus();
    EXPECT_FALSE(UIMgmt::isInterviewElementActive());
}

} // namespace
