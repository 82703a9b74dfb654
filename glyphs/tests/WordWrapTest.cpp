#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/WordWrapGlyphVisitor.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;

// A paragraph at (20, 30), 100 wide, whose glyphs the tests size by hand.
// Fonts have an ascent of 10 and lines 13 high.
class WordWrapTest : public glyphtest::GlyphTest {
protected:
    explicit WordWrapTest(int kind = 1) : paragraph(static_cast<std::uint8_t>(kind)) {
        paragraph.setBounds(20, 30, 100, 0);
    }

    // A picture of that size: the wrap places it and nothing else moves it.
    Glyph* box(int width, int height) {
        auto* glyph = new ImageGlyph("nosuchpicture");
        glyph->setSize(width, height);
        paragraph.appendChild(glyph);
        return glyph;
    }
    TextGlyph* word(const std::string& text, int width) {
        auto* glyph = new TextGlyph(1, text, 0);
        glyph->setSize(width, 13);
        paragraph.appendChild(glyph);
        return glyph;
    }
    // Wraps the paragraph and answers its height.
    int wrap(int lineWidth, int indent = 0) {
        WordWrapGlyphVisitor wrapper(&canvas.graphics(), lineWidth, indent);
        paragraph.accept(wrapper);
        finalIndent = wrapper.getIndent();
        return wrapper.getHeight();
    }
    // Where each glyph stands within the paragraph.
    std::vector<Point> places() {
        std::vector<Point> out;
        for (int i = 0; i < paragraph.getComponentCount(); ++i) {
            const Glyph* glyph = paragraph.getChildGlyph(i);
            if (dynamic_cast<const IndentGlyph*>(glyph) == nullptr)
                out.emplace_back(glyph->getX() - 20, glyph->getY() - 30);
        }
        return out;
    }

    glyphtest::Canvas canvas{300, 300};
    ParagraphGlyph paragraph;
    int finalIndent = 0;
};

TEST_F(WordWrapTest, ALineBreaksBeforeTheGlyphThatWouldPassItsWidth) {
    struct Case {
        std::vector<int> widths;
        std::vector<Point> places;
        int height;
    };
    const Case cases[] = {
        {{40, 40, 40}, {{0, 0}, {40, 0}, {0, 13}}, 26},
        // Ending exactly at the width stays on the line.
        {{40, 40, 20}, {{0, 0}, {40, 0}, {80, 0}}, 13},
        // Wider than the line: on a line of its own, past the width.
        {{120}, {{0, 0}}, 13},
        {{60, 120, 10}, {{0, 0}, {0, 13}, {0, 26}}, 39},
    };
    for (const Case& c : cases) {
        while (paragraph.getComponentCount() > 0)
            paragraph.removeChild(paragraph.getChildGlyph(0));
        for (int width : c.widths)
            box(width, 13);
        EXPECT_EQ(wrap(100), c.height);
        const std::vector<Point> got = places();
        ASSERT_EQ(got.size(), c.places.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.places[i]) << i;
    }
}

class ParagraphWrapTest : public WordWrapTest {
protected:
    ParagraphWrapTest() : WordWrapTest(0) {}
};

TEST_F(ParagraphWrapTest, AParagraphIsItsGapAndTheHeightsOfItsLines) {
    box(60, 16);
    box(60, 18);
    EXPECT_EQ(wrap(100), 10 + 16 + 18);
    EXPECT_EQ(places(), (std::vector<Point>{{0, 10}, {0, 26}}));
    // Nothing to place: the gap alone.
    ParagraphGlyph empty(0);
    WordWrapGlyphVisitor wrapper(&canvas.graphics(), 100, 0);
    empty.accept(wrapper);
    EXPECT_EQ(wrapper.getHeight(), 10);
}

TEST_F(WordWrapTest, PunctuationAloneNeverStartsALine) {
    struct Case {
        std::string text;
        bool staysOnTheLine;
    };
    const Case cases[] = {{",", true},   {"; ", true},  {":", true},
                          {".  ", true}, {"a,", false}, {" ,", false}};
    for (const Case& c : cases) {
        while (paragraph.getComponentCount() > 0)
            paragraph.removeChild(paragraph.getChildGlyph(0));
        word("filling", 100);
        word(c.text, 8);
        wrap(100);
        EXPECT_EQ(places()[1], c.staysOnTheLine ? Point(100, 0) : Point(0, 13)) << "'" << c.text << "'";
    }
}

TEST_F(WordWrapTest, ALineWidthOfZeroNeverBreaks) {
    box(80, 13);
    box(80, 13);
    box(80, 13);
    EXPECT_EQ(wrap(0), 13);
    EXPECT_EQ(places(), (std::vector<Point>{{0, 0}, {80, 0}, {160, 0}}));
}

TEST_F(WordWrapTest, AnIndentMovesTheStartOfTheFollowingLines) {
    paragraph.appendChild(new IndentGlyph(3, false));
    box(60, 13);
    box(60, 13);
    EXPECT_EQ(wrap(100), 26);
    EXPECT_EQ(places(), (std::vector<Point>{{15, 0}, {15, 13}}));
    EXPECT_EQ(finalIndent, 0);

    // In the middle of a line it waits for the next line; a cumulative one
    // carries on to the paragraphs after it.
    while (paragraph.getComponentCount() > 0)
        paragraph.removeChild(paragraph.getChildGlyph(0));
    box(40, 13);
    paragraph.appendChild(new IndentGlyph(2, true));
    box(40, 13);
    box(40, 13);
    wrap(100, 1);
    EXPECT_EQ(places(), (std::vector<Point>{{5, 0}, {45, 0}, {15, 13}}));
    EXPECT_EQ(finalIndent, 3);
}

TEST_F(WordWrapTest, ALineStandsItsGlyphsOnOneBaseline) {
    auto* bullet = new FormCircleGlyph(Point(0, 0), 1);
    bullet->setSize(5, 5);
    paragraph.appendChild(bullet);
    TextGlyph* text = word("item", 32);
    auto* radio = new RadioButtonGlyph(RadioButtonGroupInfoPtr(new RadioButtonGroupInfo(1)));
    radio->setSize(11, 11);
    paragraph.appendChild(radio);
    EXPECT_EQ(wrap(100), 13);
    // The bullet is centred in the line, the text hangs from the baseline
    // by its ascent, and the radio button stands 2 below the line's top.
    EXPECT_EQ(bullet->getLocation(), Point(20, 30 + 4));
    EXPECT_EQ(text->getLocation(), Point(25, 30));
    EXPECT_EQ(radio->getLocation(), Point(57, 32));
}

TEST_F(WordWrapTest, AHypertextSpansTheWordsItHolds) {
    word("see ", 32);
    auto* link = new HypertextGlyph(HyperLinkInfoPtr(new HyperLinkInfo(0, "x")));
    paragraph.appendChild(link);
    for (const char* text : {"one ", "two ", "three"}) {
        auto* glyph = new TextGlyph(1, text, 0);
        glyph->setSize(40, 13);
        link->appendChild(glyph);
    }
    wrap(100);
    // The words are placed inside the link; its bounds cover both lines.
    EXPECT_EQ(glyphtest::edges(link->getBounds()), (std::vector<int>{20, 30, 100, 56}));
}

} // namespace
