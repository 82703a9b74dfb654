#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormFieldListBoxGlyph.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/TextGlyph.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using Primitives::MVImmutableFormIdentifier;
using screentest::describe;

const MVImmutableFormIdentifier Info(92, false);
const MVImmutableFormIdentifier W2(52, false);

class InterviewCompilerTest : public screentest::ScreenTest {
protected:
    InterviewGlyph& interview(DisplayListBuilder& builder, std::int16_t copy = 1) {
        list = builder.build();
        interviewer = std::make_unique<InterviewGlyphCompiler>(list.get(), sample.federal, copy);
        screen.reset(interviewer->compileInterview());
        return *screen;
    }

    std::unique_ptr<InterviewGlyphCompiler> interviewer;
    std::unique_ptr<InterviewGlyph> screen;
};

TEST_F(InterviewCompilerTest, TheFirstTextLineIsTheTitleAndIsNotDrawn) {
    DisplayListBuilder b;
    b.text(1, "Income").mark('P').text(1, "Wages");
    EXPECT_EQ(describe(interview(b)), "P0['Wages']");
    EXPECT_EQ(interviewer->getTitle(), "Income");
    // The page keeps the focus order when compiling ends.
    EXPECT_EQ(interviewer->getTabStops()->getCount(), 0);
}

TEST_F(InterviewCompilerTest, TheTitlesMacroIsReplaced) {
    sample.federal.setFieldValue(Info, 1, 1, "Ann", false);
    struct Case {
        std::string title;
        std::string expected;
    };
    const Case cases[] = {
        {"Hello \x01"
         "1 there",
         "Hello Ann there"},
        {"x \x01"
         "0 y",
         "x { Error Macro ID(0) } y"},
        // A macro without text takes one character on each side with it...
        {"Hi \x01"
         "99 there",
         "Hithere"},
        // ...unless it begins the title.
        {"\x01"
         "99 a",
         "\x01"
         "99 a"},
        // A number written with a blank or a leading zero is no key of the
        // title: it stays as it is.
        {"a \x01 12", "a \x01 12"},
        {"a \x01"
         "012",
         "a \x01"
         "012"},
    };
    for (const Case& c : cases) {
        DisplayListBuilder b;
        b.text(1, c.title);
        interview(b);
        EXPECT_EQ(interviewer->getTitle(), c.expected);
    }
}

TEST_F(InterviewCompilerTest, TextLinesBetweenBracesAreTheRowsOfAListBox) {
    DisplayListBuilder b;
    b.text(1, "Title").listBox(4, false, -1).text(1, "Yes").mark('O').text(1, "No").mark('}').text(1, "Next");
    EXPECT_EQ(describe(interview(b)), "listbox[rack] P1['Next']");
    ListBoxGlyph* box = interviewer->getListBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getItemCount(), 2);
    EXPECT_EQ(box->getItem(0), "Yes");
    EXPECT_EQ(box->getItem(1), "No");
    EXPECT_EQ(box->getSelectedIndex(), 1);
    EXPECT_EQ(box->getVisibleRows(), 4);
    EXPECT_FALSE(box->isMultiSelect());
    EXPECT_EQ(box->getFontId(), 17);
    EXPECT_EQ(interviewer->getTaskButtonRack(), box->getChildGlyph(0));
    EXPECT_EQ(interviewer->getFieldListBox(), nullptr);
}

TEST_F(InterviewCompilerTest, AListBoxOfAFieldShowsItsChoices) {
    DisplayListBuilder b;
    // An id that is not valid makes nothing, and the rows go on into the
    // list box before it.
    b.text(1, "Title").formId(92).mark('P').listBox(3, true, 6).text(1, "Single");
    b.listBox(2, false, 0).text(1, "Married").mark('}');
    EXPECT_EQ(describe(interview(b)), "P0 listbox");
    FormFieldListBoxGlyph* box = interviewer->getFieldListBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getFormFieldHandle().getID().getImmutableID(), 6);
    EXPECT_TRUE(box->isMultiSelect());
    EXPECT_EQ(box->getItemCount(), 2);
    EXPECT_EQ(interviewer->getListBox(), nullptr);

    // In a table cell a plain list box stands in the cell.
    DisplayListBuilder inCell;
    inCell.text(1, "Title").table(0, 0, 0, 0).mark('w').tableCell(0, 0).listBox(2, false, -1).mark('}');
    EXPECT_EQ(describe(interview(inCell)), "table[row[cell[listbox[rack]]]]");
}

