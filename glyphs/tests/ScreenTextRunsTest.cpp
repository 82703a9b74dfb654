/*
 * Checks how the screen compiler turns the text runs, links, macros and buttons of a display list
 * into word glyphs, hot spots and button records. Most tests fill a DisplayListBuilder, compile it
 * through the fixture, then compare the string from describe or query the compiler's hot spots and
 * buttons. Those queries read the fixture's current page, compiler and list, so they must follow
 * the compile they belong to. The help file test makes its compilers without a list and asks them
 * for link targets directly.
 */
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/win/WinColorImp.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using screentest::describe;
using screentest::textsIn;

const Primitives::MVImmutableFormIdentifier Info(92, false);

class ScreenTextRunsTest : public screentest::ScreenTest {
protected:
    // The page's hot spots as (text, id).
    std::vector<std::string> hotTexts() {
        std::vector<std::string> out;
        // An id of -1 means the text is no hot spot, and such texts are left out. The others read
        // like "status#3".
        for (TextGlyph* text : textsIn(*page))
            if (compiler->getHotSpots()->getHotSpotId(text) != -1)
                out.push_back(text->getText() + "#" +
                              std::to_string(compiler->getHotSpots()->getHotSpotId(text)));
        return out;
    }
};

// The blanks stay with the word before them, so "one  two three" is cut into 'one  ', 'two ' and
// 'three'. Leading blanks become a word of their own, an empty run still gives one empty glyph,
// and a comma cuts nothing by itself.
TEST_F(ScreenTextRunsTest, ATextRunIsCutAfterEachRunOfBlanks) {
    struct Case {
        std::string text;
        std::string words;
    };
    const Case cases[] = {
        {"one  two three", "P1['one  ' 'two ' 'three']"},
        {"ends  ", "P1['ends  ']"},
        {" lead", "P1[' ' 'lead']"},
        {"", "P1['']"},
        {"a, b", "P1['a, ' 'b']"},
    };
    for (const Case& c : cases) {
        DisplayListBuilder b;
        b.text(1, c.text);
        EXPECT_EQ(describe(compile(b)), c.words) << c.text;
    }
}

TEST_F(ScreenTextRunsTest, AFontSwitchMakesEveryWordMultifont) {
    DisplayListBuilder b;
    // The literal is split because a hex escape takes in all hex digits that follow: the 3 and the
    // b would otherwise join \x7f. The word "big " stands before the switch and must come out
    // multifont too.
    b.text(1, "big \x7f"
              "3bold words");
    compile(b);
    const std::vector<TextGlyph*> words = textsIn(*page);
    ASSERT_EQ(words.size(), 3u);
    for (TextGlyph* word : words)
        EXPECT_NE(dynamic_cast<MultifontTextGlyph*>(word), nullptr) << word->getText();
}

TEST_F(ScreenTextRunsTest, AWebAddressEndingAPlainLineBecomesALinkOfItsOwn) {
    DisplayListBuilder b;
    b.text(1, "see www.Example.com").text(1, "plain text").link(2, "next").text(1, "linked").mark(']');
    InterviewGlyph& root = compile(b);
    // The address gets a hypertext inside the same paragraph, followed by an empty text glyph.
    // That glyph counts in textsIn, so index 3 below is 'plain ', not 'text'.
    EXPECT_EQ(describe(root), "P1['see ' link['www.Example.com'] '' 'plain ' 'text' link['linked']]");
    auto& link = static_cast<HypertextGlyph&>(*root.getChildGlyph(0)->getChildGlyph(1));
    EXPECT_EQ(link.getLinkInfo()->getLink(), "www.Example.com");
    // A link made from an address has id 0, while the explicit link here was given id 2.
    EXPECT_EQ(link.getLinkInfo()->getLinkId(), 0);
    auto& address = static_cast<TextGlyph&>(*link.getChildGlyph(0));
    EXPECT_TRUE(address.isUnderline());
    EXPECT_EQ(glyphtest::plain(GraphicsMgmtImp::toColorRef(address.getColor())),
              glyphtest::poolColor(GraphicsMgmt::ColorId_Black));
    // The line after it is no link, and the next link has a glyph and a
    // target of its own.
    EXPECT_EQ(hotTexts(), (std::vector<std::string>{"www.Example.com#3", "linked#3"}));
    EXPECT_FALSE(textsIn(root)[3]->isUnderline());
    // Both links report hot spot id 3, so the id cannot tell them apart; the target has to be
    // looked up by glyph.
    EXPECT_EQ(compiler->getHotSpots()->getHyperLinkInfo(textsIn(root).back())->getLink(), "next");

    // Only the last word is looked at.
    DisplayListBuilder first;
    first.text(1, "http://a.b then");
    EXPECT_EQ(describe(compile(first)), "P1['http://a.b ' 'then']");
}

