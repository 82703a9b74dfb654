/*
 * Checks how a glyph's accept reaches a visitor: which visit method each kind calls, what happens
 * when the visitor does not override it, and in what order a whole tree is walked. The visitors
 * here write a name for each call into a list, which is compared with the expected one, so order
 * and repetition count as well. Container visits come in pairs, a begin before the children and an
 * end after them. The last test runs a visitor that changes the tree and looks at the bounds it
 * leaves.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormFieldListBoxGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextDotsGlyph.h"
#include "glyphs/tree/CorrectHelpBulletPositionGlyphVisitor.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;

// Adds to the platform a place for text glyphs that other glyphs refer to. Such a glyph takes a
// pointer to the text it follows, so that text must live at least as long as its follower.
class GlyphVisitorTest : public glyphtest::GlyphTest {
protected:
    // A text glyph kept alive for the glyphs that follow one.
    TextGlyph* text() {
        // Each call adds another text glyph and reads it back as the last child, at count minus
        // one. The cast holds because that child was created as a TextGlyph one line earlier, and
        // nothing else is appended to the holder.
        m_holder.appendChild(new TextGlyph(1, "x", 0));
        return static_cast<TextGlyph*>(m_holder.getChildGlyph(m_holder.getComponentCount() - 1));
    }

    // As a member of the fixture it lives until the test body is over, longer than the glyphs made
    // there.
    Glyph m_holder;
};

// Overrides only the visits of the base kinds, so every derived kind arrives
// there through the fall-backs.
class BaseKindsVisitor : public GlyphVisitor {
public:
    // Names in the order of the calls. The list is never emptied, so each glyph needs a fresh
    // visitor.
    std::vector<std::string> seen;

    void visitFormField(FormFieldGlyph*) override { seen.push_back("formField"); }
    void visitListBox(ListBoxGlyph*) override { seen.push_back("listBox"); }
    void visitLine(LineGlyph*) override { seen.push_back("line"); }
    void visitShape(ShapeGlyph*) override { seen.push_back("shape"); }
    void visitImage(ImageGlyph*) override { seen.push_back("image"); }
    void visitText(TextGlyph*) override { seen.push_back("text"); }
    void visitDynamicText(DynamicTextGlyph*) override { seen.push_back("dynamicText"); }
    // Called twice for one glyph, with begin true and then false; the suffix + or - keeps the two
    // apart in the list.
    void visitTopLevel(TopLevelGlyph*, bool begin) override {
        seen.push_back(begin ? "topLevel+" : "topLevel-");
    }
    void visitRow(RowGlyph*, bool begin) override { seen.push_back(begin ? "row+" : "row-"); }
};

// Overrides some intermediate kinds too: the fall-back stops at the nearest.
class IntermediateKindsVisitor : public BaseKindsVisitor {
public:
    // An override here ends the fall-back, so a vertical line leaves "formVertLine" alone and no
    // additional "line". Kinds not overridden here still reach the recording methods of the base
    // class.
    void visitFormVertLine(FormVertLineGlyph*) override { seen.push_back("formVertLine"); }
    void visitButton(ButtonGlyph*) override { seen.push_back("button"); }
    // Stands between the form page kinds and the top level visit, so a FormGlyph stops here while
    // an InterviewGlyph goes on to "topLevel+" and "topLevel-".
    void visitPreformatted(PreformattedGlyph*, bool begin) override {
        seen.push_back(begin ? "preformatted+" : "preformatted-");
    }
};

TEST_F(GlyphVisitorTest, DerivedKindsFallBackToTheVisitOfTheirNearestHandledBase) {
    const glyphtest::SampleReturn sample;
    // Field 2 of the first copy of form 92, a text field. The check box, radio button and list box
    // glyphs below are built on it too, since only the choice of visit method is compared, not
    // what the glyph shows.
    const DataMgmt::FormFieldHandle field =
        sample.federal.getTaxForm(Primitives::MVImmutableFormIdentifier(92, false), 1)
            .getFormField(Primitives::MVImmutableIdentifier(2));
    const RadioButtonGroupInfoPtr group(new RadioButtonGroupInfo(1));
    const GraphicsMgmt::DIBitmap noBitmap;
    // One row for each kind, with the calls expected from both visitors. An empty list means that
    // accept reaches none of the recording methods: a RadioButtonGlyph, for instance, does not
    // arrive as a button or an image. A new kind needs a row here with both lists.
    struct Case {
        // Printed on failure, since many rows share the same expected lists.
        const char* kind;
        // Creates the glyph only when its row is run and hands it to the caller. The lambdas
        // capture locals of the test by reference, so they must not be kept beyond it.
        std::function<Glyph*()> make;
        std::vector<std::string> base;         // seen by BaseKindsVisitor
        std::vector<std::string> intermediate; // seen by IntermediateKindsVisitor
    } cases[] = {
        {"FormFieldGlyph",
         [&] { return new FormFieldGlyph(field, Point(), 1); },
         {"formField"},
         {"formField"}},
        {"FormFieldTextGlyph",
         [&] { return new FormFieldTextGlyph(field, Point(), 1); },
         {"formField"},
         {"formField"}},
        {"FormFieldCheckBoxGlyph",
         [&] { return new FormFieldCheckBoxGlyph(field, Point(), 1); },
         {"formField"},
         {"formField"}},
        {"FormRadioButtonGlyph",
         [&] { return new FormRadioButtonGlyph(field, group); },
         {"formField"},
         {"formField"}},
        {"RadioButtonGlyph", [&] { return new RadioButtonGlyph(group); }, {}, {}},
        {"FormFieldListBoxGlyph",
         [&] { return new FormFieldListBoxGlyph(field, 3, false, 1); },
         {"listBox"},
         {"listBox"}},
        {"FormRowLineGlyph", [] { return new FormRowLineGlyph(0, Point(), Point()); }, {"line"}, {"line"}},
        {"FormVertLineGlyph",
         [] { return new FormVertLineGlyph(2, Point(), Point(), nullptr, nullptr); },
         {"line"},
         {"formVertLine"}},
        {"FormVertHideShowLineGlyph",
         [] { return new FormVertHideShowLineGlyph(3, Point(), Point(), nullptr); },
         {"line"},
         {"formVertLine"}},
        {"FormTriangleGlyph", [] { return new FormTriangleGlyph(0, Point(), 1); }, {"shape"}, {"shape"}},
        {"FormCircleGlyph", [] { return new FormCircleGlyph(Point(), 1); }, {"shape"}, {"shape"}},
        {"FormRectangleGlyph",
         [] { return new FormRectangleGlyph(Point(), GraphicsMgmt::Size(1, -1)); },
         {"shape"},
         {"shape"}},
        {"FormSquareGlyph", [] { return new FormSquareGlyph(Point(), 1); }, {"shape"}, {"shape"}},
        {"ImageListGlyph", [] { return new ImageListGlyph("none", 1, 1); }, {"image"}, {"image"}},
        {"ButtonGlyph", [&] { return new ButtonGlyph(noBitmap); }, {"image"}, {"button"}},
        {"FormSyncButtonGlyph",
         [&] { return new FormSyncButtonGlyph(noBitmap, FormSyncInfoPtr()); },
         {"image"},
         {"button"}},
        {"MultimediaGlyph", [] { return new MultimediaGlyph("clip"); }, {}, {}},
        {"TextDotsGlyph", [&] { return new TextDotsGlyph(text()); }, {"text"}, {"text"}},
        {"MultifontTextGlyph", [] { return new MultifontTextGlyph(1, "multi", 0); }, {"text"}, {"text"}},
        {"DynamicFieldTextGlyph",
         [&] { return new DynamicFieldTextGlyph(field, text()); },
         {"dynamicText"},
         {"dynamicText"}},
        // A string macro has no fall-back: a visitor wanting it says so.
        {"StringMacroGlyph",
         [&] { return new StringMacroGlyph(DataMgmt::TaxReturnHandle(), text()); },
         {},
         {}},
        {"PreformattedGlyph",
         [] { return new PreformattedGlyph(); },
         {"topLevel+", "topLevel-"},
         {"preformatted+", "preformatted-"}},
        {"FormGlyph",
         [] { return new FormGlyph(DataMgmt::TaxFormHandle()); },
         {"topLevel+", "topLevel-"},
         {"preformatted+", "preformatted-"}},
        {"InterviewGlyph",
         [] { return new InterviewGlyph(); },
         {"topLevel+", "topLevel-"},
         {"topLevel+", "topLevel-"}},
        {"ReportGlyph",
         [] { return new ReportGlyph(); },
         {"topLevel+", "topLevel-"},
         {"topLevel+", "topLevel-"}},
        {"HelpGlyph", [] { return new HelpGlyph(); }, {"topLevel+", "topLevel-"}, {"topLevel+", "topLevel-"}},
        {"FormRowGlyph", [] { return new FormRowGlyph(4); }, {"row+", "row-"}, {"row+", "row-"}},
        {"FormWorksheetGlyph", [] { return new FormWorksheetGlyph(); }, {}, {}},
    };
    // The same glyph accepts both visitors in turn. A FormVertHideShowLineGlyph gives "line" to
    // the first and "formVertLine" to the second, although only the visitor has changed.
    for (const Case& c : cases) {
        // Takes over the new glyph and lets it go at the end of the round, before the text it may
        // follow.
        GlyphPtr glyph(c.make());
        BaseKindsVisitor base;
        glyph->accept(base);
        EXPECT_EQ(base.seen, c.base) << c.kind;
        IntermediateKindsVisitor intermediate;
        glyph->accept(intermediate);
        EXPECT_EQ(intermediate.seen, c.intermediate) << c.kind;
    }
}

// A page of most kinds, each named by its key.
Glyph* named(Glyph* glyph, int key) {
    // Hands the glyph back so that naming fits inside an appendChild call. The result is a plain
    // Glyph pointer, whatever kind was passed in.
    glyph->setKey(key);
    return glyph;
}

// The keys spell the path: 121 is the first child of 12, which is the second child of 1. A wrong
// order in the log can so be traced to its place in the tree.
TEST_F(GlyphVisitorTest, AWalkVisitsContainersAroundTheirDescendantsAndEntersEveryChild) {
    InterviewGlyph page;
    page.setKey(0);
    auto* paragraph = named(new ParagraphGlyph(0), 1);
    page.appendChild(paragraph);
    paragraph->appendChild(named(new TextGlyph(1, "Wages ", 0), 11));
    auto* link = named(new HypertextGlyph(HyperLinkInfoPtr(new HyperLinkInfo(3, "mv:help"))), 12);
    paragraph->appendChild(link);
    link->appendChild(named(new TextGlyph(1, "help", 0), 121));
    paragraph->appendChild(named(new CheckBoxGlyph(Point(), 1), 13));
    auto* table = named(new TableGlyph(1, 2), 2);
    page.appendChild(table);
    auto* row = named(new TableRowGlyph(0), 21);
    table->appendChild(row);
    auto* cell = named(new TableCellGlyph(Point(0, 0), 0, 100, 1), 211);
    row->appendChild(cell);
    cell->appendChild(named(new AnchorGlyph(4), 2111));
    auto* list = named(new ListGlyph('*', 1), 3);
    page.appendChild(list);
    // The rack holds an edit box, key 311, whose absence from the expected list shows that the
    // walk does not go down into a rack.
    auto* rack = named(new TaskButtonRackGlyph(), 31);
    list->appendChild(rack);
    rack->appendChild(named(new EditBoxGlyph("hidden", Point(), 5, 1), 311));
    page.appendChild(named(new PageBreakGlyph(false), 4));

    // A child is announced by "enter" before its own visit, while the page, being the start of the
    // walk, has no such entry. A leaf such as 11 then gives one line; a container such as 12 gives
    // a + line, its children's lines and a - line.
    const std::vector<std::string> expected = {
        "interview+ 0",   "enter 1",    "paragraph+ 1", "enter 11",       "text 11",      "enter 12",
        "hypertext+ 12",  "enter 121",  "text 121",     "hypertext- 12",  "enter 13",     "checkBox 13",
        "paragraph- 1",   "enter 2",    "table+ 2",     "enter 21",       "tableRow+ 21", "enter 211",
        "tableCell+ 211", "enter 2111", "anchor 2111",  "tableCell- 211", "tableRow- 21", "table- 2",
        "enter 3",        "list+ 3",
        "enter 31", // the rack is entered, but nothing in it is visited
        "list- 3",        "enter 4",    "pageBreak 4",  "interview- 0",
    };
    EXPECT_EQ(glyphtest::visitLog(page), expected);

    // A visitor without overrides walks the same tree without effect.
    GlyphVisitor nothing;
    page.accept(nothing);
    // The same log again shows that a walk leaves the tree as it was and can be repeated.
    EXPECT_EQ(glyphtest::visitLog(page), expected);
}

TEST_F(GlyphVisitorTest, HelpBulletsMoveToTheLeftEdgeAndTheirChildrenStay) {
    // Installed before the image glyph and the button that name it, so that the bitmap is there
    // whenever they look for it.
    installBitmap("hlpBullet", 8, 8);
    HelpGlyph page;
    auto* paragraph = new ParagraphGlyph(0);
    page.appendChild(paragraph);
    auto* bullet = new ImageGlyph("hlpBullet");
    // Bounds are set by hand because no layout runs here; the visitor works on positions already
    // given.
    bullet->setBounds(25, 40, 8, 8);
    paragraph->appendChild(bullet);
    // Lies inside the bullet to tell a changed location from a moved subtree: moveBy would have
    // carried it from 30 to 5 along with the bullet.
    auto* inner = new Glyph();
    inner->setBounds(30, 41, 2, 2);
    bullet->appendChild(inner);
    // A button reaches a visitor's image visit when its own is not overridden, as the table of
    // kinds shows, and this one is expected to move as well.
    auto* button = new ButtonGlyph(GraphicsMgmt::DIBitmap("hlpBullet", false));
    button->setBounds(60, 70, 5, 5);
    paragraph->appendChild(button);
    auto* words = new TextGlyph(1, "Bullet text", 0);
    // Eleven characters at 8 units make the width of 88, and 13 is the line height of the test
    // fonts.
    words->setBounds(40, 40, 88, 13);
    paragraph->appendChild(words);

    CorrectHelpBulletPositionGlyphVisitor correct;
    page.accept(correct);

    // Only the left edge changes, from 25 to 0; the top and the size stay, so the bullet remains
    // level with its text.
    EXPECT_EQ(bullet->getX(), 0);
    EXPECT_EQ(bullet->getY(), 40);
    EXPECT_EQ(bullet->getWidth(), 8);
    EXPECT_EQ(bullet->getHeight(), 8);
    // Still at 30, now outside the bullet that holds it.
    EXPECT_EQ(inner->getX(), 30);
    EXPECT_EQ(button->getX(), 0);
    EXPECT_EQ(button->getY(), 70);
    // Text keeps its indent, so the bullet now stands clear to the left of it.
    EXPECT_EQ(words->getX(), 40);
}

} // namespace
