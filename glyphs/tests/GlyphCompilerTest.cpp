/*
 * Checks how a glyph compiler walks a display list, hands a nested section to a second compiler
 * and translates fonts. The lists are written as strings with one opcode per character, and a
 * logging compiler turns them back into text that shows which compiler handled which item and in
 * what order. Compilers of nested sections write to the same log as the outer one, marked by a
 * prefix.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/model/DisplayListBuilder.h"
#include "glyphs/compilers/GlyphCompiler.h"
#include "glyphs/compilers/GlyphFontTranslator.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "toolkit/graphics/FontPool.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;

// Writes the opcodes it handles into a log; '(' begins a nested section
// handled by a compiler of its own, ')' ends it.
class LoggingCompiler : public GlyphCompiler {
public:
    // The log is held by reference so that nested compilers can share it; it has to outlive them.
    LoggingCompiler(std::string& log, const char* name) : m_log(log), m_name(name) {}

    // The item is logged before a section begins or ends, so '(' and ')' carry the prefix of the
    // compiler that received them.
    void handleItem(DataMgmt::DisplayItem* item) override {
        const char opcode = static_cast<char>(item->getOpcode());
        m_log += std::string(m_name) + opcode + ' ';
        if (opcode == '(')
            beginNestedCompiler(new LoggingCompiler(m_log, "in:"), ')');
        else if (opcode == ')')
            endNestedCompiler(true);
    }
    void setCurrentContainer(Glyph* glyph) override {
        containers.push_back(glyph);
        GlyphCompiler::setCurrentContainer(glyph);
    }

    std::vector<Glyph*> containers;

private:
    std::string& m_log;
    const char* m_name;
};

class GlyphCompilerTest : public glyphtest::GlyphTest {};

// The cast to unsigned char keeps a character above 127 from turning negative on its way to
// mark().
DataMgmt::DisplayListPtr listOf(const std::string& opcodes) {
    DisplayListBuilder builder;
    for (char opcode : opcodes)
        builder.mark(static_cast<unsigned char>(opcode));
    return builder.build();
}

TEST_F(GlyphCompilerTest, AnEmptyListGivesAnEmptyPageWithTheRootAsItsContainer) {
    std::string log;
    LoggingCompiler compiler(log, "");
    InterviewGlyph root;
    // The temporary list pointer lives until the end of this statement, which covers the whole
    // compile() call.
    compiler.compile(&root, listOf("").get());
    EXPECT_EQ(root.getComponentCount(), 0);
    EXPECT_EQ(compiler.getTabStops()->getCount(), 0);
    EXPECT_EQ(compiler.containers, std::vector<Glyph*>{&root});
    EXPECT_EQ(log, "");
}

TEST_F(GlyphCompilerTest, ANestedSectionGetsEveryItemButTheOneThatEndsIt) {
    std::string log;
    LoggingCompiler compiler(log, "");
    InterviewGlyph root;
    // Inside the section even an opcode that opens sections is the nested
    // compiler's; only ')' reaches the outer one.
    compiler.compile(&root, listOf("a(b(@)c").get());
    // The first ')' goes to the outer compiler although another '(' came inside the section, so c
    // is the outer one's again. The inner '(' makes the nested compiler begin a section of its
    // own, but that one also logs as "in:", so the log does not tell the two apart.
    EXPECT_EQ(log, "a ( in:b in:( in:@ ) c ");
    EXPECT_EQ(compiler.getNestedCompiler(), nullptr);
}

TEST_F(GlyphCompilerTest, ASectionNeverEndedRoutesTheRestAndGoesWithTheCompiler) {
    std::string log;
    {
        LoggingCompiler compiler(log, "");
        // Declared after the compiler, the root is destroyed before it, so the compiler's cleanup
        // must not need the root.
        InterviewGlyph root;
        compiler.compile(&root, listOf("a(bc").get());
        EXPECT_NE(compiler.getNestedCompiler(), nullptr);
    }
    // The leak check of the sanitizer build sees the nested compiler freed.
    EXPECT_EQ(log, "a ( in:b in:c ");
}

TEST_F(GlyphCompilerTest, FontsFollowTheIndentLevelOfReportsAndInterviews) {
    using namespace GraphicsMgmt;
    struct Case {
        int level;
        int font;
        int expected;
    } cases[] = {
        {0, FontId_NormalFont, FontId_KBFont},       {0, FontId_BoldFont, FontId_BoldKBFont},
        {0, FontId_H2Font, FontId_BoldKBFont},       {0, FontId_KBFont, FontId_KBFont},
        {2, FontId_NormalFont, FontId_BigKBFont},    {2, FontId_H2Font, FontId_BoldKBFont},
        {2, FontId_KBFont, FontId_KBFont},           {2, FontId_BoldKBFont, FontId_BoldKBFont},
        {-1, FontId_NormalFont, FontId_SmallKBFont}, {-1, FontId_BoldFont, FontId_SmallBoldKBFont},
        {-1, FontId_KBFont, FontId_SmallKBFont},     {-1, FontId_BoldKBFont, FontId_SmallBoldKBFont},
        {1, FontId_ValueFont, FontId_ValueFont},     {-3, FontId_H1Font, FontId_H1Font},
    };
    for (const Case& c : cases) {
        const int translated = translateFontForIndentLevel(c.level, c.font);
        EXPECT_EQ(translated, c.expected) << "level " << c.level << " font " << c.font;
        // A second pass must change nothing: at level 2 the normal font becomes FontId_BigKBFont,
        // which then stays as it is instead of turning into FontId_KBFont.
        EXPECT_EQ(translateFontForIndentLevel(c.level, translated), translated)
            << "level " << c.level << " font " << c.font;
    }
}

// Maps the bold font to the first heading, everything else as it is.
class HeadingTranslator : public GlyphFontTranslator {
public:
    int translateFont(int fontId) override { return fontId == 3 ? 12 : fontId; }
};

TEST_F(GlyphCompilerTest, TranslatesThroughTheTranslatorItShares) {
    std::string log;
    LoggingCompiler compiler(log, "");
    // Without a translator set, a font id comes back unchanged.
    EXPECT_EQ(compiler.translateFont(3), 3);
    const GlyphFontTranslatorPtr headings(new HeadingTranslator());
    compiler.setFontTranslator(headings);
    EXPECT_EQ(compiler.translateFont(3), 12);
    EXPECT_EQ(compiler.translateFont(1), 1);
    EXPECT_EQ(compiler.getFontTranslator().get(), headings.get());
}

} // namespace
