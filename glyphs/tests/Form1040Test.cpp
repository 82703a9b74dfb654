#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextDotsGlyph.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "glyphs/layout/GlyphPaginator.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/win32/gdi/GdiSettings.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Rect;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

// The installed Form 1040, compiled, measured and painted as the form pane
// does it.
class Form1040Test : public glyphtest::GlyphTest {
protected:
    Form1040Test() : canvas(700, 3000) {
        testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(DataMgmt::kFederalReturn);
        form = federal.getTaxForm(MVImmutableFormIdentifier(1, false), 1);
    }

    // Types a value into the form, marked as coming from where it came.
    void type(int field, const std::string& value, bool overridden = false, bool imported = false,
              bool lastYear = false) {
        federal.setFieldValue(MVImmutableFormIdentifier(1, false), MVImmutableIdentifier(field), 1, value,
                              false);
        DataMgmt::FormField& body = form.getFormField(MVImmutableIdentifier(field)).body("test");
        body.overridden = overridden;
        body.imported = imported;
        body.llyLoaded = lastYear;
    }

    FormGlyph& compileAndMeasure() {
        FormGlyphCompiler compiler(form);
        page.reset(compiler.compileForm());
        height = page->measure(canvas.graphics(), -1).height;
        return *page;
    }

    std::vector<Rect> paginate(int pageHeight) {
        std::vector<Rect> pages;
        GlyphPaginator(page.get(), &canvas.graphics(), GraphicsMgmt::Size(700, pageHeight)).paginate(pages);
        return pages;
    }

    FormFieldGlyph* glyphOf(int field) {
        FindFormFieldGlyphVisitor finder(form.getFormField(MVImmutableIdentifier(field)), nullptr);
        page->accept(finder);
        return static_cast<FormFieldGlyph*>(finder.getFoundGlyph());
    }

    // The text drawn with this text, first found.
    const win32::gdi::JournalEntry* drawnText(const std::string& function, const std::string& text) {
        for (const win32::gdi::JournalEntry* entry : canvas.calls(function))
            if (entry->text == text)
                return entry;
        return nullptr;
    }

    glyphtest::Canvas canvas;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    DataMgmt::TaxFormHandle form;
    std::unique_ptr<FormGlyph> page;
    int height = 0;
};

TEST_F(Form1040Test, PageOnePaintsTheLinesOfTheFormWithTheValuesInTheirBoxes) {
    type(2082, "75", true);
    type(2091, "300", false, true);
    type(2110, "1500", false, false, true);
    type(2100, "20");
    type(2070, "52000");
    compileAndMeasure();
    const std::vector<Rect> pages = paginate(100000);
    ASSERT_EQ(pages.size(), 2u);
    page->paint(canvas.graphics());

    // Labels with their leader dots, the line numbers, the rules.
    const win32::gdi::JournalEntry* wagesLabel =
        drawnText("TextOutA", "Wages, salaries, tips, etc. Attach Form(s) W-2");
    ASSERT_NE(wagesLabel, nullptr);
    for (const char* text : {"1040", "U.S. Individual Income Tax Return", "Filing", "Exemptions", "Income",
                             "7", "8a", "Add the amounts in the far right column for lines 7 through 21."})
        EXPECT_NE(drawnText("TextOutA", text), nullptr) << text;
    EXPECT_GT(canvas.calls("LineTo").size(), 100u);

    // Each value in its box, on the row of its label, in the colour of
    // where it came from.
    struct Case {
        int field;
        const char* shown;
        int color;
        int background;
    } cases[] = {
        {2070, "52,000", GraphicsMgmt::ColorId_FormFieldText, GraphicsMgmt::ColorId_FormFieldCalculated},
        {2100, "20", GraphicsMgmt::ColorId_FormFieldText, GraphicsMgmt::ColorId_FormField},
        {2082, "75", GraphicsMgmt::ColorId_FormFieldOverrideText, GraphicsMgmt::ColorId_FormField},
        {2091, "300", GraphicsMgmt::ColorId_FormFieldImportedText, GraphicsMgmt::ColorId_FormFieldCalculated},
        {2110, "1,500", GraphicsMgmt::ColorId_FormFieldLLYText, GraphicsMgmt::ColorId_FormField},
    };
    for (const Case& c : cases) {
        const win32::gdi::JournalEntry* value = drawnText("DrawTextA", c.shown);
        ASSERT_NE(value, nullptr) << c.field;
        EXPECT_EQ(glyphtest::plain(value->textColor), glyphtest::poolColor(c.color)) << c.field;
        const Rect box = glyphOf(c.field)->getBounds();
        EXPECT_GE(value->coords[0], box.left);
        EXPECT_LE(value->coords[2], box.right);
        EXPECT_GE(value->coords[1], box.top);
        EXPECT_LE(value->coords[3], box.bottom);
        // The box's background shows left of a right-aligned amount.
        EXPECT_EQ(glyphtest::plain(canvas.pixel(box.left + 3, box.top + 3)),
                  glyphtest::poolColor(c.background))
            << c.field;
    }
    const Rect wages = glyphOf(2070)->getBounds();
    EXPECT_LT(wagesLabel->coords[1], wages.bottom);
    EXPECT_GT(wagesLabel->coords[1] + 13, wages.top);
}

