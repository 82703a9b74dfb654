/*
 * Checks what a report compiler adds to a page when it is driven call by call instead of from a
 * display list, with one test compiling a list for comparison of fonts. The fixture begins a page
 * once, and each add call appends to that page in order, so earlier calls in a test decide which
 * paragraph later ones join. Results are mostly compared as the string from describe, where P0
 * stands for a paragraph, P1 for one begun by a line break, and the brackets hold the children.
 * The remaining tests cover form titles, radio group ids, tab stops, field lengths and jump
 * targets.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/FormSyncInfo.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using Primitives::MVImmutableFormIdentifier;
using screentest::describe;

// Used as the form whose titles carry no copy number unless one is asked for.
const MVImmutableFormIdentifier Info(92, false);
const MVImmutableFormIdentifier W2(52, false);

// A report page built by hand, as the report compilers and the printing of
// memos build theirs.
class ScreenPageBuildingTest : public screentest::ScreenTest {
protected:
    // The fixture owns the page that beginReport returns, while the reporter goes on adding to it.
    // The reporter is declared first, so it is built before this body needs it and destroyed after
    // the page.
    ScreenPageBuildingTest() : reporter(sample.federal) { report.reset(reporter.beginReport(nullptr)); }

    ReportGlyphCompiler reporter;
    std::unique_ptr<ReportGlyph> report;
};

TEST_F(ScreenPageBuildingTest, TextLinesBecomeLineBreakParagraphs) {
    struct Case {
        std::string text;
        std::string delimiter;
        std::string paragraphs;
    };
    // A carriage return is dropped when the line feed delimits, as in the first case, but kept
    // before "|". A delimiter at the start or end yields an empty paragraph there, and an empty
    // delimiter leaves the text as one paragraph, split into words only.
    const Case cases[] = {
        {"first\r\nsecond\r\n", "\n", "P1['first'] P1['second'] P1['']"},
        // Lines ended by a line feed alone keep every character.
        {"ab\ncd", "\n", "P1['ab'] P1['cd']"},
        {"\nx", "\n", "P1[''] P1['x']"},
        {"a\r|b", "|", "P1['a\r'] P1['b']"},
        {"no delimiter", "", "P1['no ' 'delimiter']"},
    };
    for (const Case& c : cases) {
        // A fresh compiler and page for each case keep the paragraphs of earlier cases out of the
        // description.
        ReportGlyphCompiler memo(sample.federal);
        std::unique_ptr<ReportGlyph> page(memo.beginReport(nullptr));
        memo.addTextLines(6, c.text, c.delimiter);
        EXPECT_EQ(describe(*page), c.paragraphs) << c.text;
        EXPECT_EQ(screentest::textsIn(*page).front()->getFontId(), 6);
    }
}

// addText joins whatever paragraph is open, whether a text or a glyph opened it. Five calls
// therefore give three paragraphs.
TEST_F(ScreenPageBuildingTest, ATextParagraphStaysOpenForMoreText) {
    reporter.addTextParagraph(3, "Title");
    reporter.addText(1, "more");
    reporter.addGlyphInNewParagraph(new TextGlyph(1, "alone", 0));
    reporter.addText(1, "joins");
    reporter.addTextParagraph(1, "next");
    EXPECT_EQ(describe(*report), "P0['Title' 'more'] P0['alone' 'joins'] P0['next']");
}

TEST_F(ScreenPageBuildingTest, FormTitlesNameTheFormAndItsCopy) {
    // The W-2 cases read copy 2, so it has to exist first; a copy that is absent makes
    // buildFormTitle throw, as copy 3 does at the end.
    sample.federal.getOrCreateForm(W2, 2);
    struct Case {
        MVImmutableFormIdentifier form;
        int copyToRead;
        int copyToShow;
        bool withTitle;
        std::string title;
    };
    // The parts are joined by " - " in the order name, title, copy. A copy to show adds its number
    // even when no copy is read, while reading copy 1 adds a number for the W-2 but not for Info.
    const Case cases[] = {
        {Info, 0, 0, false, "Info"},
        {Info, 1, 0, true, "Info - Taxpayer information"},
        {Info, 0, 2, false, "Info - Copy 2"},
        {W2, 2, 0, false, "W-2 - Copy 2"},
        {W2, 1, 0, true, "W-2 - Wage and Tax Statement - Copy 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reporter.buildFormTitle(c.form, c.copyToRead, c.copyToShow, c.withTitle), c.title);

    // A worksheet's menu name loses its dash.
    DataMgmt::TaxDataStoreHandle store =
        screentest::storeFrom("return|1|us|Federal|1\n"
                              "form|93|1|1|N| - Worksheet A |  Its title \n");
    // The blanks around the name and the title are trimmed too: " - Worksheet A " and "  Its title
    // " become "Worksheet A - Its title".
    ReportGlyphCompiler other(store.createTaxReturn(DataMgmt::kFederalReturn));
    EXPECT_EQ(other.buildFormTitle(MVImmutableFormIdentifier(93, false), 0, 0, true),
              "Worksheet A - Its title");

    // A copy the return does not have is the data tier's refusal.
    EXPECT_THROW(reporter.buildFormTitle(W2, 3, 0, false), Exceptions::MavletException);
}

// Both calls leave their title in the same first paragraph, but with the last argument true the
// caller gets no glyph back. The title with text opens a paragraph of its own and gets a blank
// before the added text.
TEST_F(ScreenPageBuildingTest, FormTitlesGoInlineOrIntoAParagraph) {
    EXPECT_NE(reporter.addFormTitle(1, Info, 0, 0, false, false), nullptr);
    EXPECT_EQ(reporter.addFormTitle(1, Info, 0, 0, false, true), nullptr);
    reporter.addFormTitleWithText("(continued)", 3, Info, 0, 0, false, false);
    EXPECT_EQ(describe(*report), "P0['Info' 'Info'] P0['Info ' '(continued)']");
}

// The origin is set before the controls, since they take their logical position from it.
TEST_F(ScreenPageBuildingTest, InputControlsStandAtTheOriginInTheFocusOrder) {
    reporter.setOrigin(4, 0);
    EditBoxGlyph* edit = reporter.addEditBox(10, "abc");
    EditBoxGlyph* labeled = reporter.addLabeledEditBox(20, 3, "x");
    CheckBoxGlyph* check = reporter.addCheckBox(2);
    RadioButtonGlyph* radio = reporter.addRadioButton(9);
    EXPECT_EQ(describe(*report), "P1[edit edit checkbox radio]");
    EXPECT_EQ(edit->getLineCount(), 1);
    EXPECT_EQ(labeled->getLineCount(), 3);
    EXPECT_EQ(labeled->getLogPos(), GraphicsMgmt::Point(4, 0));
    EXPECT_EQ(check->getLogWidth(), 2);
    EXPECT_EQ(radio->getGroupId(), 9);
    const GlyphTabStopsPtr tabs = reporter.getTabStops();
    // getFirst and getNext step through the stops one after another, so these four checks depend
    // on their order.
    EXPECT_EQ(tabs->getFirst(), edit);
    EXPECT_EQ(tabs->getNext(), labeled);
    EXPECT_EQ(tabs->getNext(), check);
    EXPECT_EQ(tabs->getNext(), radio);
}

// An id counts as used once a button has it: with a button on 255, the next free id is 254.
TEST_F(ScreenPageBuildingTest, UniqueRadioGroupsCountDownFrom255) {
    EXPECT_EQ(reporter.getUniqueRadioGroupID(), 255);
    RadioButtonGlyph* first = reporter.addRadioButton(255);
    EXPECT_EQ(reporter.getUniqueRadioGroupID(), 254);
    // Buttons of one id share its group.
    RadioButtonGlyph* second = reporter.addRadioButton(255);
    EXPECT_EQ(first->getGroupInfo().get(), second->getGroupInfo().get());
    // With 255 already used, ids 0 to 254 fill all 256 values of a std::uint8_t, and the next
    // request has nothing left to return.
    for (int id = 0; id < 255; ++id)
        reporter.addRadioButton(static_cast<std::uint8_t>(id));
    glyphtest::expectMavletException([&] { reporter.getUniqueRadioGroupID(); },
                                     "No unique Radio Group ID found", "ScreenGlyphCompiler",
                                     "getUniqueRadioGroupID");
}

namespace {

// A wizard's text: a fixed text the wizard page sets.
class WizardText : public DynamicTextGlyph {
public:
    explicit WizardText(TextGlyph* text) : DynamicTextGlyph(text) {}
    // Differs from the wrapped glyph's "place holder", so the two texts can be told apart.
    std::string getText() override { return "from the wizard"; }
};

} // namespace

TEST_F(ScreenPageBuildingTest, AWizardTextStandsBeforeItsTextGlyph) {
    reporter.addWizardText(new WizardText(new TextGlyph(1, "place holder", 0)));
    // The wizard glyph appears as "?", with the text glyph it wraps following as a child of the
    // same paragraph.
    EXPECT_EQ(describe(*report), "P1[? 'place holder']");
}

// The list's font number is not the page's: font 1 comes out as 17, 27 or 19 depending on the
// marks before it. Each text is a single word and so a single glyph, which gives one font per
// text.
TEST_F(ScreenPageBuildingTest, AReportPageCompilesItsListInTheFontsOfItsIndentLevel) {
    DisplayListBuilder b;
    b.text(1, "a").mark('3').text(1, "b").mark('1').mark('1').text(1, "c").text(13, "d").mark('2').text(3,
                                                                                                        "e");
    const DataMgmt::DisplayListPtr items = b.build();
    ReportGlyphCompiler compiler(items.get(), sample.federal, 1);
    std::unique_ptr<ReportGlyph> page(compiler.createReportPage());
    std::vector<int> fonts;
    for (TextGlyph* text : screentest::textsIn(*page))
        fonts.push_back(text->getFontId());
    EXPECT_EQ(fonts, (std::vector<int>{17, 27, 19, 20, 18}));
}

// The display length is the smaller of the requested length and the field's own 20, so 100 is cut
// to 20 while 0 and 5 pass unchanged.
TEST_F(ScreenPageBuildingTest, AReportCapsFieldWidthsAndKeepsTheFirstJumpTarget) {
    const DataMgmt::FormFieldHandle field = sample.federal.getTaxForm(Info, 1).getFormField(1); // 20 long
    EXPECT_EQ(reporter.getFieldDisplayLength(field, 0), 0);
    EXPECT_EQ(reporter.getFieldDisplayLength(field, 5), 5);
    EXPECT_EQ(reporter.getFieldDisplayLength(field, 100), 20);

    const FormSyncInfoPtr first(new FormSyncInfo(sample.federal, Info, 1, 1));
    reporter.setFormSyncInfo(first);
    // This second target must have no effect; the check below compares pointers, so an equal copy
    // of the first would fail too.
    reporter.setFormSyncInfo(FormSyncInfoPtr(new FormSyncInfo(sample.federal, W2, 1, 10)));
    EXPECT_EQ(reporter.getFormSyncInfo().get(), first.get());
    EXPECT_TRUE(reporter.getFormAuditSyncInfo().isNull());
}

} // namespace
