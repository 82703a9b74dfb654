#pragma once

#include <string>
#include <vector>

#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

class TextGlyph;

// The character that marks a macro in a text; the macro's number follows it.
inline constexpr char MacroMark = 1;

// Text known only when the page is shown. The glyph stands in its paragraph
// directly before a text glyph that carries the font, colour and place; each
// refresh fetches the current text and puts it into the paragraph as word
// glyphs behind this glyph, in the text glyph's style, replacing the words of
// the refresh before. The paragraph owns the text glyph and the words.
class DynamicTextGlyph : public Glyph {
public:
    explicit DynamicTextGlyph(TextGlyph* textGlyph) : m_textGlyph(textGlyph) {}
    ~DynamicTextGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // The current text.
    virtual std::string getText() = 0;

    // Inside a link the text glyph takes the text itself (a link stays one
    // glyph, and an empty text leaves it as it was); elsewhere the text
    // becomes word glyphs behind this glyph.
    void refresh();
    // Takes the words of the last refresh out of the paragraph and empties
    // the text glyph.
    void removeWords();
    TextGlyph* getTextGlyph() const { return m_textGlyph; }

private:
    TextGlyph* m_textGlyph;
    std::vector<Glyph*> m_words;
};

// The value of a form field; the text the compiler gave the text glyph when
// the field has none.
class DynamicFieldTextGlyph : public DynamicTextGlyph {
public:
    DynamicFieldTextGlyph(const DataMgmt::FormFieldHandle& field, TextGlyph* textGlyph)
        : DynamicTextGlyph(textGlyph), m_field(field) {}
    ~DynamicFieldTextGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    std::string getText() override;

private:
    DataMgmt::FormFieldHandle m_field;
};

// A word holding a string macro: the character 1 and a macro number, which
// the data tier's current text for the return replaces.
class StringMacroGlyph : public DynamicTextGlyph {
public:
    // The template is the text glyph's text as it is now.
    StringMacroGlyph(const DataMgmt::TaxReturnHandle& taxReturn, TextGlyph* textGlyph);
    ~StringMacroGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // The template with its first macro replaced; unchanged when the macro
    // as its number writes it does not occur in it.
    std::string getText() override;

    int getMacroId() const { return m_macroId; }

private:
    DataMgmt::TaxReturnHandle m_taxReturn;
    std::string m_templateText;
    int m_macroId;
};

} // namespace GlyphMgmt
