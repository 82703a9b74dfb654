/*
 * Builds small display lists by hand, compiles them and compares the glyph tree with a one-line
 * description. A list goes one of two ways: stored as the pages of form 92 and compiled whole, or
 * handed item by item to the compiler of a section. The fixture keeps the last page, section and
 * tab stops, and a further compile of the same sort replaces them, so references from an earlier
 * one must not be used afterwards. The description shows the shape of the tree; positions, widths
 * and colours are then read from single glyphs.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DisplayListBuilder.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextDotsGlyph.h"
#include "toolkit/graphics/ColorPool.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using GraphicsMgmt::Point;
using Primitives::MVImmutableFormIdentifier;

// The first cast that succeeds gives the name. Where one class derives from another, the derived
// one has to be asked first, since a cast to the base would succeed as well. A kind not listed
// shows as "?".
std::string kindOf(Glyph* glyph) {
    if (auto* row = dynamic_cast<FormRowGlyph*>(glyph))
        return "row" + std::to_string(row->getRowNumber());
    if (dynamic_cast<FormWorksheetGlyph*>(glyph))
        return "worksheet";
    if (dynamic_cast<TextDotsGlyph*>(glyph))
        return "dots";
    if (dynamic_cast<MultifontTextGlyph*>(glyph))
        return "multifont";
    if (dynamic_cast<TextGlyph*>(glyph))
        return "text";
    if (dynamic_cast<FormFieldCheckBoxGlyph*>(glyph))
        return "checkbox";
    if (dynamic_cast<FormFieldTextGlyph*>(glyph))
        return "field";
    if (dynamic_cast<FormVertHideShowLineGlyph*>(glyph))
        return "hideshow";
    if (dynamic_cast<FormVertLineGlyph*>(glyph))
        return "vline";
    if (dynamic_cast<FormRowLineGlyph*>(glyph))
        return "hline";
    if (auto* triangle = dynamic_cast<FormTriangleGlyph*>(glyph))
        return "triangle" + std::to_string(triangle->getKind());
    if (dynamic_cast<FormCircleGlyph*>(glyph))
        return "circle";
    if (dynamic_cast<FormSquareGlyph*>(glyph))
        return "square";
    if (dynamic_cast<FormRectangleGlyph*>(glyph))
        return "rectangle";
    // Both break marks make the same class, so the kind has to be part of the name to tell them
    // apart.
    if (auto* pageBreak = dynamic_cast<PageBreakGlyph*>(glyph))
        return pageBreak->getBreakKind() ? "break;" : "break:";
    return "?";
}

// The tree below a glyph: "row2 row4[text dots] worksheet[row6]".
std::string describe(Glyph& glyph) {
    std::string out;
    for (int i = 0; i < glyph.getComponentCount(); ++i) {
        Glyph* child = glyph.getChildGlyph(i);
        out += (i > 0 ? " " : "") + kindOf(child);
        // A glyph without children gets no brackets, so an empty row reads "row2".
        if (child->getComponentCount() > 0)
            out += "[" + describe(*child) + "]";
    }
    return out;
}

class PreformattedCompilerTest : public glyphtest::GlyphTest {
protected:
    PreformattedCompilerTest() {
        // Form items look up their copy through this property, so it is set before anything is
        // compiled.
        sample.federal.setMVInt16Property(ui_prop_interview_instance, 1);
        form = sample.federal.getTaxForm(MVImmutableFormIdentifier(92, false), 1);
    }

    // Compiles the list as the pages of form 92.
    FormGlyph& compileForm(DisplayListBuilder& builder) {
        // The list has to be stored before the compiler reads it. A second call in one test
        // replaces the pages of the first.
        sample.setPages(92, builder.build());
        FormGlyphCompiler compiler(form);
        // The caller owns the compiled page. Resetting deletes the page of an earlier compile, and
        // references into it with it.
        page.reset(compiler.compileForm());
        // The compiler is gone on return, so its tab stops are kept here for the test to walk.
        tabStops = compiler.getTabStops();
        return *page;
    }

    // Hands the items one by one to a compiler of a section inside a screen
    // page, as the screen's compiler does between '(' and ')'.
    PreformattedGlyph& compileSection(DisplayListBuilder& builder, const DataMgmt::TaxFormHandle* current) {
        // The local keeps the list alive while the loop passes plain item pointers.
        const DataMgmt::DisplayListPtr list = builder.build();
        PreformattedGlyphCompiler compiler(sample.federal);
        // May be null; field items then build nothing.
        compiler.setTaxForm(current);
        // The section is made before the first item, and the compiler goes on filling it during
        // the loop although the fixture already owns it.
        section.reset(compiler.createPreformattedGlyph());
        for (int i = 0; i < list->getItemCount(); ++i)
            compiler.handleItem(list->getItem(i).get());
        return *section;
    }

    // Looks a row up by its number and not by its position: row 10 can be the fifth child.
    Glyph* row(Glyph& container, int number) { return container.findChildWithKey(number); }

    // Declared first and so destroyed last: the page, the section and the form handle go before
    // the return they came from.
    glyphtest::SampleReturn sample;
    DataMgmt::TaxFormHandle form;
    std::unique_ptr<FormGlyph> page;
    std::unique_ptr<PreformattedGlyph> section;
    GlyphTabStopsPtr tabStops;
};

TEST_F(PreformattedCompilerTest, GoingDownMakesEverySecondRowOnTheWay) {
    DisplayListBuilder b;
    b.origin(10, 4).text(1, "Wages");
    FormGlyph& compiled = compileForm(b);
    EXPECT_EQ(describe(compiled), "row2 row4 row6 row8 row10[text]");
    // Each row is the page's child under its number; the text stands at the
    // origin.
    auto* text = static_cast<TextGlyph*>(row(compiled, 10)->getChildGlyph(0));
    // An origin names the row first and the column second, a point the other way round: origin 10,
    // 4 is the point 4, 10.
    EXPECT_EQ(text->getLogPos(), Point(4, 10));
    EXPECT_EQ(text->getLogWidth(), -1);

    // Going up, or down by one line, makes only the row itself.
    DisplayListBuilder up;
    // Row 10 brings 2 to 10 with it. Rows 4 and 6 are there already and add nothing, and 7 is one
    // line below 6 and comes alone. It is last in the description because rows stand in the order
    // they were made.
    up.origin(10, 0).origin(4, 0).origin(6, 0).origin(7, 0);
    EXPECT_EQ(describe(compileForm(up)), "row2 row4 row6 row8 row10 row7");
}

TEST_F(PreformattedCompilerTest, RowsFromAStarLiveInOneWorksheetUntilAnOriginTakesThemBack) {
    DisplayListBuilder b;
    // From row 16 the star to 20 makes rows 18 and 20 inside the worksheet, and 22 joins them. The
    // origin at 20 then moves that row out to the page with its text "a", and "b" is added behind
    // it.
    b.origin(16, 0).worksheet(20, 0).text(1, "a").worksheet(22, 0).origin(20, 0).text(1, "b");
    FormGlyph& compiled = compileForm(b);
    EXPECT_EQ(describe(compiled),
              "row2 row4 row6 row8 row10 row12 row14 row16 worksheet[row18 row22] row20[text text]");
}

TEST_F(PreformattedCompilerTest, TextsTakeTheirAlignmentWidthAndTranslatedFont) {
    DisplayListBuilder b;
    // The literal is split after the 7F escape because a hex escape takes in all hex digits that
    // follow, and "3b" would become part of it. The '.' item makes two glyphs, a text and its
    // dots, so five items give six children.
    b.origin(2, 8)
        .text(3, "Label")
        .alignedText('C', 1, 12, "centred")
        .alignedText('R', 1, 3, "7")
        .text(1, "big \x7F"
                 "3bold")
        .alignedText('.', 3, 40, "Wages");
    FormGlyph& compiled = compileForm(b);
    EXPECT_EQ(describe(compiled), "row2[text text text multifont text dots]");
    const Glyph* items = row(compiled, 2);
    struct Case {
        int index;
        int alignment;
        int width;
        // Index 3 is left out, being the multifont glyph. The alignment is 0 for a plain text, 1
        // for 'R' and 2 for 'C', and a text without a width of its own has -1.
        const char* text;
    } cases[] = {{0, 0, -1, "Label"}, {1, 2, 12, "centred"}, {2, 1, 3, "7"}, {4, 0, 40, "Wages"}};
    for (const Case& c : cases) {
        auto* text = static_cast<TextGlyph*>(items->getChildGlyph(c.index));
        EXPECT_EQ(text->getAlignment(), c.alignment) << c.text;
        EXPECT_EQ(text->getLogWidth(), c.width) << c.text;
        EXPECT_EQ(text->getText(), c.text);
        // A text does not move the origin on, so all of them stand at column 8 of row 2.
        EXPECT_EQ(text->getLogPos(), Point(8, 2)) << c.text;
    }
    auto* label = static_cast<TextGlyph*>(items->getChildGlyph(4));
    auto* dots = static_cast<TextDotsGlyph*>(items->getChildGlyph(5));
    // The dots are a glyph of their own that points back to its text. They share font 3 and width
    // 40 with it and hold a separate font id for the dots.
    EXPECT_EQ(dots->getOwner(), label);
    EXPECT_EQ(dots->getDotsFontId(), 1);
    EXPECT_EQ(dots->getFontId(), 3);
    EXPECT_EQ(dots->getLogWidth(), 40);
}

TEST_F(PreformattedCompilerTest, LinesShapesBandsAndBreaksStandOnTheirRows) {
    DisplayListBuilder b;
    b.origin(4, 6)
        .mark('t')
        .mark('u')
        .mark('b')
        .mark('v')
        .mark('<')
        .mark('c')
        .mark('q')
        .mark('^')
        .mark('o')
        .mark('#')
        .mark('-')
        .mark('_')
        .mark(':')
        .mark(';')
        .line(4, 10, 1, 20)
        .line(6, 10, 2, 6)
        .line(6, 12, 3, 6)
        .line(8, 14, 4, 2)
        .rectangle(8, 20, 0, 5, 1)
        .rectangle(8, 30, 1, 5, 3);
    FormGlyph& compiled = compileForm(b);
    // Lines and rectangles stand on the row they name, not on the row of the origin, and rows 6
    // and 8 come into being for them. Five of the fourteen marks leave no glyph, so nine stand
    // before the rule in row 4.
    EXPECT_EQ(
        describe(compiled),
        "row2 row4[triangle0 triangle1 triangle2 triangle3 triangle4 circle square break: break; hline] "
        "row6[vline hideshow] row8[vline rectangle rectangle]");

    auto* triangle = static_cast<ShapeGlyph*>(row(compiled, 4)->getChildGlyph(0));
    EXPECT_EQ(triangle->getLogPos(), Point(6, 4));
    EXPECT_EQ(triangle->getLogSize().width, 1);
    EXPECT_EQ(triangle->getFillColorId(), GraphicsMgmt::ColorId_Black);
    EXPECT_EQ(triangle->getPenColorId(), GraphicsMgmt::ColorId_Black);

    auto* rule = static_cast<LineGlyph*>(row(compiled, 4)->getChildGlyph(9));
    // The edges are left, top, right and bottom. The rule starts at column 10 and is 20 long, so
    // it ends at 30 on the same row.
    EXPECT_EQ(glyphtest::edges(rule->getLogRect()), (std::vector<int>{10, 4, 30, 4}));
    auto* vertical = static_cast<FormVertLineGlyph*>(row(compiled, 6)->getChildGlyph(0));
    // Here the length runs downwards: 6 from row 6 gives 12, and the column stays 10.
    EXPECT_EQ(glyphtest::edges(vertical->getLogRect()), (std::vector<int>{10, 6, 10, 12}));
    EXPECT_EQ(vertical->getStartRow(), row(compiled, 6));
    // The line ends at row 12, which the page does not have, and there is no end row.
    EXPECT_EQ(vertical->getEndRow(), nullptr);
    EXPECT_EQ(static_cast<LineGlyph*>(row(compiled, 8)->getChildGlyph(0))->getAttribute(), 4);

    // A band one row high takes its row's band; the grey one is the
    // calculated-field shading.
    auto* grey = static_cast<ShapeGlyph*>(row(compiled, 8)->getChildGlyph(1));
    EXPECT_EQ(grey->getLogPos(), Point(20, 8));
    EXPECT_EQ(grey->getLogSize().width, 5);
    // A height of 1 in the item is stored as -1, while the 3 of the next rectangle is kept.
    EXPECT_EQ(grey->getLogSize().height, -1);
    EXPECT_EQ(grey->getFillColorId(), GraphicsMgmt::ColorId_FormFieldCalculated);
    EXPECT_EQ(grey->getPenColorId(), GraphicsMgmt::ColorId_FormFieldCalculated);
    auto* white = static_cast<ShapeGlyph*>(row(compiled, 8)->getChildGlyph(2));
    EXPECT_EQ(white->getLogSize().height, 3);
    EXPECT_EQ(white->getFillColorId(), GraphicsMgmt::ColorId_White);
    EXPECT_EQ(white->getPenColorId(), GraphicsMgmt::ColorId_Black);
}

TEST_F(PreformattedCompilerTest, FieldsAreBoxesOrCheckBoxesInTheFocusOrderOfTheirTabOrder) {
    DisplayListBuilder b;
    // The items name the fields 5, 3, 1 and 6, so neither their order nor their place on the page
    // can give the expected 1, 3, 6.
    b.origin(2, 0).field(5, 10).field(3, 2).origin(4, 0).field(1, 20).field(6, 8);
    FormGlyph& compiled = compileForm(b);
    EXPECT_EQ(describe(compiled), "row2[field checkbox] row4[field field]");
    auto* wages = static_cast<FormFieldGlyph*>(row(compiled, 2)->getChildGlyph(0));
    EXPECT_EQ(wages->getFormFieldHandle(), form.getFormField(Primitives::MVImmutableIdentifier(5)));
    EXPECT_EQ(wages->getLogPos(), Point(0, 2));
    EXPECT_EQ(wages->getLogWidth(), 10);

    // The calculated field 5 takes no tab stop.
    std::vector<int> order;
    // The stops keep their own place in the walk: getFirst starts it over and getNext ends it with
    // null. A second walk inside the loop would disturb the first.
    for (Glyph* glyph = tabStops->getFirst(); glyph != nullptr; glyph = tabStops->getNext())
        order.push_back(static_cast<FormFieldGlyph*>(glyph)->getFormFieldHandle().getID().getImmutableID());
    EXPECT_EQ(order, (std::vector<int>{1, 3, 6}));
}

TEST_F(PreformattedCompilerTest, ASectionShowsFieldsOfTheFormItWasGivenOrNamesItself) {
    // Without a form, field items build nothing.
    DisplayListBuilder none;
    none.origin(2, 0).field(1, 10);
    // The row is still made; just the field is missing.
    EXPECT_EQ(describe(compileSection(none, nullptr)), "row2");

    DisplayListBuilder given;
    given.origin(2, 0).field(1, 10);
    EXPECT_EQ(describe(compileSection(given, &form)), "row2[field]");

    // 'f' takes the copy of the interview's instance, or the form copy
    // where the return has one.
    const MVImmutableFormIdentifier w2(52, false);
    // Provides copy 3, which the form-copy property asks for below.
    sample.federal.getOrCreateForm(w2, 3);
    // Compiles anew at each call, so the properties are read as they stand then. The list names
    // form 52 itself, which takes the place of the form 92 passed in. The field is the first child
    // of row 2, the section's first child.
    auto copyShown = [&] {
        DisplayListBuilder named;
        named.formId(52).origin(2, 0).field(10, 10);
        PreformattedGlyph& shown = compileSection(named, &form);
        return static_cast<FormFieldGlyph*>(shown.getChildGlyph(0)->getChildGlyph(0))
            ->getFormFieldHandle()
            .getTaxFormHandle()
            .getCopy();
    };
    sample.federal.setMVInt16Property(ui_prop_interview_instance, 2);
    EXPECT_EQ(copyShown(), 2);
    // The instance stays 2 from here on, so a 3 can only come from the form-copy property.
    sample.federal.setMVInt16Property(ui_prop_form_copy, 3);
    EXPECT_EQ(copyShown(), 3);
    // A copy lower than the instance shows that the property wins outright and that the larger of
    // the two is not taken.
    sample.federal.setMVInt16Property(ui_prop_form_copy, 1);
    EXPECT_EQ(copyShown(), 1);
}

TEST_F(PreformattedCompilerTest, MalformedItemsAreIgnored) {
    // Items before any row, rows below 0, and a section's items before its
    // first origin stand nowhere.
    const auto malformed = [] {
        DisplayListBuilder b;
        b.text(1, "before")
            .field(1, 10)
            .mark('t')
            .mark(':')
            .line(-2, 0, 1, 10)
            .rectangle(-4, 0, 0, 5, 1)
            .origin(-6, 0)
            .text(1, "negative")
            .worksheet(-8, 0)
            .text(1, "negative too")
            .origin(2, 0)
            .text(1, "kept");
        return b;
    };
    // The compile helpers take their builder by a reference that is not const, so the returned
    // list needs a name.
    DisplayListBuilder forPage = malformed();
    // The worksheet is made although its row -8 is not. On the way down from there to row 2 the
    // rows below 0 are passed over, so row 0 is the first one made.
    EXPECT_EQ(describe(compileForm(forPage)), "worksheet row0 row2[text]");
    DisplayListBuilder forSection = malformed();
    EXPECT_EQ(describe(compileSection(forSection, &form)), "worksheet row0 row2[text]");

    // A text that fills its item without a terminating zero ends with the
    // item.
    DisplayListBuilder longText;
    // The text begins at byte 5, behind the 1 put at byte 4. Filling the item to its last byte
    // leaves no zero, so the text read back must be kSize - 5 characters long.
    longText.origin(2, 0).item('L').putByte(4, 1);
    for (int offset = 5; offset < DataMgmt::DisplayItem::kSize; ++offset)
        longText.putByte(offset, 'x');
    FormGlyph& compiled = compileForm(longText);
    EXPECT_EQ(static_cast<TextGlyph*>(row(compiled, 2)->getChildGlyph(0))->getText(),
              std::string(DataMgmt::DisplayItem::kSize - 5, 'x'));
}

} // namespace

namespace {

TEST_F(PreformattedCompilerTest, AFormWithoutPagesGivesAnEmptyPage) {
    // No pages are set for form 52 here. The result is still a page that knows its form, not null.
    FormGlyphCompiler compiler(sample.federal.getTaxForm(MVImmutableFormIdentifier(52, false), 1));
    const std::unique_ptr<FormGlyph> empty(compiler.compileForm());
    EXPECT_EQ(empty->getComponentCount(), 0);
    EXPECT_EQ(empty->getForm().getID().getImmutableID(), 52);
}

TEST_F(PreformattedCompilerTest, AFieldTheFormLacksFailsTheCompileWithoutLeavingAPage) {
    DisplayListBuilder b;
    // The row and the text come first, so a partly built page exists when field 999 is refused.
    b.origin(2, 0).text(1, "Wages").field(999, 10);
    sample.setPages(92, b.build());
    FormGlyphCompiler compiler(form);
    // The sanitizer build's leak check sees the half-built page go.
    EXPECT_THROW(compiler.compileForm(), Exceptions::MavletException);
}

} // namespace