TEST_F(ScreenTextRunsTest, EveryWordOfALinkIsAHotSpotOfOneHypertext) {
    DisplayListBuilder b;
    // Both text runs between the link and its closing mark go into one hypertext, and "after"
    // becomes its sibling in the paragraph.
    b.link(5, "topic").text(1, "Filing status").text(1, "more").mark(']').text(1, "after");
    InterviewGlyph& root = compile(b);
    EXPECT_EQ(describe(root), "P1[link['Filing ' 'status' 'more'] 'after']");
    EXPECT_EQ(hotTexts(), (std::vector<std::string>{"Filing #3", "status#3", "more#3"}));
    auto* hypertext = static_cast<HypertextGlyph*>(root.getChildGlyph(0)->getChildGlyph(0));
    for (int i = 0; i < hypertext->getComponentCount(); ++i) {
        Glyph* word = hypertext->getChildGlyph(i);
        EXPECT_EQ(compiler->getHotSpots()->getHypertextGlyph(word), hypertext);
        const HyperLinkInfoPtr link = compiler->getHotSpots()->getHyperLinkInfo(word);
        // The assertion ends the test before a null link could be dereferenced below.
        ASSERT_FALSE(link.isNull());
        EXPECT_EQ(link->getLink(), "topic");
        EXPECT_EQ(link->getLinkId(), 5);
        EXPECT_TRUE(static_cast<TextGlyph*>(word)->isUnderline());
    }
    EXPECT_FALSE(textsIn(root).back()->isUnderline());
}

TEST_F(ScreenTextRunsTest, TheLinesOfALinkAreNotSearchedForWebAddresses) {
    DisplayListBuilder b;
    // The address ends its line, which in a plain line would make it a link. Inside an open link
    // it must stay an ordinary word, so no hypertext is nested in another.
    b.link(1, "outer").text(1, "go to www.a.com").text(1, "still").mark(']');
    InterviewGlyph& root = compile(b);
    EXPECT_EQ(describe(root), "P1[link['go ' 'to ' 'www.a.com' 'still']]");
}

TEST_F(ScreenTextRunsTest, LinkTargetsOfHelpFilesAreRelativePaths) {
    DataMgmt::TaxDataStoreHandle store = screentest::storeFrom(R"(return|1|us|Federal|1
return|5|ca|California|1
form|92|1|1|N|Info|Taxpayer information
field|1|30|20|1||1|First name
form|540|5|1|N|540|State return
)");
    const DataMgmt::TaxReturnHandle federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    const DataMgmt::TaxReturnHandle state = store.createTaxReturn(5);
    struct Case {
        const DataMgmt::TaxReturnHandle* taxReturn;
        std::string text;
        std::string link;
    };
    // The mv: prefix must be in lower case, while helpfile matches in any case. In a help file
    // path blanks are dropped and a comma becomes a slash, so "Filing status, page 2.htm" ends as
    // "Filingstatus/page2.htm". Federal paths go below ../us/ even when they already start with
    // us/; state paths go below ../State/ca/ unless they start with us/. {sc} becomes the return's
    // code, with or without the prefix, and the comma of a TOPICHELP link is kept.
    const Case cases[] = {
        {&federal, "mv:helpfile=faq/Filing status, page 2.htm", "../us/faq/Filingstatus/page2.htm"},
        {&federal, "mv:HelpFile=us/x.htm", "../us/us/x.htm"},
        {&state, "mv:helpfile=us/x.htm", "../us/x.htm"},
        {&state, "mv:HELPFILE=x.htm", "../State/ca/x.htm"},
        {&state, "mv:TOPICHELP=Review,page", "mv:TOPICHELP=Review,page"},
        {&state, "MV:helpfile=x.htm", "MV:helpfile=x.htm"},
        {&state, "{sc}/forms/{sc}.htm", "ca/forms/ca.htm"},
        {&federal, "mv:helpfile=../{sc}/a b.htm", "../us/../us/ab.htm"},
    };
    for (const Case& c : cases) {
        screentest::PlainScreenCompiler linker(nullptr, *c.taxReturn, 1);
        EXPECT_EQ(linker.makeHyperLinkInfo(c.text, 9)->getLink(), c.link) << c.text;
    }
}

TEST_F(ScreenTextRunsTest, ALinkTextsMacroGivesWayToItsText) {
    sample.federal.setFieldValue(Info, 1, 1, "Ann", false);
    struct Case {
        std::string text;
        std::string link;
    };
    const Case cases[] = {
        {"Help for \x01"
         "1 now",
         "Help for Ann now"},
        // A macro without text leaves nothing of itself behind.
        {"Help for \x01"
         "99 now",
         "Help for  now"},
        {"\x01"
         "2",
         "Federal"},
    };
    for (const Case& c : cases) {
        DisplayListBuilder b;
        b.link(1, c.text).text(1, "x").mark(']');
        compile(b);
        // The link's only word is "x", so the first text glyph leads to the link info under test.
        const HyperLinkInfoPtr link = compiler->getHotSpots()->getHyperLinkInfo(textsIn(*page)[0]);
        EXPECT_EQ(link->getLink(), c.link);
        // The expanded text is kept in the item for the next compile.
        EXPECT_EQ(list->getItem(0)->getText(6), c.link);
    }

    // A text that grows too long for the item is still used whole; the
    // item keeps its own text.
    const std::string name(120, 'n');
    sample.federal.setFieldValue(Info, 1, 1, name, false);
    // The unexpanded text has 152 characters and is kept by the item; expanded it has 150 + 120 =
    // 270.
    const std::string text = std::string(150, 't') + "\x01" + "1";
    DisplayListBuilder b;
    b.link(1, text).text(1, "x").mark(']');
    compile(b);
    EXPECT_EQ(compiler->getHotSpots()->getHyperLinkInfo(textsIn(*page)[0])->getLink(),
              std::string(150, 't') + name);
    EXPECT_EQ(list->getItem(0)->getText(6), text);
}

