#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/controls/Wizard.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/graphics/Color.h"

namespace {

using namespace GlyphMgmt;
using WizardMgmt::ImportWizardGlyphCompiler;
using WizardMgmt::WizardGlyphCompiler;
using WizardMgmt::WizardTextGlyph;

// A wizard that keeps its values as the import wizards do.
class ValueWizard : public ControlMgmt::Wizard {
public:
    ValueWizard() : Wizard(0, nullptr) {}
    std::string getWizardValue(int key) override {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
    void setWizardValue(int key, std::string value) override { values[key] = std::move(value); }
    std::map<int, std::string> values;
};

class WizardGlyphCompilerTest : public glyphtest::GlyphTest {
protected:
    // The wizards read the tax year of the installation when they are made.
    struct Installation {
        Installation() { Utils::UtilitiesMgr::initInstance(0, nullptr, ""); }
    } installation;
    ControlMgmtImp::WinControlFactory controlFactory;

    // The page's text as laid out at a width: the wizard texts are read now.
    std::string laidOut(InterviewGlyph& page) {
        glyphtest::Canvas canvas(600, 400);
        page.measure(canvas.graphics(), 500);
        return screentest::textOf(page);
    }

    ValueWizard wizard;
};

TEST_F(WizardGlyphCompilerTest, AWizardTextShowsTheValueItsKeyHoldsWhenThePageIsLaidOut) {
    wizard.values = {{2, "Quicken"}, {3, "2006"}, {4, "taxes.qdf"}};
    ImportWizardGlyphCompiler compiler(&wizard);
    std::unique_ptr<InterviewGlyph> page(compiler.compileInterview());
    compiler.createColoredTextGlyph(GraphicsMgmt::FontId_H1Font, GraphicsMgmt::Color(29), 2);
    compiler.addText(GraphicsMgmt::FontId_H1Font, " ");
    compiler.createColoredTextGlyph(GraphicsMgmt::FontId_H1Font, GraphicsMgmt::Color(29), 3);
    compiler.addText(GraphicsMgmt::FontId_H1Font, " Import is about to begin");
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, "From ");
    compiler.createTextGlyph(GraphicsMgmt::FontId_SmallBoldKBFont, 4);
    EXPECT_EQ(laidOut(*page), "Quicken 2006 Import is about to beginFrom taxes.qdf");

    // A value set after compiling shows at the next layout; a key nobody set
    // reads as the wizard answers it.
    wizard.values[4] = "other.qdf";
    wizard.values.erase(3);
    EXPECT_EQ(laidOut(*page), "Quicken  Import is about to beginFrom other.qdf");
}

TEST_F(WizardGlyphCompilerTest, WizardTextsTakeTheTranslatedFontAndTheGivenColour) {
    ImportWizardGlyphCompiler compiler(&wizard);
    std::unique_ptr<InterviewGlyph> page(compiler.compileInterview());
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, "");
    const WizardTextGlyph* heading =
        compiler.createColoredTextGlyph(GraphicsMgmt::FontId_H1Font, GraphicsMgmt::Color(29), 1);
    const WizardTextGlyph* body = compiler.createTextGlyph(GraphicsMgmt::FontId_NormalFont, 5);
    EXPECT_EQ(heading->getValueKey(), 1);
    // Page fonts pass unchanged; the normal font follows the text size.
    EXPECT_EQ(heading->getTextGlyph()->getFontId(), GraphicsMgmt::FontId_H1Font);
    EXPECT_EQ(body->getTextGlyph()->getFontId(), compiler.translateFont(GraphicsMgmt::FontId_NormalFont));
    EXPECT_TRUE(
        heading->getTextGlyph()->getColor().getImpPtr()->equals(*GraphicsMgmt::Color(29).getImpPtr()));
    // Each wizard text stands directly before its companion in the paragraph.
    const Glyph* paragraph = heading->getParentGlyph();
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->indexOfChild(heading->getTextGlyph()), paragraph->indexOfChild(heading) + 1);
}

TEST_F(WizardGlyphCompilerTest, AWizardThatKeepsNoValuesShowsItsDefaultText) {
    ControlMgmt::Wizard plain(0, nullptr);
    WizardGlyphCompiler compiler(&plain);
    std::unique_ptr<InterviewGlyph> page(compiler.compileInterview());
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, "Value: ");
    compiler.createTextGlyph(GraphicsMgmt::FontId_SmallKBFont, 9);
    EXPECT_EQ(laidOut(*page), "Value: <WizValue>");
}

} // namespace
