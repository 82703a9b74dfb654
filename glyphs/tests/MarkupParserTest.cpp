#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "glyphs/compilers/GlyphHtmlParser.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/FormSyncInfo.h"

namespace {

using namespace GlyphMgmt;
using screentest::describe;

// Records the errors it is told about and deals with those of the kinds
// it is given.
class RecordingCallback : public GlyphHtmlErrorCallback {
public:
    explicit RecordingCallback(std::vector<int> handled) : m_handled(std::move(handled)) {}
    bool reportError(int kind, const std::string& text) override {
        log.push_back(std::to_string(kind) + ":" + text);
        for (int handled : m_handled)
            if (handled == kind)
                return true;
        return false;
    }
    std::vector<std::string> log;

private:
    std::vector<int> m_handled;
};

class MarkupParserTest : public screentest::ScreenTest {
protected:
    // The page the markup makes.
    std::string parse(const std::string& markup, GlyphHtmlErrorCallback* callback = nullptr) {
        compiler = std::make_unique<screentest::PlainScreenCompiler>(nullptr, sample.federal, 1);
        page.reset(compiler->compilePage());
        compiler->parseMarkup(markup, callback);
        return describe(*page);
    }
    // The page's texts with their fonts: "a/1 b/3".
    std::string runs() {
        std::string out;
        for (TextGlyph* text : screentest::textsIn(*page))
            out += (out.empty() ? "" : " ") + text->getText() + "/" + std::to_string(text->getFontId());
        return out;
    }
};

TEST_F(MarkupParserTest, TextRunsTakeTheFontOnTopOfTheStack) {
    struct Case {
        std::string markup;
        std::string runs;
    };
    const Case cases[] = {
        {"plain text", "plain /1 text/1"},
        {"a<B>b</B>c", "a/1 b/3 c/1"},
        // The rest after the last tag is a text run even when empty.
        {"<B>b</B>", "b/3 /1"},
        {"<b>x</B>", "x/3 /1"},
        {"<STRONG>s</strong>", "s/3 /1"},
        {"<H4>Title</H4>text", "Title/13 text/1"},
        {"  lead", "lead/1"},
        {"a \r\n b  c", "a /1 b  /1 c/1"},
    };
    for (const Case& c : cases) {
        parse(c.markup);
        EXPECT_EQ(runs(), c.runs) << c.markup;
    }
}

TEST_F(MarkupParserTest, ParagraphsAndLineBreaks) {
    struct Case {
        std::string markup;
        std::string page;
    };
    const Case cases[] = {
        {"<P>  text</P>", "P0['text' '']"},
        {"a<P>b", "P1['a'] P0['' 'b']"},
        {"x<BR>   y", "P1['x'] P1['y']"},
        {"<H4>Title</H4>text", "P0['Title' 'text']"},
        {"<BLOCKQUOTE>q</BLOCKQUOTE>", "P0[' ' 'q'] P0[' ' '']"},
        // No tag where another '<' comes first or no '>' follows.
        {"a < b", "P1['a ' '< ' 'b']"},
        {"a <b <c>", "P1['a ' '<b ' '<c>']"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.markup), c.page) << c.markup;
}

TEST_F(MarkupParserTest, ListsHaveABulletOrNumberPerItem) {
    EXPECT_EQ(parse("<UL><LI>one</LI><LI>two</LI></UL>"),
              "list*[P1 P1[dot '' 'one'] P1[dot '' 'two' '']] P1['']");
    EXPECT_EQ(parse("<OL><LI>one</LI><LI>two</LI></OL>"),
              "list1[P1 P1['1.' '' 'one'] P1['2.' '' 'two' '']] P1['']");
}

TEST_F(MarkupParserTest, EntitiesAreDecodedBeforeTagsAreSought) {
    struct Case {
        std::string markup;
        std::string text;
    };
    const Case cases[] = {
        {"&gt;&LT;&amp;&quot;&apos;", "><&\"'"},
        {"&reg;&cent;&copy;&divide;", "\xAE\xA2\xA9\xF7"},
        {"&#65;&#321;", "AA"},
        {"AT&T", "ATT"},
        {"a&nbsp;&nbsp;&nbsp;b", "a  b"},
        {"&lt;B&gt;x&lt;/B&gt;", "x"},
        // Malformed references stay text; one that would give the
        // character 0 is dropped.
        {"&#;", "&#;"},
        {"&#65", "&#65"},
        {"a&#0;b&#256;c", "abc"},
    };
    for (const Case& c : cases) {
        parse(c.markup);
        EXPECT_EQ(screentest::textOf(*page), c.text) << c.markup;
    }
    parse("&lt;B&gt;x&lt;/B&gt;");
    EXPECT_EQ(runs(), "x/3 /1");
}

TEST_F(MarkupParserTest, AnAnchorWithATargetIsALinkOfItsOwn) {
    EXPECT_EQ(parse("see <A HREF=\"help.htm#top\">Get help</A> now"),
              "P1['see ' link['Get ' 'help'] ' ' 'now']");
    auto* link = static_cast<HypertextGlyph*>(page->getChildGlyph(0)->getChildGlyph(1));
    EXPECT_EQ(link->getLinkInfo()->getLink(), "help.htm#top");
    EXPECT_EQ(compiler->getHotSpots()->getHotSpotId(link->getChildGlyph(0)), 3);

    struct Case {
        std::string markup;
        std::string target;
    };
    const Case cases[] = {
        {"<A href='a b'>t</A>", "a b"},
        {"<A title=x HREF=abc>t</A>", "abc"},
        {"<a Href=\"q\" >t</a>", "q"},
    };
    for (const Case& c : cases) {
        parse(c.markup);
        auto* anchor = dynamic_cast<HypertextGlyph*>(page->getChildGlyph(0)->getChildGlyph(0));
        ASSERT_NE(anchor, nullptr) << c.markup;
        EXPECT_EQ(anchor->getLinkInfo()->getLink(), c.target) << c.markup;
    }
    // Without a target an anchor shows nothing.
    EXPECT_EQ(parse("<A>Help</A>"), "P1['']");
}

TEST_F(MarkupParserTest, MarkupItCannotUnderstandIsWrittenIntoThePage) {
    EXPECT_EQ(parse("a<FONT size=2>b"), "P1['a'] P0['Unrecognized ' 'Html: ' '<FONT ' 'size=2>'] P0['' 'b']");
    // A missing closing tag: both errors, and the rest of the fragment is
    // dropped.
    EXPECT_EQ(parse("<B>x"), "P0['Error ' 'Closing ' 'tag ' 'for ' '</B>' ' ' 'not ' 'found.'] "
                             "P0['Unrecognized ' 'Html: ' '<B>'] P0['']");
    // Elements of one tag do not nest: the first closing tag ends the
    // outer element, and the second is a tag of no known form.
    RecordingCallback quiet({1, 2});
    EXPECT_EQ(parse("<B>a<B>b</B>c</B>", &quiet), "P1['a' 'c' '']");
    EXPECT_EQ(quiet.log, (std::vector<std::string>{"2:</B>", "1:<B>", "1:</B>"}));
}

TEST_F(MarkupParserTest, ACallBackMayDealWithTheErrorsItself) {
    RecordingCallback unknownOnly({1});
    EXPECT_EQ(parse("a<FONT size=2>b", &unknownOnly), "P1['a' 'b']");
    EXPECT_EQ(unknownOnly.log, (std::vector<std::string>{"1:<FONT size=2>"}));

    RecordingCallback none({});
    EXPECT_EQ(parse("<I>i</I>", &none), "P0['Unrecognized ' 'Html: ' '<I>'] P0['' 'i'] "
                                        "P0['Unrecognized ' 'Html: ' '</I>'] P0['' '']");
    EXPECT_EQ(none.log, (std::vector<std::string>{"1:<I>", "1:</I>"}));
}

TEST_F(MarkupParserTest, AnInputElementIsAGoToFormButton) {
    EXPECT_EQ(parse("<input name=go TRT=US Form=52 Copy=5 Field=99 />"), "P0['    ' image '']");
    auto* button = static_cast<FormSyncButtonGlyph*>(page->getChildGlyph(0)->getChildGlyph(1));
    const FormSyncInfoPtr target = button->getSyncInfo();
    ASSERT_FALSE(target.isNull());
    EXPECT_EQ(target->getFormId().getImmutableID(), 52);
    // A copy beyond the form's copies is copy 1, a field the form does not
    // know its first field.
    EXPECT_EQ(target->getFormCopy(), 1);
    EXPECT_EQ(target->getFieldId().getImmutableID(), 10);
    EXPECT_FALSE(target->isCopyFromReturn());
    EXPECT_EQ(compiler->getHotSpots()->getHotSpotId(button), 4);
    EXPECT_EQ(compiler->getHotSpots()->getFormSyncInfo(button).get(), target.get());

    parse("<input name=go Form=92 Copy=1 Field=3 />");
    EXPECT_EQ(static_cast<FormSyncButtonGlyph*>(page->getChildGlyph(0)->getChildGlyph(1))
                  ->getSyncInfo()
                  ->getFieldId()
                  .getImmutableID(),
              3);

    // Without a name, or for a form the return does not hold, only the
    // paragraph of blanks.
    EXPECT_EQ(parse("<input Form=52 Field=10 />"), "P0['    ' '']");
    EXPECT_EQ(parse("<input name=x Form=77 Field=1 />"), "P0['    ' '']");
}

} // namespace
