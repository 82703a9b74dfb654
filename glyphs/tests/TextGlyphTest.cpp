/*
 * Checks how TextGlyph and MultifontTextGlyph paint themselves and split into words. The painting
 * tests set bounds and style, paint onto a canvas that records the drawing calls, and read back
 * texts, coordinates, colours and fonts. Expected widths such as 5 * 8 count 8 pixels per
 * character. The splitting tests need no canvas: they receive newly made word glyphs, which the
 * test owns and usually hands to texts() to be read and deleted.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/base/MavletException.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/win/WinColorImp.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Color;
using GraphicsMgmt::Point;

class TextGlyphTest : public glyphtest::GlyphTest {
protected:
    // The texts of a list of word glyphs (which the test then deletes).
    static std::vector<std::string> texts(std::vector<Glyph*>& words) {
        std::vector<std::string> result;
        for (Glyph* word : words) {
            result.push_back(static_cast<TextGlyph*>(word)->getText());
            delete word;
        }
        // The glyphs are gone by now, so the list is emptied to leave the caller no dangling
        // pointers.
        words.clear();
        return result;
    }
};

TEST_F(TextGlyphTest, PaintsItsTextInItsPoolFontAndColourAndUnderlinesTheWholeBox) {
    glyphtest::Canvas canvas(300, 100);
    TextGlyph glyph(0, "Wages", GraphicsMgmt::FontId_BoldFont, Point(4, 2), 12);
    glyph.setBounds(10, 20, 100, 13);
    glyph.setColor(Color(GraphicsMgmt::ColorId_Blue));
    glyph.setTextOffset(6);
    glyph.setUnderline(true);
    // A width of -1 means the text has not been measured yet.
    ASSERT_EQ(glyph.getExtent().width, -1);

    glyph.paint(canvas.graphics());

    const auto text = canvas.calls("TextOutA");
    ASSERT_EQ(text.size(), 1u) << canvas.journal().dump();
    EXPECT_EQ(text[0]->text, "Wages");
    // The text offset moves the text right from the bounds: 10 + 6 = 16.
    EXPECT_EQ(text[0]->coords, (std::vector<LONG>{16, 20}));
    EXPECT_EQ(glyphtest::plain(text[0]->textColor), glyphtest::poolColor(GraphicsMgmt::ColorId_Blue));
    EXPECT_EQ(text[0]->bkMode, TRANSPARENT);
    EXPECT_TRUE(glyphtest::drewWithFont(*text[0], GraphicsMgmt::FontId_BoldFont));
    // The underline spans the bounds, moved right like the text, 2 pixels
    // above the bottom, in the text's colour.
    EXPECT_EQ(canvas.drawn(), (std::vector<std::string>{"TextOutA \"Wages\" 16,20", "LineTo 116,31"}))
        << canvas.journal().dump();
    // The drawn list shows only where the line ends, so its start is taken from the last move.
    const auto moves = canvas.calls("MoveToEx");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back()->coords[0], 16);
    EXPECT_EQ(moves.back()->coords[1], 31);
    EXPECT_EQ(glyphtest::plain(canvas.calls("LineTo")[0]->penColor),
              glyphtest::poolColor(GraphicsMgmt::ColorId_Blue));
    // The extent is taken in the glyph's font at the first paint.
    EXPECT_EQ(glyph.getExtent().width, 5 * 8);
    EXPECT_EQ(glyph.getExtent().height, 13);
}

TEST_F(TextGlyphTest, AHighlightedGlyphDrawsTextAndUnderlineInTheHypertextColour) {
    glyphtest::Canvas canvas(300, 100);
    TextGlyph glyph(1, "link", 0);
    glyph.setBounds(0, 0, 32, 13);
    glyph.setColor(Color(GraphicsMgmt::ColorId_Black));
    glyph.setHighlight(true);
    glyph.setUnderline(true);

    glyph.paint(canvas.graphics());

    const COLORREF hypertext = glyphtest::poolColor(GraphicsMgmt::ColorId_Hypertext);
    ASSERT_EQ(canvas.calls("TextOutA").size(), 1u);
    EXPECT_EQ(glyphtest::plain(canvas.calls("TextOutA")[0]->textColor), hypertext);
    EXPECT_EQ(glyphtest::plain(canvas.calls("LineTo")[0]->penColor), hypertext);
    // The colour stays in force for what is painted after.
    EXPECT_EQ(glyphtest::plain(GraphicsMgmtImp::toColorRef(canvas.graphics().getTextColor())), hypertext);
}

TEST_F(TextGlyphTest, OutsideTheClipNothingIsDrawnAndTheExtentStaysUnknown) {
    glyphtest::Canvas canvas(300, 100);
    canvas.clipTo(0, 0, 300, 40);
    TextGlyph below(1, "below", 0);
    // The glyph starts at 50, below the clip's bottom edge at 40. The second glyph covers 30 to 43
    // and so crosses that edge.
    below.setBounds(0, 50, 40, 13);
    below.setUnderline(true);
    below.paint(canvas.graphics());
    EXPECT_TRUE(canvas.drawn().empty()) << canvas.journal().dump();
    EXPECT_EQ(below.getExtent().width, -1);
    EXPECT_EQ(below.getExtent().height, -1);

    // Partly inside, a glyph draws whole and keeps its extent for good.
    TextGlyph across(1, "across", 0);
    across.setBounds(0, 30, 48, 13);
    across.paint(canvas.graphics());
    EXPECT_EQ(canvas.calls("TextOutA").size(), 1u);
    // A new text does not cause a new measurement. The width stays at 6 * 8 = 48 for "across",
    // although the 18 characters now painted would take 144.
    across.setText("a much longer text");
    across.paint(canvas.graphics());
    EXPECT_EQ(across.getExtent().width, 6 * 8);
}

TEST_F(TextGlyphTest, FontIdsOutsideThePoolBecomeTheNormalFontExceptNegativeOnes) {
    // The pool's ids run from 1 to 28. Zero and anything above 28 become 1, but a negative id is
    // kept as given and shows up only when the glyph is painted.
    struct Case {
        int given;
        int kept;
    } cases[] = {{0, 1}, {29, 1}, {1000, 1}, {1, 1}, {28, 28}, {17, 17}, {-1, -1}};
    for (const Case& c : cases) {
        // The short constructor takes the font id first, the long one takes it third; both must
        // apply the same rule.
        EXPECT_EQ(TextGlyph(c.given, "x", 1).getFontId(), c.kept) << c.given;
        EXPECT_EQ(TextGlyph(0, "x", c.given, Point(), -1).getFontId(), c.kept) << c.given;
    }
    // A negative id fails at the pool when painted.
    glyphtest::Canvas canvas(50, 50);
    TextGlyph broken(-1, "x", 0);
    broken.setBounds(0, 0, 8, 13);
    glyphtest::expectMavletException([&] { broken.paint(canvas.graphics()); },
                                     "Font not found.  Invalid fontID (-1)", "FontPool", "getFont");
}

TEST_F(TextGlyphTest, SplittingCutsAfterEachRunOfBlanks) {
    // Blanks at the end stay with the last word and add no empty one, yet an empty text still
    // gives one empty word.
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"two words", {"two ", "words"}},
        {"single", {"single"}},
        {"", {""}},
        {"two  blanks", {"two  ", "blanks"}},
        {"ends in blanks  ", {"ends ", "in ", "blanks  "}},
        {"  leading", {"  ", "leading"}},
        {"a b c", {"a ", "b ", "c"}},
    };
    for (const Case& c : cases) {
        TextGlyph glyph(2, c.text, 3, Point(6, 8), 20);
        std::vector<Glyph*> words;
        glyph.splitIntoWords(words);
        // Splitting moves the text out into the words and leaves the glyph empty; only the initial
        // text still tells what it held.
        EXPECT_EQ(glyph.getText(), "") << c.text;
        EXPECT_EQ(glyph.getInitialText(), c.text);
        EXPECT_EQ(texts(words), c.words) << c.text;
    }
}

TEST_F(TextGlyphTest, TheInitialTextOutlastsEveryChange) {
    TextGlyph glyph(0, "first", 3, Point(0, 0), -1);
    EXPECT_EQ(glyph.getInitialText(), "first");
    glyph.setText("second");
    glyph.setText("third");
    EXPECT_EQ(glyph.getText(), "third");
    EXPECT_EQ(glyph.getInitialText(), "first");
}

TEST_F(TextGlyphTest, WordsAreClonesOfTheSameKindInTheSameStyle) {
    MultifontTextGlyph glyph(2, "first second", 3, Point(6, 8), 20);
    glyph.setUnderline(true);
    glyph.setHighlight(true);
    glyph.setTextOffset(9); // not part of the style
    std::vector<Glyph*> words;
    glyph.splitIntoWords(words);
    ASSERT_EQ(words.size(), 2u);
    for (Glyph* word : words) {
        // The words must be multifont glyphs like their source, or a font switch in their text
        // would no longer be honoured.
        auto* clone = dynamic_cast<MultifontTextGlyph*>(word);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->getAlignment(), 2);
        EXPECT_EQ(clone->getFontId(), 3);
        EXPECT_EQ(clone->getLogPos(), Point(6, 8));
        EXPECT_EQ(clone->getLogWidth(), 20);
        EXPECT_TRUE(clone->isUnderline());
        EXPECT_TRUE(clone->isHighlight());
        EXPECT_EQ(clone->getTextOffset(), 0);
    }
    // Called only to delete the words; the returned texts are not needed.
    texts(words);

    TextGlyph plain(1, "kept", 0);
    // A null text makes the clone take over the glyph's own text. The caller owns the clone.
    std::unique_ptr<TextGlyph> copy(plain.cloneWithText(nullptr));
    EXPECT_EQ(copy->getText(), "kept");
    EXPECT_EQ(dynamic_cast<MultifontTextGlyph*>(copy.get()), nullptr);
}

TEST_F(TextGlyphTest, SplittingIntoAContainerLeavesTheLastWordInTheGlyphItself) {
    Glyph paragraph;
    auto* glyph = new TextGlyph(1, "first second", 0);
    // Unlike splitIntoWords, this does not empty the glyph: it keeps the last word and becomes the
    // container's last child. That is why it is made with new.
    glyph->splitIntoContainer(&paragraph);
    ASSERT_EQ(paragraph.getComponentCount(), 2);
    EXPECT_EQ(static_cast<TextGlyph*>(paragraph.getChildGlyph(0))->getText(), "first ");
    EXPECT_EQ(paragraph.getChildGlyph(1), glyph);
    EXPECT_EQ(glyph->getText(), "second");
}

TEST_F(TextGlyphTest, AMultifontTextDrawsEachSegmentInItsFontBehindTheOneBefore) {
    glyphtest::Canvas canvas(300, 100);
    // The 3 is appended separately so that it does not become part of the hex escape. It selects
    // the font for "World"; "Hello " is drawn in font 1 from the constructor.
    MultifontTextGlyph glyph(0, std::string("Hello \x7f") + "3World", 1, Point(), -1);
    glyph.setBounds(20, 10, 120, 13);
    glyph.setColor(Color(GraphicsMgmt::ColorId_Blue)); // no part in a multifont text
    glyph.setHighlight(true);
    glyph.setUnderline(true);

    glyph.paint(canvas.graphics());

    const auto runs = canvas.calls("TextOutA");
    ASSERT_EQ(runs.size(), 2u) << canvas.journal().dump();
    EXPECT_EQ(runs[0]->text, "Hello ");
    EXPECT_EQ(runs[0]->coords, (std::vector<LONG>{20, 10}));
    EXPECT_TRUE(glyphtest::drewWithFont(*runs[0], 1));
    EXPECT_EQ(runs[1]->text, "World");
    EXPECT_EQ(runs[1]->coords, (std::vector<LONG>{20 + 6 * 8, 10}));
    EXPECT_TRUE(glyphtest::drewWithFont(*runs[1], 3));
    for (const auto* run : runs)
        EXPECT_EQ(glyphtest::plain(run->textColor), glyphtest::poolColor(GraphicsMgmt::ColorId_FormText));
    EXPECT_TRUE(canvas.calls("LineTo").empty());
    // Only the 11 visible characters are measured; the text kept below has 13, with the switch and
    // its digit.
    EXPECT_EQ(glyph.getExtent().width, 11 * 8);
    EXPECT_EQ(glyph.getText(), std::string("Hello \x7f") + "3World");
}

TEST_F(TextGlyphTest, AMultifontTextIsVisibleWellBelowAndLeftOfItsBounds) {
    MultifontTextGlyph glyph(1, "tall", 0);
    glyph.setBounds(50, 10, 32, 13);
    // The box starts at x 50 and y 10 and ends at y 23, so a clip starting at 55 lies wholly below
    // it and still counts. On the left the limit is 50 - 10 = 40: a clip ending at 41 takes in
    // that column, one ending at 40 does not.
    struct Case {
        int left, top, right, bottom;
        bool drawn;
    } cases[] = {
        {0, 55, 300, 100, true},  // 45 below the top still counts
        {0, 60, 300, 100, false}, // 50 below does not
        {0, 0, 41, 100, true},    // up to 10 left of the bounds counts
        {0, 0, 40, 100, false},
    };
    for (const Case& c : cases) {
        // A new canvas for each case keeps earlier text calls out of the check.
        glyphtest::Canvas canvas(300, 100);
        canvas.clipTo(c.left, c.top, c.right, c.bottom);
        glyph.paint(canvas.graphics());
        EXPECT_EQ(!canvas.calls("TextOutA").empty(), c.drawn) << c.left << "," << c.top << "," << c.right;
    }
}

TEST_F(TextGlyphTest, AMalformedFontSwitchIsDroppedAndTheFontStays) {
    glyphtest::Canvas canvas(300, 100);
    // The first switch is followed by 0, which selects no font, and the second by nothing. Only
    // the switch character is dropped: the 0 is drawn as text in "0b", and the switch at the end
    // still opens a last, empty segment.
    MultifontTextGlyph glyph(4, std::string("a\x7f") + "0b\x7f", 1);
    glyph.setBounds(0, 0, 100, 13);
    glyph.paint(canvas.graphics());
    std::vector<std::string> runs;
    for (const auto* run : canvas.calls("TextOutA")) {
        runs.push_back(run->text);
        EXPECT_TRUE(glyphtest::drewWithFont(*run, 4));
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "0b", ""}));
}

} // namespace
