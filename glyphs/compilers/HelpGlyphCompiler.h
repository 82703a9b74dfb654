#pragma once

#include <string>

#include "glyphs/compilers/ScreenGlyphCompiler.h"

namespace GlyphMgmt {

class HelpGlyph;

// Compiles help pages: a display list of text lines and links, or a single
// text with bulleted links added one by one. Every other display item is
// ignored. The first text line is the page's title (drawn after a line
// break unless the caller suppresses it), every link gets a bullet picture,
// and the page's normal text shows in the help font.
class HelpGlyphCompiler : public ScreenGlyphCompiler {
public:
    // The normal font becomes the help font; other fonts stay.
    class HelpGlyphFontTranslator : public GlyphFontTranslator {
    public:
        explicit HelpGlyphFontTranslator(HelpGlyphCompiler* compiler) : m_compiler(compiler) {}
        ~HelpGlyphFontTranslator() override;

        int translateFont(int fontId) override;
        HelpGlyphCompiler* getCompiler() const { return m_compiler; }

    private:
        HelpGlyphCompiler* m_compiler;
    };

    // The list is null for single texts.
    HelpGlyphCompiler(DataMgmt::DisplayList* displayList, const DataMgmt::TaxReturnHandle& taxReturn,
                      bool suppressTitleLine);
    ~HelpGlyphCompiler() override;

    // The display list's page, which the caller owns.
    HelpGlyph* compileHelp();
    // A page holding the text, cut into words; the caller owns it.
    HelpGlyph* compileHelpText(const std::string& text, int font);
    // One more bulleted link line on the page compileHelpText made.
    void addHelpBullet(const std::string& target, const std::string& text);

    void handleItem(DataMgmt::DisplayItem* item) override;

private:
    void startPage();
    void addBullet();

    HelpGlyph* m_helpGlyph = nullptr;
    std::string m_title;
    bool m_suppressTitleLine;
};

} // namespace GlyphMgmt