// Where a form's texts, boxes and arrows are drawn, and which of its labels
// carry leader dots.
class InkCollector : public GlyphMgmt::GlyphVisitor {
public:
    struct Ink {
        Rect box;
        std::string what;
        bool text = false;
    };

    void visitText(TextGlyph* glyph) override {
        if (!glyph->isVisible() || glyph->getText().empty() || glyph->getExtent().width <= 0)
            return;
        const Rect bounds = glyph->getBounds();
        const int left = bounds.left + glyph->getTextOffset();
        inks.push_back(
            {Rect(left, bounds.top, left + glyph->getExtent().width, bounds.top + glyph->getExtent().height),
             glyph->getText(), true});
    }
    void visitTextDots(TextDotsGlyph* glyph) override {
        if (glyph->isVisible())
            dotted.push_back(glyph);
    }
    void visitFormField(FormFieldGlyph* glyph) override {
        if (glyph->isVisible())
            inks.push_back(
                {glyph->getBounds(),
                 "box of field " + std::to_string(glyph->getFormFieldHandle().getID().getImmutableID())});
    }
    void visitShape(ShapeGlyph* glyph) override {
        if (glyph->isVisible())
            inks.push_back({glyph->getBounds(), "arrow"});
    }

    std::vector<Ink> inks;
    std::vector<TextDotsGlyph*> dotted;
};

// Each form as the form pane paints it: nothing runs into anything else (a
// head into the next box's head, a label into its arrow or box), the whole
// form stands inside the form pane, whose 580 pixels keep 16 for its
// vertical scroll bar, and every label laid out with leader dots has room
// for them: its text ends inside its box and dots follow it.
TEST_F(Form1040Test, NothingRunsIntoAnythingElseAndTheFormFitsThePane) {
    constexpr int PaneInside = 580 - 16;
    // Measured with the fonts' own metrics, as on the screen.
    win32::gdi::setFixedFontMetrics(nullptr);
    for (const int formId : {1, 52}) {
        SCOPED_TRACE("form " + std::to_string(formId));
        DataMgmt::TaxFormHandle shown = federal.getOrCreateForm(MVImmutableFormIdentifier(formId, false), 1);
        std::unique_ptr<FormGlyph> glyph(FormGlyphCompiler(shown).compileForm());
        glyph->measure(canvas.graphics(), -1);
        glyph->paint(canvas.graphics());
        InkCollector collector;
        glyph->accept(collector);
        ASSERT_GT(collector.inks.size(), 50u);

        for (std::size_t i = 0; i < collector.inks.size(); ++i) {
            const InkCollector::Ink& ink = collector.inks[i];
            EXPECT_LE(ink.box.right, PaneInside) << ink.what;
            // Side by side, two pixels at least stand between a text and
            // what is next to it, which keeps two heads apart as words
            // (boxes may meet: a name and its initial); one above the other
            // they may share a pixel's row.
            for (std::size_t j = i + 1; j < collector.inks.size(); ++j) {
                const InkCollector::Ink& other = collector.inks[j];
                const Rect& a = ink.box;
                const Rect& b = other.box;
                const int gap = ink.text || other.text ? 2 : 0;
                const bool apart = a.right + gap <= b.left || b.right + gap <= a.left ||
                                   a.bottom - 1 <= b.top || b.bottom - 1 <= a.top;
                EXPECT_TRUE(apart) << "\"" << ink.what << "\" runs into \"" << other.what << "\"";
            }
        }
        for (TextDotsGlyph* dots : collector.dotted) {
            const TextGlyph* label = dots->getOwner();
            EXPECT_LT(label->getExtent().width, dots->getBounds().getWidth()) << label->getText();
            EXPECT_NE(dots->getDots().find('.'), std::string::npos) << label->getText();
        }
    }
}

TEST_F(Form1040Test, HidingTheMiniWorksheetsShortensTheSecondPageOnce) {
    compileAndMeasure();
    const std::vector<Rect> shown = paginate(100000);
    ASSERT_EQ(shown.size(), 2u);

    const int hidden = page->showMiniWorksheets(canvas.graphics(), false).height;
    EXPECT_LT(hidden, height);
    EXPECT_EQ(page->showMiniWorksheets(canvas.graphics(), false).height, hidden);
    const std::vector<Rect> pages = paginate(100000);
    ASSERT_EQ(pages.size(), 2u);
    // The worksheets are all on page 2: page 1 keeps its height.
    EXPECT_EQ(pages[0].bottom, shown[0].bottom);
    EXPECT_EQ(pages[1].bottom, hidden);

    EXPECT_EQ(page->showMiniWorksheets(canvas.graphics(), true).height, height);
    EXPECT_EQ(paginate(100000)[1].bottom, height);
}

TEST_F(Form1040Test, ShortPagesCoverTheFormWithoutGapsOrEmptyPages) {
    compileAndMeasure();
    for (int pageHeight : {1, 97, 400, 1000}) {
        const std::vector<Rect> pages = paginate(pageHeight);
        int top = 0;
        for (const Rect& cut : pages) {
            EXPECT_EQ(cut.top, top) << pageHeight;
            EXPECT_GT(cut.getHeight(), 0) << pageHeight;
            EXPECT_LE(cut.getHeight(), pageHeight) << pageHeight;
            top = cut.bottom;
        }
        EXPECT_EQ(top, height) << pageHeight;
    }
}

} // namespace