TEST_F(ScreenTextRunsTest, PageButtonsDescribeThemselvesForTheButtonRacks) {
    DisplayListBuilder b;
    b.pageButton(77, "Next").pageButton(77, "Back").pageButton(77, "Next Topic").pageButton(77, "Continue");
    b.pageButton(77, "continue")
        .pageButton(77, "Print", "PrintCmd")
        .pageButton(77, "\x01"
                        "2");
    b.pageButton(77, "hidden_forceAddNext").placedButton(3, 9, "Yes");
    compile(b);
    struct Expected {
        std::string label;
        std::string altLabel;
        int id;
        int position;
        int kind;
    };
    // Nine buttons go in and eight come out, because hidden_forceAddNext only sets a flag. Next
    // and Back trade their id 77 for 1 and 2, whereas "Next Topic" is relabelled but keeps 77.
    // Matching depends on case: "Continue" becomes CONTINUE with kind 2, "continue" stays as it is
    // with kind 0. A macro label is expanded, but its alternative label keeps the raw text.
    const Expected expected[] = {
        {"NEXT", "Next", 1, -1, 2},
        {"Back", "Back", 2, -1, 1},
        {"FINISHED", "Next Topic", 77, -1, 2},
        {"CONTINUE", "Continue", 77, -1, 2},
        {"continue", "continue", 77, -1, 0},
        {"Print", "PrintCmd", 77, -1, 0},
        {"Federal",
         "\x01"
         "2",
         77, -1, 2},
        {"YES", "Yes", 9, 3, 2},
    };
    const std::vector<CompiledButtonInfo> buttons = compiler->getPageButtons();
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].getLabel(), expected[i].label) << i;
        EXPECT_EQ(buttons[i].getAltLabel(), expected[i].altLabel) << i;
        EXPECT_EQ(buttons[i].getId(), expected[i].id) << i;
        EXPECT_EQ(buttons[i].getPosition(), expected[i].position) << i;
        EXPECT_EQ(buttons[i].getKind(), expected[i].kind) << i;
        // For page buttons the style equals the kind, so one column serves both; a task button can
        // have kind 2 and style 0.
        EXPECT_EQ(buttons[i].getStyle(), expected[i].kind) << i;
    }
    EXPECT_TRUE(compiler->isForceAddNext());
    EXPECT_FALSE(compiler->isForceNoNext());
    EXPECT_TRUE(compiler->getTaskButtons().empty());
}

TEST_F(ScreenTextRunsTest, TaskButtonsKeepTheirLabelsAndCommands) {
    DisplayListBuilder b;
    b.taskButton(12, "Next")
        .taskButton(13,
                    "\x01"
                    "4",
                    "Year");
    b.taskButton(14, "hidden_forceNoNext");
    compile(b);
    const std::vector<CompiledButtonInfo> tasks = compiler->getTaskButtons();
    // All three survive: as a task button, a hidden_ label is an ordinary label and sets no flag.
    // "Next" also keeps its case and its id 12.
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0].getLabel(), "Next");
    EXPECT_EQ(tasks[0].getId(), 12);
    EXPECT_EQ(tasks[0].getKind(), 2);
    EXPECT_EQ(tasks[0].getStyle(), 0);
    EXPECT_EQ(tasks[1].getLabel(), "2006");
    EXPECT_EQ(tasks[1].getAltLabel(), "Year");
    EXPECT_EQ(tasks[2].getLabel(), "hidden_forceNoNext");
    EXPECT_FALSE(compiler->isForceNoNext());
    EXPECT_TRUE(compiler->getPageButtons().empty());
}

TEST_F(ScreenTextRunsTest, AWordWithAMacroIsPrecededByItsMacroGlyph) {
    DisplayListBuilder b;
    b.text(1, "Hi \x01"
              "1, welcome \x01"
              "2");
    // The word glyph keeps the raw macro characters, unlike a link target, where the macro is
    // replaced by its text. Only words that contain a macro get a macro glyph in front, so
    // 'welcome ' has none.
    EXPECT_EQ(describe(compile(b)), "P1['Hi ' macro '\x01"
                                    "1, ' 'welcome ' macro '\x01"
                                    "2']");
}

} // namespace
