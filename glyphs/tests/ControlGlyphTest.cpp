/*
 * Checks the control and picture glyphs of a page: which clicks they take, how selection moves
 * within a radio group, what size they get from a bitmap, and what they draw. The drawing tests
 * set bounds or a location, paint onto a recording canvas and compare the recorded GDI calls with
 * exact coordinates and colors. A canvas keeps adding to its record, so states that must be told
 * apart are mostly painted onto canvases of their own.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Color;
using GraphicsMgmt::Point;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ControlGlyphTest : public glyphtest::GlyphTest {};

TEST_F(ControlGlyphTest, SelectingARadioButtonUnselectsTheRestOfItsGroup) {
    // The buttons are tied together by sharing this one info object, which is how selecting one
    // can reach the others.
    const RadioButtonGroupInfoPtr group(new RadioButtonGroupInfo(7));
    RadioButtonGlyph a(group), b(group), c(group);
    const RadioButtonGroupInfoPtr otherGroup(new RadioButtonGroupInfo(8));
    RadioButtonGlyph other(otherGroup);
    a.setSelected(true);
    other.setSelected(true);

    // Clears a, which is in the same group, but leaves the button of group 8 alone.
    b.setSelected(true);
    EXPECT_FALSE(a.isSelected());
    EXPECT_TRUE(b.isSelected());
    EXPECT_FALSE(c.isSelected());
    EXPECT_TRUE(other.isSelected());
    // Selecting the selected button again must not clear it along with the rest of its group.
    b.setSelected(true);
    EXPECT_TRUE(b.isSelected());
    // A selected button can also be cleared directly, without another one being selected in its
    // place.
    b.setSelected(false);
    EXPECT_FALSE(b.isSelected());
    EXPECT_EQ(c.getGroupId(), 7);
}

// The box covers 100 to 110 both ways. The click area reaches further: 8 pixels to the left (92),
// 14 past the right edge (124), 5 above (95) and 4 past the bottom edge (114). The cases test the
// last point inside and the first one outside on the right, top and bottom.
TEST_F(ControlGlyphTest, CheckBoxesAndRadioButtonsTakeClicksAroundThemselves) {
    const RadioButtonGroupInfoPtr group(new RadioButtonGroupInfo(1));
    const DataMgmt::FormFieldHandle field;
    std::vector<std::unique_ptr<Glyph>> boxes;
    boxes.emplace_back(new CheckBoxGlyph(Point(), 1));
    boxes.emplace_back(new RadioButtonGlyph(group));
    boxes.emplace_back(new FormFieldCheckBoxGlyph(field, Point(), 1));
    boxes.emplace_back(new FormRadioButtonGlyph(field, group));
    struct Case {
        Point point;
        bool hit;
    } cases[] = {
        {{90, 105}, false},                     // 10 left
        {{93, 105}, true},                      // 7 left
        {{92, 105}, true},                      // 8 left
        {{124, 105}, true},                     // 14 right of the right edge
        {{125, 105}, false}, {{105, 95}, true}, // 5 above
        {{105, 94}, false},  {{105, 114}, true}, {{105, 115}, false},
    };
    // All four kinds share the same table, so a change to the click area of one kind alone fails
    // here.
    for (const auto& box : boxes) {
        box->setBounds(100, 100, 10, 10);
        for (const Case& c : cases)
            EXPECT_EQ(box->containsPoint(c.point), c.hit) << c.point.x << "," << c.point.y;
    }
    // Other glyphs take clicks inside their bounds only.
    EditBoxGlyph edit("", Point(), 5, 1);
    edit.setBounds(100, 100, 10, 10);
    // One pixel left of the box is already a miss, where a check box would still take the click.
    EXPECT_FALSE(edit.containsPoint(Point(99, 105)));
}

TEST_F(ControlGlyphTest, AListBoxDrawsEveryRowTwelvePixelsApartWhereTheClipAllows) {
    ListBoxGlyph list(5, false, GraphicsMgmt::FontId_SmallFont);
    for (int i = 0; i < 20; ++i)
        list.addItem("item " + std::to_string(i));
    // The box ends at y = 74, but the rows run on to 12 + 12 * 19 = 240. The canvas is 400 high,
    // so that the rows below the box are recorded too.
    list.setBounds(10, 10, 200, 64);
    list.setSelectedIndex(3);

    glyphtest::Canvas canvas(300, 400);
    list.paint(canvas.graphics());
    const auto rows = canvas.calls("TextOutA");
    // Stops the test on a wrong count, because the loop below indexes 20 entries.
    ASSERT_EQ(rows.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(rows[i]->text, "item " + std::to_string(i));
        // Text starts 7 pixels right of the box's left edge and 2 below its top; row 3, for
        // example, is at 12 + 36 = 48.
        EXPECT_EQ(rows[i]->coords, (std::vector<LONG>{17, 12 + 12 * i}));
        EXPECT_TRUE(glyphtest::drewWithFont(*rows[i], GraphicsMgmt::FontId_SmallFont));
        EXPECT_EQ(glyphtest::plain(rows[i]->textColor),
                  glyphtest::poolColor(i == 3 ? GraphicsMgmt::ColorId_Blue : GraphicsMgmt::ColorId_Black))
            << i;
    }
    const auto box = canvas.calls("Rectangle");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]->line(), "Rectangle 10,10,210,74");
    EXPECT_EQ(glyphtest::plain(box[0]->brushColor), glyphtest::poolColor(GraphicsMgmt::ColorId_White));

    glyphtest::Canvas clipped(300, 400);
    clipped.clipTo(0, 0, 300, 50);
    // An index of -1 selects no row, so the rows below are expected in black only.
    list.setSelectedIndex(-1);
    list.paint(clipped.graphics());
    const auto shown = clipped.calls("TextOutA");
    // The next row would start at 60, past the clip's bottom at 50, and is skipped.
    ASSERT_EQ(shown.size(), 4u); // the rows from 12, 24, 36 and 48 reach into the clip
    for (const auto* row : shown)
        EXPECT_EQ(glyphtest::plain(row->textColor), glyphtest::poolColor(GraphicsMgmt::ColorId_Black));

    glyphtest::Canvas covered(300, 400);
    list.setPaintSuppressed(true);
    list.paint(covered.graphics());
    // Suppressing the paint drops the frame and background as well as the rows.
    EXPECT_TRUE(covered.drawn().empty());
}

TEST_F(ControlGlyphTest, AnEditBoxIsASunkenFieldWithItsTextUnlessAControlCoversIt) {
    EditBoxGlyph edit("Pat", Point(3, 4), 20, 1);
    edit.setBounds(10, 20, 160, 16);
    edit.setTextOffset(1);
    glyphtest::Canvas canvas(300, 100);
    edit.paint(canvas.graphics());
    const auto text = canvas.calls("TextOutA");
    ASSERT_EQ(text.size(), 1u);
    // The text starts 2 pixels right of the box's left edge and level with its top.
    EXPECT_EQ(text[0]->line(), "TextOutA \"Pat\" 12,20");
    EXPECT_TRUE(glyphtest::drewWithFont(*text[0], GraphicsMgmt::FontId_ValueFont));
    EXPECT_EQ(glyphtest::plain(text[0]->textColor),
              glyphtest::poolColor(GraphicsMgmt::ColorId_FormFieldText));
    const auto frame = canvas.calls("Rectangle");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0]->line(), "Rectangle 10,20,170,36");
    EXPECT_EQ(glyphtest::plain(frame[0]->brushColor), glyphtest::poolColor(GraphicsMgmt::ColorId_FormField));
    EXPECT_EQ(canvas.calls("LineTo").size(), 4u); // the sunken edges

    glyphtest::Canvas covered(300, 100);
    edit.setPaintSuppressed(true);
    edit.paint(covered.graphics());
    EXPECT_TRUE(covered.drawn().empty());
}

TEST_F(ControlGlyphTest, ACheckedBoxIsCrossedAndASelectedRadioButtonHasADot) {
    CheckBoxGlyph box(Point(), 1);
    box.setBounds(10, 10, 10, 10);
    glyphtest::Canvas unchecked(100, 100);
    box.paint(unchecked.graphics());
    // An unchecked box draws just its four edges, so in the checked box below the cross is the
    // lines at index 4 and 5.
    EXPECT_EQ(unchecked.calls("LineTo").size(), 4u);
    box.setChecked(true);
    glyphtest::Canvas checked(100, 100);
    box.paint(checked.graphics());
    const auto lines = checked.calls("LineTo");
    ASSERT_EQ(lines.size(), 6u);
    // LineTo records only where a line ends: the two strokes of the cross end at the bottom right
    // and top right corners of the box, 10 + 10 = 20.
    EXPECT_EQ(lines[4]->line(), "LineTo 20,20");
    EXPECT_EQ(lines[5]->line(), "LineTo 20,10");
    EXPECT_EQ(glyphtest::plain(lines[5]->penColor),
              glyphtest::poolColor(GraphicsMgmt::ColorId_FormFieldText));

    const RadioButtonGroupInfoPtr group(new RadioButtonGroupInfo(1));
    RadioButtonGlyph radio(group);
    radio.setBounds(30, 10, 12, 12);
    radio.setSelected(true);
    glyphtest::Canvas canvas(100, 100);
    radio.paint(canvas.graphics());
    const auto ovals = canvas.calls("Ellipse");
    ASSERT_EQ(ovals.size(), 2u);
    EXPECT_EQ(ovals[0]->line(), "Ellipse 30,10,42,22");
    EXPECT_EQ(glyphtest::plain(ovals[0]->brushColor),
              glyphtest::poolColor(GraphicsMgmt::ColorId_InterviewBackground));
    EXPECT_EQ(glyphtest::plain(ovals[0]->penColor), glyphtest::poolColor(GraphicsMgmt::ColorId_Black));
    // The dot is inset by 3 pixels on each side of the 12 pixel circle: 30 + 3 = 33 and 42 - 3 =
    // 39. It is drawn second, so the filled circle does not cover it.
    EXPECT_EQ(ovals[1]->line(), "Ellipse 33,13,39,19");
    EXPECT_EQ(glyphtest::plain(ovals[1]->brushColor), glyphtest::poolColor(GraphicsMgmt::ColorId_Black));
}

// A button takes one fifth of its strip's width, 250 / 5 = 50. An image list divides the bitmap by
// its columns and rows, so 16 by 32 with 1 and 2 gives 16 by 16. Counts of zero or less act as 1,
// which leaves the whole 16 by 32. A missing bitmap gives a size of 0 by 0 instead of failing.
TEST_F(ControlGlyphTest, PicturesTakeTheSizeOfTheirBitmapOrOfOneOfItsCells) {
    installBitmap("picture", 30, 20);
    installBitmap("strip", 250, 22);
    installBitmap("grid", 16, 32);
    // Two of the lambdas below capture this by reference; they run in the loop of this same test,
    // while it still exists.
    const GraphicsMgmt::DIBitmap strip("strip", false);
    struct Case {
        const char* kind;
        std::function<ImageGlyph*()> make;
        int width, height;
    } cases[] = {
        {"image", [] { return new ImageGlyph("picture"); }, 30, 20},
        {"missing image", [] { return new ImageGlyph("nothing"); }, 0, 0},
        {"shared image", [&] { return new ImageGlyph(strip); }, 250, 22},
        {"button", [&] { return new ButtonGlyph(strip); }, 50, 22},
        {"image list", [] { return new ImageListGlyph("grid", 1, 2); }, 16, 16},
        {"image list of no columns", [] { return new ImageListGlyph("grid", 0, -3); }, 16, 32},
        {"missing image list", [] { return new ImageListGlyph("nothing", 2, 2); }, 0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ImageGlyph> glyph(c.make());
        EXPECT_EQ(glyph->getWidth(), c.width) << c.kind;
        EXPECT_EQ(glyph->getHeight(), c.height) << c.kind;
    }
    // No bitmap named "intro" is installed, so this width does not come from a picture.
    EXPECT_EQ(MultimediaGlyph("intro").getWidth(), 595);
    EXPECT_EQ(MultimediaGlyph("").getHeight(), 273);

    ImageGlyph late("nothing");
    EXPECT_FALSE(late.hasBitmap());
    EXPECT_EQ(late.getName(), "nothing");
    // Giving a glyph its bitmap later also updates its size, from nothing to the picture's 30
    // pixels.
    late.setBitmap(GraphicsMgmt::DIBitmap("picture", false));
    EXPECT_TRUE(late.hasBitmap());
    EXPECT_EQ(late.getWidth(), 30);
    EXPECT_EQ(ImageGlyph(strip).getName(), "");
}

TEST_F(ControlGlyphTest, PicturesShowTheCellTheirStateOrCellChooses) {
    installBitmap("strip", 250, 22);
    installBitmap("grid", 16, 32);
    ButtonGlyph button{GraphicsMgmt::DIBitmap("strip", false)};
    button.setLocation(10, 10);
    // States count from 0 and cells are 50 wide, so state 2 copies from x = 2 * 50 = 100 in the
    // strip.
    button.setState(2);
    ImageListGlyph list("grid", 1, 2);
    list.setLocation(100, 10);

    glyphtest::Canvas canvas(200, 100);
    button.paint(canvas.graphics());
    list.paint(canvas.graphics());
    list.setCell(1, 1); // column 1 is outside the grid: only the row is taken
    // Starting from -1 shows that getCell writes both values, since neither expected result is -1.
    int column = -1, row = -1;
    list.getCell(column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 1);
    list.paint(canvas.graphics());

    const auto blits = canvas.calls("BitBlt");
    ASSERT_EQ(blits.size(), 3u) << canvas.journal().dump();
    // The coordinates are the target x, y, width and height, followed by the source x and y in the
    // bitmap.
    EXPECT_EQ(blits[0]->coords, (std::vector<LONG>{10, 10, 50, 22, 100, 0})); // the third picture
    EXPECT_EQ(blits[1]->coords, (std::vector<LONG>{100, 10, 16, 16, 0, 0}));  // the top cell
    // Row 1 starts 16 pixels down the bitmap; the target stays the same.
    EXPECT_EQ(blits[2]->coords, (std::vector<LONG>{100, 10, 16, 16, 0, 16})); // the lower cell
}

TEST_F(ControlGlyphTest, APictureWithoutItsBitmapDrawsAFrameOrNothing) {
    // An image shows where its picture is missing; a button or an image list
    // has no cell to show, so one missing file leaves the rest of the page
    // to paint.
    ImageGlyph image("nothing");
    // The bounds are set by hand because a glyph without its bitmap has no size of its own, and
    // the frame follows the bounds.
    image.setBounds(10, 10, 20, 20);
    ButtonGlyph button{GraphicsMgmt::DIBitmap("nothing", false)};
    button.setBounds(40, 10, 20, 20);
    ImageListGlyph list("nothing", 0, 0);
    list.setBounds(70, 10, 20, 20);

    glyphtest::Canvas canvas(100, 50);
    // The frame is expected in the pen the canvas already has; red makes that visible.
    canvas.graphics().setPenColor(Color(GraphicsMgmt::ColorId_Red));
    image.paint(canvas.graphics());
    button.paint(canvas.graphics());
    list.paint(canvas.graphics());

    // Comparing the whole record also proves that the button and the list drew nothing.
    EXPECT_EQ(canvas.drawn(), std::vector<std::string>{"Rectangle 10,10,30,30"});
    EXPECT_EQ(glyphtest::plain(canvas.calls("Rectangle")[0]->penColor),
              glyphtest::poolColor(GraphicsMgmt::ColorId_Red));
}

TEST_F(ControlGlyphTest, PicturesStayBlankWhileHiddenOrCovered) {
    installBitmap("picture", 30, 20);
    ImageGlyph covered("picture");
    covered.setPaintSuppressed(true);
    ImageGlyph hidden("picture");
    hidden.setVisible(false);
    ImageListGlyph coveredList("picture", 1, 1);
    coveredList.setPaintSuppressed(true); // an image list is no control: it still shows
    // The rack is visible and has bounds, yet its paint is expected to leave no mark.
    TaskButtonRackGlyph rack;
    rack.setBounds(0, 0, 100, 100);

    glyphtest::Canvas canvas(100, 50);
    covered.paint(canvas.graphics());
    hidden.paint(canvas.graphics());
    rack.paint(canvas.graphics());
    // Has to come before the covered list is painted, which adds a call to the same canvas.
    EXPECT_TRUE(canvas.drawn().empty());
    coveredList.paint(canvas.graphics());
    EXPECT_EQ(canvas.calls("BitBlt").size(), 1u);
}

} // namespace
