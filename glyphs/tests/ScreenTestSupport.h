#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GlyphTestSupport.h"
#include "datatier/model/DisplayListBuilder.h"
#include "glyphs/compilers/ScreenGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"

namespace GlyphMgmt {
class TextGlyph;
}

namespace screentest {

// The screen compiler as the page kinds use it, with fonts left as the list
// gives them: it makes an interview page root and compiles the list into it.
class PlainScreenCompiler : public GlyphMgmt::ScreenGlyphCompiler {
public:
    using ScreenGlyphCompiler::ScreenGlyphCompiler;

    // The caller owns the page.
    GlyphMgmt::InterviewGlyph* compilePage();
};

// The glyph engine's platform (GlyphTest) with the sample return, whose
// interview works on instance 1 and form copy 1.
class ScreenTest : public glyphtest::GlyphTest {
protected:
    ScreenTest();

    // Compiles the builder's list with the plain screen compiler, which
    // stays alive in `compiler` for the page's buttons and indexes.
    GlyphMgmt::InterviewGlyph& compile(DataMgmt::DisplayListBuilder& builder, std::int16_t copy = 1);

    glyphtest::SampleReturn sample;
    DataMgmt::DisplayListPtr list;
    std::unique_ptr<PlainScreenCompiler> compiler;
    std::unique_ptr<GlyphMgmt::InterviewGlyph> page;
};

// A store of the data tier whose catalog is the text (the format of the
// installation's form catalog).
DataMgmt::TaxDataStoreHandle storeFrom(const std::string& catalog);

// The tree below a glyph, one token per glyph, children in brackets:
// P0 and P1 paragraphs, list*, table, row, cell, 'text' for a text glyph
// (with its blanks), link[...] a hypertext, dot, image, video, indent,
// anchor, line, field, check, radio, fieldtext and macro (dynamic texts),
// listbox, section.
std::string describe(const GlyphMgmt::Glyph& glyph);

// The text glyphs below a glyph, in reading order.
std::vector<GlyphMgmt::TextGlyph*> textsIn(GlyphMgmt::Glyph& glyph);
// Their texts, concatenated.
std::string textOf(GlyphMgmt::Glyph& glyph);

} // namespace screentest
