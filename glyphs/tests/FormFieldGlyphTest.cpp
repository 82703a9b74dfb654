#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/win/WinColorImp.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

class FormFieldGlyphTest : public glyphtest::GlyphTest {
protected:
    DataMgmt::FormFieldHandle field(int id) {
        return sample.federal.getTaxForm(MVImmutableFormIdentifier(92, false), 1)
            .getFormField(MVImmutableIdentifier(id));
    }

    static COLORREF rgb(const GraphicsMgmt::Color& color) {
        return glyphtest::plain(GraphicsMgmtImp::toColorRef(color));
    }

    glyphtest::SampleReturn sample;
};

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
        DataMgmt::FormField& body = field(4).body("test");
        body.overridden = c.overridden;
        body.imported = c.imported;
        body.llyLoaded = c.lly;
        const FormFieldTextGlyph glyph(field(4), Point(), 10);
        EXPECT_EQ(rgb(glyph.getTextColor()), glyphtest::poolColor(c.text)) << c.text;
        EXPECT_EQ(rgb(glyph.getBackgroundColor()), glyphtest::poolColor(GraphicsMgmt::ColorId_FormField));
    }
    const FormFieldTextGlyph calculated(field(5), Point(), 10);
    EXPECT_EQ(rgb(calculated.getBackgroundColor()),
              glyphtest::poolColor(GraphicsMgmt::ColorId_FormFieldCalculated));
}

TEST_F(FormFieldGlyphTest, AFieldIdTextShowsTheLeadingDigitsOverDotsAndAnX) {
    FormFieldGlyph glyph(field(1), Point(4, 6), 20);
    struct Case {
        int id;
        int length;
        const char* text;
    } cases[] = {{1234, 8, "1234...x"}, {1234, 3, "123"}, {1234, 4, "1234"},
                 {7, 1, "7"},           {12, 5, "12..x"}, {12, 0, ""}};
    for (const Case& c : cases) {
        std::string out = "stale";
        glyph.buildFieldIdText(MVImmutableIdentifier(c.id), static_cast<std::uint8_t>(c.length), out);
        EXPECT_EQ(out, c.text) << c.id << " " << c.length;
    }
    EXPECT_EQ(glyph.getLogPos(), Point(4, 6));
    EXPECT_EQ(glyph.getLogWidth(), 20);
}

TEST_F(FormFieldGlyphTest, ACheckBoxFieldIsCheckedOnlyByAnUpperCaseX) {
    const FormFieldCheckBoxGlyph box(field(3), Point(), 1);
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
    std::vector<DataMgmt::FormFieldHandle> edits;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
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
    dataTier.attach(&glyph, edited);

    dataTier.editFormField(field(1), "Pat");
    EXPECT_TRUE(recorder.edits.empty());
    dataTier.editFormField(field(2), "Teacher");
    ASSERT_EQ(recorder.edits.size(), 1u);
    EXPECT_EQ(recorder.edits[0], field(2));
    EXPECT_EQ(glyph.getValueText(), "Teacher");

    // A message of another class under the same id is not an edit.
    glyph.update(nullptr, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1169)));
    EXPECT_EQ(recorder.edits.size(), 1u);
    dataTier.detach(&glyph, edited);
}

} // namespace
