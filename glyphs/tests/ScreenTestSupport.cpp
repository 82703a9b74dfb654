/*
 * Builds glyph pages from display lists and turns glyph trees into short strings that a test can
 * compare. ScreenTest::compile runs the builder's list through a PlainScreenCompiler and keeps
 * list, compiler and page in the fixture. From a page, describe writes the tree's shape with one
 * tokenOf result per child, while textsIn and textOf gather just the text glyphs. The fixture
 * holds one page at a time, so glyph pointers taken from it do not outlast the next compile.
 */
#include "ScreenTestSupport.h"

#include <sstream>

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormFieldListBoxGlyph.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"

namespace screentest {

using namespace GlyphMgmt;

// The root stays in a unique_ptr until the last line, so an exception thrown during the compile
// still deletes it. With a null display list the caller gets the root as constructed.
InterviewGlyph* PlainScreenCompiler::compilePage() {
    auto root = std::make_unique<InterviewGlyph>();
    setPage(root.get());
    setCurrentContainer(root.get());
    if (getDisplayList() != nullptr)
        GlyphCompiler::compile(root.get(), getDisplayList());
    return root.release();
}

ScreenTest::ScreenTest() {
    sample.federal.setMVInt16Property(ui_prop_interview_instance, 1);
    sample.federal.setMVInt16Property(ui_prop_form_copy, 1);
}

InterviewGlyph& ScreenTest::compile(DataMgmt::DisplayListBuilder& builder, std::int16_t copy) {
    list = builder.build();
    compiler = std::make_unique<PlainScreenCompiler>(list.get(), sample.federal, copy);
    // The fixture takes over the released page here. The earlier page is deleted only now, after
    // the new one has been built.
    page.reset(compiler->compilePage());
    return *page;
}

DataMgmt::TaxDataStoreHandle storeFrom(const std::string& catalog) {
    std::istringstream text(catalog);
    return DataMgmt::TaxDataStoreHandle(
        DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "test"))));
}

namespace {

// The first matching cast wins, so a derived kind that needs its own token must be tested above
// its base. A MultifontTextGlyph, for instance, is a TextGlyph and comes out as its quoted text.
std::string tokenOf(const Glyph* glyph) {
    if (auto* paragraph = dynamic_cast<const ParagraphGlyph*>(glyph))
        return "P" + std::to_string(paragraph->getKind());
    if (auto* list = dynamic_cast<const ListGlyph*>(glyph))
        return "list" + std::string(1, static_cast<char>(list->getStyle()));
    if (dynamic_cast<const TableGlyph*>(glyph))
        return "table";
    if (dynamic_cast<const TableRowGlyph*>(glyph))
        return "row";
    if (dynamic_cast<const TableCellGlyph*>(glyph))
        return "cell";
    if (auto* text = dynamic_cast<const TextGlyph*>(glyph))
        return "'" + text->getText() + "'";
    if (dynamic_cast<const HypertextGlyph*>(glyph))
        return "link";
    if (dynamic_cast<const FormCircleGlyph*>(glyph))
        return "dot";
    if (dynamic_cast<const ImageGlyph*>(glyph))
        return "image";
    if (dynamic_cast<const MultimediaGlyph*>(glyph))
        return "video";
    if (dynamic_cast<const IndentGlyph*>(glyph))
        return "indent";
    if (dynamic_cast<const AnchorGlyph*>(glyph))
        return "anchor";
    if (dynamic_cast<const LineGlyph*>(glyph))
        return "line";
    if (dynamic_cast<const FormFieldCheckBoxGlyph*>(glyph))
        return "check";
    if (dynamic_cast<const FormFieldTextGlyph*>(glyph))
        return "field";
    if (dynamic_cast<const FormRadioButtonGlyph*>(glyph) || dynamic_cast<const RadioButtonGlyph*>(glyph))
        return "radio";
    if (dynamic_cast<const EditBoxGlyph*>(glyph))
        return "edit";
    if (dynamic_cast<const CheckBoxGlyph*>(glyph))
        return "checkbox";
    if (dynamic_cast<const DynamicFieldTextGlyph*>(glyph))
        return "fieldtext";
    if (dynamic_cast<const StringMacroGlyph*>(glyph))
        return "macro";
    if (dynamic_cast<const ListBoxGlyph*>(glyph))
        return "listbox";
    if (dynamic_cast<const TaskButtonRackGlyph*>(glyph))
        return "rack";
    if (dynamic_cast<const PreformattedGlyph*>(glyph))
        return "section";
    return "?";
}

} // namespace

// Only what lies below the glyph is written: a page whose paragraph holds two words gives P1['one
// ' 'two'], with no token for the page. A glyph without children gives an empty string.
std::string describe(const Glyph& glyph) {
    std::string out;
    for (int i = 0; i < glyph.getComponentCount(); ++i) {
        const Glyph* child = glyph.getChildGlyph(i);
        out += (i > 0 ? " " : "") + tokenOf(child);
        // A paragraph without children is written without brackets, and a preformatted glyph as
        // just its token, with its contents left out.
        if (child->getComponentCount() > 0 && dynamic_cast<const PreformattedGlyph*>(child) == nullptr)
            out += "[" + describe(*child) + "]";
    }
    return out;
}

namespace {

void collectTexts(Glyph& glyph, std::vector<TextGlyph*>& out) {
    for (int i = 0; i < glyph.getComponentCount(); ++i) {
        Glyph* child = glyph.getChildGlyph(i);
        if (auto* text = dynamic_cast<TextGlyph*>(child))
            out.push_back(text);
        collectTexts(*child, out);
    }
}

} // namespace

std::vector<TextGlyph*> textsIn(Glyph& glyph) {
    std::vector<TextGlyph*> out;
    collectTexts(glyph, out);
    return out;
}

std::string textOf(Glyph& glyph) {
    std::string out;
    // No separator is added; the blanks between words are those the text glyphs carry themselves.
    for (TextGlyph* text : textsIn(glyph))
        out += text->getText();
    return out;
}

} // namespace screentest
