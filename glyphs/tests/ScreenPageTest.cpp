// Screen pages from end to end, as the interview pane, the report window and
// the help panes use them: a display list built item by item compiles into
// a page, which lays out for a width, paints and answers clicks.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "glyphs/compilers/HelpGlyphCompiler.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/FormSyncInfo.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using GraphicsMgmt::Point;
using screentest::textsIn;

// Gives the point a test clicks on. Bounds come from the layout, so the page must be measured
// first; odd sums are halved as integers, which keeps the point within a glyph that has some
// extent.
Point centreOf(const Glyph* glyph) {
    const GraphicsMgmt::Rect bounds = glyph->getBounds();
    return Point((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

class ScreenPageTest : public screentest::ScreenTest {
protected:
    // Searches in the order of textsIn and returns the first exact match, including any trailing
    // blank. A missing word records a failure and yields null, but the test runs on.
    TextGlyph* word(Glyph& root, const std::string& text) {
        for (TextGlyph* glyph : textsIn(root))
            if (glyph->getText() == text)
                return glyph;
        ADD_FAILURE() << "no word " << text;
        return nullptr;
    }

    // Every word with a text was drawn where it stands.
    void expectEveryWordDrawn(Glyph& root) {
        // Each drawn text becomes a key of text and position, such as "after@15,20". A set folds
        // repeated drawing into one key, so this proves that a word was drawn at its place, not
        // that it was drawn just once.
        std::set<std::string> drawn;
        for (const win32::gdi::JournalEntry* entry : canvas.calls("TextOutA"))
            drawn.insert(entry->text + "@" + std::to_string(entry->coords[0]) + "," +
                         std::to_string(entry->coords[1]));
        for (TextGlyph* text : textsIn(root)) {
            // An empty text leaves nothing to look for in the journal.
            if (text->getText().empty())
                continue;
            // The offset is added because an aligned text starts to the right of its glyph's left
            // edge. The y is the glyph's top, with no ascent added.
            const std::string where = text->getText() + "@" +
                                      std::to_string(text->getX() + text->getTextOffset()) + "," +
                                      std::to_string(text->getY());
            EXPECT_EQ(drawn.count(where), 1u) << where;
        }
    }

    // Wider than the 400 and 300 pixels for which the tests lay out their pages.
    glyphtest::Canvas canvas{420, 400};
};

// Takes one page through its whole life in the order the code needs: compile, measure, paint, then
// look up glyphs by point. The first text becomes the title and is read from the compiler.
TEST_F(ScreenPageTest, AnInterviewScreenWrapsPaintsAndAnswersClicks) {
    DisplayListBuilder b;
    b.text(1, "Your wages");
    b.mark('P').text(1, "Enter the wages from every W-2 you received this year, as your employer reported "
                        "them in box 1. See ");
    // The link covers the items up to the closing mark. Its text is split into "W-2 " and "help",
    // and a click on the second word alone must still find the link.
    b.link(7, "mv:helpfile=w2.htm").text(1, "W-2 help").mark(']');
    b.formId(92).mark('$').text(1, "First name ").field(1, 20);
    b.pageButton(0, "Next").pageButton(0, "Back");
    const DataMgmt::DisplayListPtr items = b.build();
    InterviewGlyphCompiler compiler(items.get(), sample.federal, 1);
    std::unique_ptr<InterviewGlyph> page(compiler.compileInterview());
    EXPECT_EQ(compiler.getTitle(), "Your wages");

    const GraphicsMgmt::Size size = page->measure(canvas.graphics(), 400);
    // The width is what remains of 400 after the left margin of 15.
    EXPECT_EQ(size.width, 385);
    std::set<int> lines;
    for (TextGlyph* text : textsIn(*page)) {
        EXPECT_GE(text->getX(), 15) << text->getText();
        EXPECT_LE(text->getBounds().right, 400) << text->getText();
        lines.insert(text->getY());
    }
    // The paragraph with its link has 108 characters, or 864 pixels at 8 each, which needs at
    // least three lines of 385; the line break before "First name " adds the fourth.
    EXPECT_GE(lines.size(), 4u);

    page->paint(canvas.graphics());
    expectEveryWordDrawn(*page);
    // The field is the first tab stop, ahead of anything the page buttons might add. The assertion
    // after the cast guards the later uses of the pointer.
    auto* field = dynamic_cast<FormFieldTextGlyph*>(compiler.getTabStops()->getFirst());
    ASSERT_NE(field, nullptr);
    // The field's edges are compared with the journal's coordinates as left, top, right and
    // bottom. Other rectangles may have been drawn as well; one match is enough.
    const std::vector<int> box = glyphtest::edges(field->getBounds());
    bool boxDrawn = false;
    for (const win32::gdi::JournalEntry* entry : canvas.calls("Rectangle"))
        boxDrawn = boxDrawn || entry->coords == std::vector<LONG>(box.begin(), box.end());
    EXPECT_TRUE(boxDrawn) << canvas.journal().dump();

    // A click on a word of the link finds the link; on plain text, no hot
    // spot; on the field, a tab stop.
    const GlyphHotSpotsPtr hotSpots = compiler.getHotSpots();
    // The lookup has to return the word itself rather than the paragraph around it, since the hot
    // spots are asked about that glyph.
    Glyph* help = page->getGlyphAt(centreOf(word(*page, "help")));
    EXPECT_EQ(help, word(*page, "help"));
    EXPECT_EQ(hotSpots->getHotSpotId(help), 3);
    EXPECT_EQ(hotSpots->getHyperLinkInfo(help)->getLink(), "../us/w2.htm");
    EXPECT_EQ(hotSpots->getHyperLinkInfo(help)->getLinkId(), 7);
    Glyph* plain = page->getGlyphAt(centreOf(word(*page, "wages ")));
    EXPECT_EQ(plain, word(*page, "wages "));
    EXPECT_EQ(hotSpots->getHotSpotId(plain), -1);
    Glyph* clicked = page->getGlyphAt(centreOf(field));
    EXPECT_EQ(clicked, field);
    // setCurrent returns the field when given the clicked glyph, so a click can move the focus to
    // it.
    EXPECT_EQ(compiler.getTabStops()->setCurrent(clicked), field);

    const std::vector<CompiledButtonInfo> buttons = compiler.getPageButtons();
    // Page buttons are collected by the compiler, and the label comes back in capitals. The count
    // is asserted first because the next lines index the vector.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].getLabel(), "NEXT");
    EXPECT_EQ(buttons[1].getKind(), 1);
}

TEST_F(ScreenPageTest, AReportsGoToFormButtonJumpsToItsField) {
    // Five pictures lie side by side in the bitmap, so each is 100 / 5 = 20 wide, the width
    // expected of the button below.
    installBitmap("gotofbtn", 100, 16, {0x111111, 0x222222, 0x333333, 0x444444, 0x555555});
    ReportGlyphCompiler compiler(sample.federal);
    std::unique_ptr<ReportGlyph> page(compiler.beginReport(nullptr));
    // The attributes of the input tag become the jump target: form 92 and field 6 are read back
    // from the hot spot further down.
    compiler.parseMarkup("<B>Filing status</B> is missing. <input name=go Form=92 Copy=1 Field=6 /> Fix it.");
    page->measure(canvas.graphics(), 400);
    page->paint(canvas.graphics());
    expectEveryWordDrawn(*page);

    FormSyncButtonGlyph* button = nullptr;
    // The button is a child of one of the page's paragraphs, so two levels are searched. The outer
    // loop stops after the paragraph in which it was found.
    for (int i = 0; i < page->getComponentCount() && button == nullptr; ++i)
        for (int j = 0; j < page->getChildGlyph(i)->getComponentCount(); ++j)
            if (auto* found = dynamic_cast<FormSyncButtonGlyph*>(page->getChildGlyph(i)->getChildGlyph(j)))
                button = found;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getWidth(), 20);
    EXPECT_EQ(button->getHeight(), 16);
    // Either blit call will do, but painting has to draw exactly one picture.
    EXPECT_EQ(canvas.journal().count("BitBlt") + canvas.journal().count("StretchBlt"), 1);

    const GlyphHotSpotsPtr hotSpots = compiler.getHotSpots();
    Glyph* clicked = page->getGlyphAt(centreOf(button));
    ASSERT_EQ(clicked, button);
    EXPECT_EQ(hotSpots->getHotSpotId(clicked), 4);
    const FormSyncInfoPtr target = hotSpots->getFormSyncInfo(clicked);
    ASSERT_FALSE(target.isNull());
    EXPECT_EQ(target->getFormId().getImmutableID(), 92);
    EXPECT_EQ(target->getFieldId().getImmutableID(), 6);
    // Under the mouse the button shows its third picture at once.
    hotSpots->markMouseOver(clicked, &canvas.graphics(), true);
    // States count from 0, so the third picture is state 2.
    EXPECT_EQ(button->getState(), 2);
    // The journal keeps the blit from painting, so a total of 2 means that the mouse caused one
    // more.
    EXPECT_EQ(canvas.journal().count("BitBlt") + canvas.journal().count("StretchBlt"), 2);
}

// Checks two kinds of link on one help page: a help file name is turned into a relative path,
// while a web address is kept as written.
TEST_F(ScreenPageTest, AHelpPagesLinksAreFoundUnderTheMouse) {
    installBitmap("hlpBullet", 8, 8);
    DisplayListBuilder b;
    b.text(1, "Topics").link(1, "mv:helpfile=fs.htm").text(1, "Filing status").mark(']');
    b.link(2, "www.example.com").text(1, "More on the web").mark(']');
    const DataMgmt::DisplayListPtr items = b.build();
    HelpGlyphCompiler compiler(items.get(), sample.federal, true);
    std::unique_ptr<HelpGlyph> page(compiler.compileHelp());
    page->measure(canvas.graphics(), 300);
    page->paint(canvas.graphics());
    expectEveryWordDrawn(*page);

    // Both links are looked up through their last word, which shows that the link extends to the
    // end of its text.
    Glyph* status = page->getGlyphAt(centreOf(word(*page, "status")));
    EXPECT_EQ(compiler.getHotSpots()->getHyperLinkInfo(status)->getLink(), "../us/fs.htm");
    Glyph* web = page->getGlyphAt(centreOf(word(*page, "web")));
    EXPECT_EQ(compiler.getHotSpots()->getHyperLinkInfo(web)->getLink(), "www.example.com");
    // The second link stands below the first.
    EXPECT_GT(web->getY(), status->getY());
}

} // namespace
