/*
 * Checks how the glyphs for one form field turn its stored value and flags into text, colours and
 * drawing calls. Tests write straight into a field's body through a handle, build a glyph on the
 * same field, then ask it for its state or paint it on a recording canvas and read back the
 * journal of GDI calls. The first fixture covers colours, field id texts, checked state and the
 * forwarding of edits; the second derives from it and places glyphs by hand so that exact
 * coordinates can be compared. Data persists between the cases of one test, so loops set what they
 * depend on in every pass.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/TextDotsGlyph.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/win/WinColorImp.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

class FormFieldGlyphTest : public glyphtest::GlyphTest {
protected:
    // Looks the field up anew on each call. Handles for the same id reach the same data: a value
    // set through one is seen by a glyph built on another, which these tests rely on.
    DataMgmt::FormFieldHandle field(int id) {
        return sample.federal.getTaxForm(MVImmutableFormIdentifier(92, false), 1)
            .getFormField(MVImmutableIdentifier(id));
    }

    // Brings a toolkit colour into the same plain COLORREF form that poolColor is compared in.
    static COLORREF rgb(const GraphicsMgmt::Color& color) {
        return glyphtest::plain(GraphicsMgmtImp::toColorRef(color));
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // sample return.
    glyphtest::SampleReturn sample;
};

// The rows give the order of precedence: overridden beats imported, imported beats last year's
// value, and with no flag set the ordinary text colour is left. The first row has both overridden
// and imported set and must still come out in the override colour.
TEST_F(FormFieldGlyphTest, ColoursTellWhereTheValueCameFrom) {
    struct Case {
        bool overridden, imported, lly;
        int text;
    } cases[] = {
        {true, true, false, GraphicsMgmt::ColorId_FormFieldOverrideText},
        {false, true, true, GraphicsMgmt::ColorId_FormFieldImportedText},
        {false, false, true, GraphicsMgmt::ColorId_FormFieldLLYText},
        {false, false, false, GraphicsMgmt::ColorId_FormFieldText},
    };
    for (const Case& c : cases) {
        // The body is a reference into the sample's data, so flags stay set after the pass. All
        // three are written each time to keep one case from colouring the next.
        DataMgmt::FormField& body = field(4).body("test");
        body.overridden = c.overridden;
        body.imported = c.imported;
        body.llyLoaded = c.lly;
        const FormFieldTextGlyph glyph(field(4), Point(), 10);
        EXPECT_EQ(rgb(glyph.getTextColor()), glyphtest::poolColor(c.text)) << c.text;
        EXPECT_EQ(rgb(glyph.getBackgroundColor()), glyphtest::poolColor(GraphicsMgmt::ColorId_FormField));
    }
    // Being calculated shows in the background, not in the text colour, and comes with field 5
    // itself: no flag is set here.
    const FormFieldTextGlyph calculated(field(5), Point(), 10);
    EXPECT_EQ(rgb(calculated.getBackgroundColor()),
              glyphtest::poolColor(GraphicsMgmt::ColorId_FormFieldCalculated));
}

// The length counts all characters. Id 1234 in 8 gives four digits, three dots and the x; in 3 it
// is cut to its leading digits, 123, and in 4 it fits exactly, with neither dots nor x.
TEST_F(FormFieldGlyphTest, AFieldIdTextShowsTheLeadingDigitsOverDotsAndAnX) {
    FormFieldGlyph glyph(field(1), Point(4, 6), 20);
    struct Case {
        int id;
        int length;
        const char* text;
    } cases[] = {{1234, 8, "1234...x"}, {1234, 3, "123"}, {1234, 4, "1234"},
                 {7, 1, "7"},           {12, 5, "12..x"}, {12, 0, ""}};
    for (const Case& c : cases) {
        // Starts with text in it to show that the result replaces the string instead of being
        // appended, even at length 0, where it must end up empty.
        std::string out = "stale";
        glyph.buildFieldIdText(MVImmutableIdentifier(c.id), static_cast<std::uint8_t>(c.length), out);
        EXPECT_EQ(out, c.text) << c.id << " " << c.length;
    }
    EXPECT_EQ(glyph.getLogPos(), Point(4, 6));
    EXPECT_EQ(glyph.getLogWidth(), 20);
}

TEST_F(FormFieldGlyphTest, ACheckBoxFieldIsCheckedOnlyByAnUpperCaseX) {
    // Built once, before the values are set: isChecked has to read the field at the time of the
    // call, not a state kept from construction.
    const FormFieldCheckBoxGlyph box(field(3), Point(), 1);
    // The match is exact: a lower-case x, or an X with a blank after it, leaves the box unchecked.
    for (const char* value : {"x", "X ", "", " "}) {
        field(3).body("test").setValue(value);
        EXPECT_FALSE(box.isChecked()) << '"' << value << '"';
    }
    field(3).body("test").setValue("X");
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(box.getValueText(), "X");
}

// Records the ids of the messages it receives.
class Recorder : public MvcMgmt::MvcObserver {
public:
    // Holds the handle of the edited field for each message, in order of arrival, so the size also
    // tells how many got through.
    std::vector<DataMgmt::FormFieldHandle> edits;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
        // The cast is unchecked, so only EditCmd messages may reach this observer. In the test
        // below it is the glyph that holds back a plain message with the same id.
        edits.push_back(static_cast<const CmdMgmt::EditCmd&>(*message).getFormFieldHandle());
    }
};

TEST_F(FormFieldGlyphTest, AnEditOfItsOwnFieldIsPassedOnToItsObservers) {
    FormFieldTextGlyph glyph(field(2), Point(), 30);
    glyph.setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary()));
    Recorder recorder;
    const MvcMgmt::MvcMessagePtr edited(new MvcMgmt::MvcMessage(1169));
    glyph.addObserver(&recorder, edited);
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    // An edit takes two steps: the data tier notifies the glyph, and the glyph notifies the
    // recorder. Both are registered under the same message.
    dataTier.attach(&glyph, edited);

    // Field 1 is not the glyph's field. Its edit goes out from the same data tier but must not be
    // passed on, so the recorder stays empty.
    dataTier.editFormField(field(1), "Pat");
    EXPECT_TRUE(recorder.edits.empty());
    dataTier.editFormField(field(2), "Teacher");
    ASSERT_EQ(recorder.edits.size(), 1u);
    EXPECT_EQ(recorder.edits[0], field(2));
    EXPECT_EQ(glyph.getValueText(), "Teacher");

    // A message of another class under the same id is not an edit.
    glyph.update(nullptr, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1169)));
    EXPECT_EQ(recorder.edits.size(), 1u);
    // The data tier is a shared instance while the glyph is a local, so the glyph is detached
    // before it is destroyed.
    dataTier.detach(&glyph, edited);
}

} // namespace

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;

// A value box of 66 by 15 at (10, 10), as the layout makes it.
class FieldPaintTest : public FormFieldGlyphTest {
protected:
    // Places the glyph without a layout pass. setBounds takes a position and a size, so the
    // default box runs from (10, 10) to (76, 25), and the painted edges expected below follow from
    // that.
    template <class Kind> std::unique_ptr<Kind> placed(int id, int width = 66, int height = 15) {
        auto glyph = std::make_unique<Kind>(field(id), Point(), 9);
        glyph->setBounds(10, 10, width, height);
        glyph->setYPadding(1);
        return glyph;
    }

    // Takes four edges, as the journal's coords hold them, not a position and a size as setBounds
    // does.
    static std::vector<LONG> rect(int left, int top, int right, int bottom) {
        return {left, top, right, bottom};
    }
    static COLORREF pool(int id) { return glyphtest::poolColor(id); }
    static COLORREF plain(COLORREF color) { return glyphtest::plain(color); }
};

TEST_F(FieldPaintTest, OnScreenAValueSitsInASunkenBoxOfItsBackground) {
    field(4).body("test").setValue("1234");
    field(2).body("test").setValue("Teacher");
    struct Case {
        int id;
        const char* shown;
        int background;
        UINT alignment;
    } cases[] = {
        {4, "1,234", GraphicsMgmt::ColorId_FormField, DT_RIGHT},
        {2, "Teacher", GraphicsMgmt::ColorId_FormField, DT_LEFT},
        {5, "", GraphicsMgmt::ColorId_FormFieldCalculated, DT_RIGHT},
    };
    for (const Case& c : cases) {
        glyphtest::Canvas canvas(200, 100);
        const auto glyph = placed<FormFieldTextGlyph>(c.id);
        glyph->paint(canvas.graphics());
        // The text is the value as formatted for show: 1234 gets its thousands separator. The
        // empty calculated field still makes one DrawTextA call, with empty text.
        EXPECT_EQ(glyph->getText(), c.shown);

        const auto boxes = canvas.calls("Rectangle");
        ASSERT_EQ(boxes.size(), 1u) << c.id;
        EXPECT_EQ(boxes[0]->coords, rect(10, 10, 76, 25));
        EXPECT_EQ(plain(boxes[0]->brushColor), pool(c.background)) << c.id;
        // The sunken edge: shadow on the left and top, light on the right
        // and bottom.
        const auto edges = canvas.calls("LineTo");
        ASSERT_EQ(edges.size(), 4u);
        EXPECT_EQ(plain(edges[0]->penColor), pool(GraphicsMgmt::ColorId_3D_Shadow));
        EXPECT_EQ(plain(edges[3]->penColor), pool(GraphicsMgmt::ColorId_3D_Light));

        const auto texts = canvas.calls("DrawTextA");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text, c.shown);
        // The text stands in the box by 2 pixels at the sides and 1 at top and bottom: 10 + 2, 10
        // + 1, 76 - 2, 25 - 1.
        EXPECT_EQ(texts[0]->coords, rect(12, 11, 74, 24));
        // DT_LEFT is zero and cannot be tested as a bit. Masking out the centre and right bits and
        // comparing the rest covers left alignment too.
        EXPECT_EQ(texts[0]->flags & (DT_CENTER | DT_RIGHT), c.alignment) << c.id;
        EXPECT_EQ(plain(texts[0]->textColor), pool(GraphicsMgmt::ColorId_FormFieldText));
        EXPECT_TRUE(glyphtest::drewWithFont(*texts[0], GraphicsMgmt::FontId_ValueFont));
    }
}

TEST_F(FieldPaintTest, PrintedAValueIsUnderlinedInGreyWithoutABox) {
    field(4).body("test").setValue("1234");
    field(2).body("test").setValue("Teacher");
    struct Case {
        int id;
        // On paper the text has the full width of the box, 10 to 76. The amount is set in by 2 at
        // top and bottom, the text field by 1.
        std::vector<LONG> textBox;
        UINT alignment;
    } cases[] = {
        {4, rect(10, 12, 76, 23), DT_RIGHT},
        {2, rect(10, 11, 76, 24), DT_LEFT},
    };
    for (const Case& c : cases) {
        glyphtest::Canvas printer(200, 100, true);
        placed<FormFieldTextGlyph>(c.id)->paint(printer.graphics());
        EXPECT_TRUE(printer.calls("Rectangle").empty());
        const auto texts = printer.calls("DrawTextA");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->coords, c.textBox) << c.id;
        EXPECT_EQ(texts[0]->flags & (DT_CENTER | DT_RIGHT), c.alignment) << c.id;
        const auto lines = printer.calls("LineTo");
        ASSERT_EQ(lines.size(), 1u);
        // LineTo carries only the end point of a line: the right edge of the box, 2 pixels above
        // its bottom at 25. It is the same for both fields although their text boxes differ.
        EXPECT_EQ(lines[0]->coords, (std::vector<LONG>{76, 23}));
        EXPECT_EQ(plain(lines[0]->penColor), pool(GraphicsMgmt::ColorId_Gray));
    }
}

// A value is data: an ampersand in it, where a printer would take it for
// the mark of a mnemonic, is drawn as it stands on the screen and printed.
TEST_F(FieldPaintTest, AnAmpersandInAValueIsDrawnAsItStandsOnTheScreenAndPrinted) {
    field(2).body("test").setValue("First Bank & Trust");
    for (const bool printing : {false, true}) {
        glyphtest::Canvas canvas(300, 100, printing);
        placed<FormFieldTextGlyph>(2, 200)->paint(canvas.graphics());
        const auto texts = canvas.calls("DrawTextA");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->shownText, "First Bank & Trust") << (printing ? "printed" : "on the screen");
        EXPECT_TRUE(texts[0]->underlined.empty()) << (printing ? "printed" : "on the screen");
    }
}

TEST_F(FieldPaintTest, AListFieldShowsItsMarkerUnlessItIsCalculated) {
    // The marker's bitmap has to be there before the glyph is built, since the image is asked for
    // ahead of the first paint.
    installBitmap("dropdown", 14, 16);
    glyphtest::Canvas canvas(200, 100);
    const auto list = placed<FormFieldTextGlyph>(6, 81);
    ASSERT_NE(list->getDropDownImage(), nullptr);
    list->paint(canvas.graphics());
    // The marker's right edge meets the box's: 10 + 81 = 91, and 91 - 14 = 77. At 16 high it runs
    // from 11 to 27, past the box's bottom at 25.
    EXPECT_EQ(glyphtest::edges(list->getDropDownImage()->getBounds()), (std::vector<int>{77, 11, 91, 27}));
    EXPECT_EQ(canvas.calls("BitBlt").size(), 1u);
    EXPECT_EQ(canvas.calls("DrawTextA")[0]->flags & (DT_CENTER | DT_RIGHT), UINT(DT_LEFT));

    // Both glyphs paint on one canvas, so the calls of the second are told apart by taking only
    // those after this mark.
    const std::size_t mark = canvas.journal().mark();
    const auto calculated = placed<FormFieldTextGlyph>(7, 81);
    calculated->paint(canvas.graphics());
    EXPECT_TRUE(canvas.calls("BitBlt", mark).empty());
    EXPECT_EQ(plain(canvas.calls("Rectangle", mark)[0]->brushColor),
              pool(GraphicsMgmt::ColorId_FormFieldCalculated));
    EXPECT_EQ(placed<FormFieldTextGlyph>(4)->getDropDownImage(), nullptr);
}

TEST_F(FieldPaintTest, AListFieldShowsItsChoicesTextWhereTheBoxHasRoomForIt) {
    installBitmap("dropdown", 14, 16);
    struct Case {
        const char* value;
        int width;
        bool printing;
        const char* drawn;
    } cases[] = {
        {"2", 300, false, "Married filing jointly"},
        {"1", 300, false, "Single"},
        // Too narrow for the text beside the marker: the code it stores.
        {"2", 40, false, "2"},
        // A value the list does not offer, and a print, keep the value.
        {"9", 300, false, "9"},
        {"2", 300, true, "2"},
    };
    for (const Case& c : cases) {
        field(6).body("test").setValue(c.value);
        glyphtest::Canvas canvas(400, 100, c.printing);
        // At width 40 the 14 pixel marker leaves at most 26 for the text, so the code is drawn
        // instead of the choice.
        const auto list = placed<FormFieldTextGlyph>(6, c.width);
        list->paint(canvas.graphics());
        const auto texts = canvas.calls("DrawTextA");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text, c.drawn) << c.value << " at " << c.width;
        // What the field holds stays the glyph's text.
        EXPECT_EQ(list->getText(), c.value);
    }
}

// The marker stands on the side away from the value: field 2 is left-aligned and gets it one 8
// pixel character before the right edge, field 4 is right-aligned and gets it at the left edge.
TEST_F(FieldPaintTest, TentativeAndItemizedValuesAreMarked) {
    struct Case {
        int id;
        bool tentative, itemized;
        const char* marker;
        int x;
    } cases[] = {
        {2, true, false, "*", 76 - 8}, // a text field: at the right edge
        {4, true, false, "*", 10},     // other fields: at the left edge
        {4, true, true, "*", 10},      // tentative wins
        {4, false, true, "=", 10},     {4, false, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        DataMgmt::FormField& body = field(c.id).body("test");
        body.tentative = c.tentative;
        body.itemized = c.itemized;
        glyphtest::Canvas canvas(200, 100);
        placed<FormFieldTextGlyph>(c.id)->paint(canvas.graphics());
        // Markers go out through TextOutA and values through DrawTextA, so this count holds
        // markers alone.
        const auto markers = canvas.calls("TextOutA");
        if (c.marker == nullptr) {
            EXPECT_TRUE(markers.empty());
            // Without a marker there is no entry to index, so the checks below are skipped.
            continue;
        }
        ASSERT_EQ(markers.size(), 1u) << c.id << c.marker;
        EXPECT_EQ(markers[0]->text, c.marker);
        EXPECT_EQ(markers[0]->coords[0], c.x) << c.id << c.marker;
        EXPECT_EQ(markers[0]->coords[1], 11);
    }
}

TEST_F(FieldPaintTest, ACheckBoxIsFramedAndCrossedWhenChecked) {
    glyphtest::Canvas canvas(200, 100);
    const auto box = placed<FormFieldCheckBoxGlyph>(3, 17, 17);
    box->paint(canvas.graphics());
    auto frames = canvas.calls("Rectangle");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(plain(frames[0]->brushColor), pool(GraphicsMgmt::ColorId_FormBorders));
    EXPECT_EQ(frames[1]->coords, rect(10, 10, 27, 27));
    EXPECT_EQ(plain(frames[1]->brushColor), pool(GraphicsMgmt::ColorId_FormField));
    EXPECT_EQ(canvas.calls("LineTo").size(), 4u);

    // Overridden: a frame in the override colour around a smaller box, and
    // the cross in the override colour.
    DataMgmt::FormField& body = field(3).body("test");
    body.setValue("X");
    body.overridden = true;
    const std::size_t mark = canvas.journal().mark();
    box->paint(canvas.graphics());
    frames = canvas.calls("Rectangle", mark);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(plain(frames[0]->brushColor), pool(GraphicsMgmt::ColorId_FormFieldOverrideText));
    EXPECT_EQ(frames[1]->coords, rect(11, 11, 25, 25));
    const auto lines = canvas.calls("LineTo", mark);
    // Four lines for the sunken edge, as before, then the two strokes of the cross. These end at
    // the right-hand corners of the full box, 27 = 10 + 17, not at those of the smaller one.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4]->coords, (std::vector<LONG>{27, 27}));
    EXPECT_EQ(lines[5]->coords, (std::vector<LONG>{27, 10}));
    EXPECT_EQ(plain(lines[5]->penColor), pool(GraphicsMgmt::ColorId_FormFieldOverrideText));
}

TEST_F(FieldPaintTest, ARadioButtonIsARingWithADotWhenItsValueIsX) {
    const RadioButtonGroupInfoPtr group(new RadioButtonGroupInfo(4));
    FormRadioButtonGlyph button(field(3), group);
    button.setBounds(10, 10, 12, 12);
    EXPECT_EQ(button.getGroupId(), 4);
    for (const char* value : {"", "X"}) {
        field(3).body("test").setValue(value);
        glyphtest::Canvas canvas(200, 100);
        button.paint(canvas.graphics());
        // Of the two values only the empty one starts with the terminating zero, so this is true
        // for X.
        const bool selected = *value != '\0';
        EXPECT_EQ(button.isSelected(), selected);
        const auto rings = canvas.calls("Ellipse");
        ASSERT_EQ(rings.size(), selected ? 2u : 1u);
        EXPECT_EQ(plain(rings[0]->penColor), pool(GraphicsMgmt::ColorId_Black));
        EXPECT_EQ(plain(rings[0]->brushColor), pool(GraphicsMgmt::ColorId_InterviewBackground));
        if (selected) {
            // The dot is set in 3 pixels from the ring on every side: the ring spans 10 to 22, the
            // dot 13 to 19.
            EXPECT_EQ(rings[1]->coords, rect(13, 13, 19, 19));
            EXPECT_EQ(plain(rings[1]->brushColor), pool(GraphicsMgmt::ColorId_Black));
        }
    }
}

TEST_F(FieldPaintTest, LeaderDotsFillTheLabelsBoxOnceInTheLabelsColour) {
    glyphtest::Canvas canvas(300, 100);
    // The dots glyph refers to its label, so the label is declared first and outlives it.
    TextGlyph label(0, "Wages", 3, Point(10, 2), 20);
    label.setBounds(38, 0, 143, 13);
    TextDotsGlyph dots(&label);
    dots.setDotsFontId(GraphicsMgmt::FontId_NormalFont);
    dots.setBounds(38, 0, 143, 13);
    label.paint(canvas.graphics());
    const std::size_t mark = canvas.journal().mark();
    dots.paint(canvas.graphics());
    // 103 pixels after the label's 40: six units of 16.
    EXPECT_EQ(dots.getDots(), " . . . . . .");
    const auto drawn = canvas.calls("TextOutA", mark);
    ASSERT_EQ(drawn.size(), 1u);
    // The dots begin where the label's text ends: five characters of 8 pixels after the box's left
    // edge.
    EXPECT_EQ(drawn[0]->coords[0], 38 + 40);
    EXPECT_EQ(plain(drawn[0]->textColor), pool(GraphicsMgmt::ColorId_FormText));
    EXPECT_TRUE(glyphtest::drewWithFont(*drawn[0], GraphicsMgmt::FontId_NormalFont));

    // Worked out once: a wider box later keeps the dots.
    dots.setBounds(38, 0, 300, 13);
    // Worked out afresh, a width of 300 would give (300 - 40) / 16, or 16 units, so the unchanged
    // six show that the first result was kept.
    dots.paint(canvas.graphics());
    EXPECT_EQ(dots.getDots(), " . . . . . .");

    // A box no wider than its label gets a blank.
    TextGlyph tight(0, "Wages", 1, Point(), 5);
    // The width of 40 is just that of the five characters, which leaves no pixels for dots. The
    // result is then a single blank, not an empty string.
    tight.setBounds(38, 20, 40, 13);
    TextDotsGlyph none(&tight);
    none.setBounds(38, 20, 40, 13);
    tight.paint(canvas.graphics());
    none.paint(canvas.graphics());
    EXPECT_EQ(none.getDots(), " ");
}

} // namespace
