#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "glyphs/compilers/HelpGlyphCompiler.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using screentest::describe;

class HelpCompilerTest : public screentest::ScreenTest {
protected:
    HelpGlyph& help(DisplayListBuilder& builder, bool suppressTitleLine) {
        list = builder.build();
        helper = std::make_unique<HelpGlyphCompiler>(list.get(), sample.federal, suppressTitleLine);
        helpPage.reset(helper->compileHelp());
        return *helpPage;
    }

    std::vector<int> fonts() {
        std::vector<int> out;
        for (TextGlyph* text : screentest::textsIn(*helpPage))
            out.push_back(text->getFontId());
        return out;
    }

    std::unique_ptr<HelpGlyphCompiler> helper;
    std::unique_ptr<HelpGlyph> helpPage;
};

TEST_F(HelpCompilerTest, EveryLinkOfAHelpPageHasABulletAndItsOwnParagraph) {
    DisplayListBuilder b;
    b.text(1, "Topics").link(1, "mv:helpfile=fs.htm").text(1, "Filing status").mark(']');
    b.link(2, "www.example.com").text(3, "More").mark(']');
    HelpGlyph& page = help(b, true);
    EXPECT_EQ(page.getTitle(), "Topics");
    EXPECT_EQ(describe(page),
              "list*[P1[image indent link['Filing ' 'status']] P0[image indent link['More']] P0]");
    auto& indent = static_cast<IndentGlyph&>(*page.getChildGlyph(0)->getChildGlyph(0)->getChildGlyph(1));
    EXPECT_EQ(indent.getAmount(), 3);
    EXPECT_FALSE(indent.isCumulative());
    auto& link = static_cast<HypertextGlyph&>(*page.getChildGlyph(0)->getChildGlyph(0)->getChildGlyph(2));
    EXPECT_EQ(link.getLinkInfo()->getLink(), "../us/fs.htm");
    // The normal font is the help font; the others stay.
    EXPECT_EQ(fonts(), (std::vector<int>{28, 28, 3}));
}

TEST_F(HelpCompilerTest, TheTitleLineIsDrawnAfterALineBreakUnlessSuppressed) {
    DisplayListBuilder b;
    b.text(1, "Topics").text(1, "Read on");
    EXPECT_EQ(describe(help(b, false)), "list*[P1 P1['Topics' 'Read ' 'on']]");
    EXPECT_EQ(helpPage->getTitle(), "Topics");
}

TEST_F(HelpCompilerTest, AHelpPageIsTextAndLinksOnly) {
    DisplayListBuilder b;
    b.text(1, "Title").mark('P').formId(92).field(1, 5).table(0, 0, 0, 0).mark('w').tableCell(0, 0);
    b.item('I').putText(4, "picture");
    b.beginList('1', 1).mark('c').mark('(').mark(')').pageButton(1, "Next").text(1, "text");
    EXPECT_EQ(describe(help(b, true)), "list*[P1['text']]");
    EXPECT_TRUE(helper->getPageButtons().empty());
}

TEST_F(HelpCompilerTest, ASingleTextWithBulletedLinks) {
    HelpGlyphCompiler single(nullptr, sample.federal, false);
    std::unique_ptr<HelpGlyph> page(single.compileHelpText("Read this first", 1));
    single.addHelpBullet("mv:helpfile=a.htm", "First link");
    single.addHelpBullet("b.htm", "Second");
    EXPECT_EQ(describe(*page), "P1['Read ' 'this ' 'first' image indent link['First ' 'link']] "
                               "P0[image indent link['Second']] P0");
    helpPage = std::move(page);
    EXPECT_EQ(fonts(), (std::vector<int>{28, 28, 28, 28, 28, 28}));
    EXPECT_EQ(single.getHotSpots()->getHyperLinkInfo(screentest::textsIn(*helpPage).back())->getLink(),
              "b.htm");

    HelpGlyphCompiler bold(nullptr, sample.federal, false);
    helpPage.reset(bold.compileHelpText("Bold", 3));
    EXPECT_EQ(fonts(), (std::vector<int>{3}));
}

} // namespace