TEST_F(InterviewCompilerTest, TheScreensJumpTargetIsTheFormAndItsFirstField) {
    struct Case {
        std::string name;
        std::function<void(DisplayListBuilder&)> items;
        int form;
        int field;
    };
    const Case cases[] = {
        {"a form and its first field", [](DisplayListBuilder& b) { b.formId(92).field(3, 1).field(1, 5); },
         92, 3},
        {"a second form does not replace it",
         [](DisplayListBuilder& b) { b.formId(92).formId(52).field(10, 5); }, 92, 0},
        {"an F item replaces it", [](DisplayListBuilder& b) { b.formId(92).field(1, 5).formSync(52, 10); },
         52, 10},
        {"a form after F does not", [](DisplayListBuilder& b) { b.formSync(52, 10).formId(92).field(1, 5); },
         52, 10},
    };
    for (const Case& c : cases) {
        DisplayListBuilder b;
        b.text(1, "Title").mark('P');
        c.items(b);
        interview(b);
        const FormSyncInfoPtr target = interviewer->getFormSyncInfo();
        ASSERT_FALSE(target.isNull()) << c.name;
        EXPECT_EQ(target->getFormId().getImmutableID(), c.form) << c.name;
        EXPECT_EQ(target->getFieldId().getImmutableID(), c.field) << c.name;
        EXPECT_TRUE(target->isCopyFromReturn()) << c.name;
    }
}

TEST_F(InterviewCompilerTest, FontsFollowTheIndentLevel) {
    DisplayListBuilder b;
    b.text(1, "Title").text(1, "a").text(17, "b").mark('3').text(1, "c").mark('2').mark('1').text(1, "d");
    b.text(13, "e").text(18, "f");
    interview(b);
    std::vector<int> fonts;
    for (TextGlyph* text : screentest::textsIn(*screen))
        fonts.push_back(text->getFontId());
    EXPECT_EQ(fonts, (std::vector<int>{17, 17, 27, 19, 20, 20}));
}

TEST_F(InterviewCompilerTest, FieldsComeFromTheFormCopyTheInterviewWorksOn) {
    sample.federal.getOrCreateForm(W2, 3);
    struct Case {
        int instance;
        int formCopy;
        MVImmutableFormIdentifier form;
        int copy;
    };
    const Case cases[] = {
        {2, 1, W2, 2},
        // The form copy wins where it is greater.
        {2, 3, W2, 3},
        // At most one copy beyond the three there are.
        {7, 1, W2, 4},
        // A form of one copy is always copy 1.
        {2, 3, Info, 1},
    };
    for (const Case& c : cases) {
        sample.federal.setMVInt16Property(ui_prop_interview_instance, static_cast<std::int16_t>(c.instance));
        sample.federal.setMVInt16Property(ui_prop_form_copy, static_cast<std::int16_t>(c.formCopy));
        DisplayListBuilder b;
        b.text(1, "Title").formId(c.form.getImmutableID());
        interview(b);
        std::int16_t copy = 1;
        Primitives::MVImmutableIdentifier field(10);
        interviewer->resolveFieldCopy(copy, field);
        EXPECT_EQ(copy, c.copy) << c.instance << "/" << c.formCopy;
        EXPECT_EQ(field.getImmutableID(), 10);
    }

    // The field glyph is bound to that copy.
    sample.federal.setMVInt16Property(ui_prop_interview_instance, 2);
    sample.federal.setMVInt16Property(ui_prop_form_copy, 1);
    DisplayListBuilder b;
    b.text(1, "Title").formId(52).mark('P').field(10, 8);
    InterviewGlyph& page = interview(b);
    auto& value = static_cast<FormFieldTextGlyph&>(*page.getChildGlyph(0)->getChildGlyph(0));
    EXPECT_EQ(value.getFormFieldHandle().getTaxFormHandle().getCopy(), 2);
    EXPECT_EQ(interviewer->getTabStops()->getFirst(), &value);
}

} // namespace
