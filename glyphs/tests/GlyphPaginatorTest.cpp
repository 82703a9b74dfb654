/*
 * Checks how the height of a laid out glyph tree is divided into pages. The tests place page
 * breaks and lines of text by their pixel bounds or compile them from a display list, run the
 * paginator with a page size and compare the resulting rectangles, written as one short string. A
 * page ends at the page height, at an earlier break or with the content, and in the variant that
 * keeps text whole also above a line it would cut.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DisplayListBuilder.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/GlyphPaginator.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Rect;

class GlyphPaginatorTest : public glyphtest::GlyphTest {
protected:
    GlyphPaginatorTest() : canvas(10, 10) {}

    // The pages as "top-bottom", each checked to be as wide as the page.
    std::string paginate(TopLevelGlyph& root, int width, int height) {
        // The vector starts with a stale rectangle that the paginator has to drop: were it kept,
        // its left of 1 would fail the check in describe().
        std::vector<Rect> pages{Rect(1, 2, 3, 4)};
        GlyphPaginator(&root, &canvas.graphics(), GraphicsMgmt::Size(width, height)).paginate(pages);
        return describe(pages, width);
    }

    // The same, kept from cutting through a line of text.
    std::string paginateKeepingText(TopLevelGlyph& root, int width, int height) {
        std::vector<Rect> pages{Rect(1, 2, 3, 4)};
        paginateKeepingTextWhole(&root, &canvas.graphics(), GraphicsMgmt::Size(width, height), pages);
        return describe(pages, width);
    }

    // Gives an empty string for no pages and puts a blank only between two entries.
    static std::string describe(const std::vector<Rect>& pages, int width) {
        std::string out;
        for (const Rect& page : pages) {
            EXPECT_EQ(page.left, 0);
            EXPECT_EQ(page.right, width);
            out += (out.empty() ? "" : " ") + std::to_string(page.top) + "-" + std::to_string(page.bottom);
        }
        return out;
    }

    glyphtest::Canvas canvas;
};

// Traced for breaks at 300 and 2100: the first page ends at 300, the next gets its full 1000 and
// ends at 1300, the third stops at the break at 2100 and the rest runs to 2500. A break above one
// already used, such as 800 after 1500, has no effect, and one at 1600 below content ending at
// 1200 stretches the last page to 1600.
TEST_F(GlyphPaginatorTest, SlicesThePageHeightAndEndsPagesEarlyAtBreaks) {
    struct Case {
        const char* what;
        int bottom;
        int height;
        std::vector<int> breaks; // the bottoms of page breaks, in page order
        const char* pages;
    } cases[] = {
        {"slices", 2500, 1000, {}, "0-1000 1000-2000 2000-2500"},
        {"no empty last page", 2000, 1000, {}, "0-1000 1000-2000"},
        {"a break at the end of a page", 2500, 1000, {1000}, "0-1000 1000-2000 2000-2500"},
        {"a break inside a page", 2500, 1000, {1500}, "0-1000 1000-1500 1500-2500"},
        {"a break after a short page", 2500, 1000, {300, 2100}, "0-300 300-1300 1300-2100 2100-2500"},
        {"two breaks at one place", 2500, 1000, {1200, 1200}, "0-1000 1000-1200 1200-2200 2200-2500"},
        {"a break above the last", 2500, 1000, {1500, 800}, "0-1000 1000-1500 1500-2500"},
        {"a break below the content", 1200, 1000, {1600}, "0-1000 1000-1600"},
        {"nothing", 0, 1000, {}, ""},
        {"no page height: only the breaks", 2500, 0, {1500}, "0-1500 1500-2500"},
        {"a page height below 0", 2500, -5, {}, "0-2500"},
    };
    for (const Case& c : cases) {
        ReportGlyph root;
        root.setBounds(0, 0, 600, c.bottom);
        auto* paragraph = new ParagraphGlyph(0);
        root.appendChild(paragraph);
        for (int bottom : c.breaks) {
            auto* pageBreak = new PageBreakGlyph(false);
            paragraph->appendChild(pageBreak);
            // One pixel high from bottom - 1, so the glyph's lower edge is exactly the number in
            // the table.
            pageBreak->setBounds(0, bottom - 1, 600, 1);
        }
        EXPECT_EQ(paginate(root, 600, c.height), c.pages) << c.what;
    }
}

TEST_F(GlyphPaginatorTest, OnAFormOnlyTheBreaksOfItsMiniWorksheetStateCount) {
    glyphtest::SampleReturn sample;
    sample.federal.setMVInt16Property(ui_prop_interview_instance, 1);
    DataMgmt::DisplayListBuilder b;
    b.origin(2, 0).text(1, "one").origin(4, 0).text(1, "two").mark(':');
    b.origin(6, 0).text(1, "three").mark(';').origin(8, 0).text(1, "four");
    // The pages have to be in place before the form is compiled from them.
    sample.setPages(92, b.build());
    FormGlyphCompiler compiler(
        sample.federal.getTaxForm(Primitives::MVImmutableFormIdentifier(92, false), 1));
    const std::unique_ptr<FormGlyph> form(compiler.compileForm());

    // Rows of 13 from 0; a break's bottom is one below its row's top.
    form->measure(canvas.graphics(), 600);
    // The four rows end at 52. The ':' stands in the second row, at 13, and would break at 14; the
    // ';' stands in the third, at 26, and breaks at 27. The expected pages show that just the ';'
    // counts here.
    EXPECT_EQ(paginate(*form, 600, 1000), "0-27 27-52");

    // Outside any form the breaks of pages without mini-worksheets count.
    InterviewGlyph screen;
    screen.setBounds(0, 0, 600, 52);
    auto* paragraph = new ParagraphGlyph(0);
    screen.appendChild(paragraph);
    for (bool kind : {true, false}) {
        // The break made with true ends at 11 and the one made with false at 31; the split at 31
        // shows that the first is passed over.
        auto* pageBreak = new PageBreakGlyph(kind);
        paragraph->appendChild(pageBreak);
        pageBreak->setBounds(0, kind ? 10 : 30, 600, 1);
    }
    EXPECT_EQ(paginate(screen, 600, 1000), "0-31 31-52");
}

// Pages 1000 high over a tree 2500 high: a page that would end across a
// shown line of text ends above it, so that the line begins the next page.
TEST_F(GlyphPaginatorTest, KeepingTextWholeEndsAPageAboveTheLineItWouldCut) {
    struct Text {
        int top, bottom;
        bool shown = true, parentShown = true;
    };
    struct Case {
        const char* what;
        std::vector<Text> texts;
        std::vector<int> breaks; // the bottoms of page breaks, in page order
        int height;
        const char* pages;
    } cases[] = {
        {"no text: slices", {}, {}, 1000, "0-1000 1000-2000 2000-2500"},
        {"a line across the end", {{990, 1010}}, {}, 1000, "0-990 990-1990 1990-2500"},
        {"a line ending at the end", {{980, 1000}}, {}, 1000, "0-1000 1000-2000 2000-2500"},
        {"a line beginning at the end", {{1000, 1020}}, {}, 1000, "0-1000 1000-2000 2000-2500"},
        {"the line beside it begins higher", {{985, 1005}, {970, 990}}, {}, 1000, "0-970 970-1970 1970-2500"},
        {"a line on the second page's end", {{1990, 2010}}, {}, 1000, "0-1000 1000-1990 1990-2500"},
        {"a text taller than a page is cut", {{0, 1200}}, {}, 1000, "0-1000 1000-2000 2000-2500"},
        {"a hidden line is cut", {{990, 1010, false}}, {}, 1000, "0-1000 1000-2000 2000-2500"},
        {"a line in a hidden paragraph is cut",
         {{990, 1010, true, false}},
         {},
         1000,
         "0-1000 1000-2000 2000-2500"},
        {"a page cut short by a break", {{995, 1020}}, {1500}, 1000, "0-995 995-1500 1500-2500"},
        {"no page height: only the breaks", {{990, 1010}}, {1500}, 0, "0-1500 1500-2500"},
    };
    for (const Case& c : cases) {
        ReportGlyph root;
        root.setBounds(0, 0, 600, 2500);
        auto* paragraph = new ParagraphGlyph(0);
        root.appendChild(paragraph);
        auto* hiddenParagraph = new ParagraphGlyph(0);
        // Text in this paragraph is hidden through its parent, even though its own visible flag is
        // still set.
        hiddenParagraph->setVisible(false);
        root.appendChild(hiddenParagraph);
        for (const Text& t : c.texts) {
            auto* text = new TextGlyph(0, "Line", 0);
            (t.parentShown ? paragraph : hiddenParagraph)->appendChild(text);
            text->setBounds(10, t.top, 300, t.bottom - t.top);
            text->setVisible(t.shown);
        }
        for (int bottom : c.breaks) {
            auto* pageBreak = new PageBreakGlyph(false);
            paragraph->appendChild(pageBreak);
            pageBreak->setBounds(0, bottom - 1, 600, 1);
        }
        EXPECT_EQ(paginateKeepingText(root, 600, c.height), c.pages) << c.what;
    }
}

} // namespace
