/*
 * Fills in text that is known only at display time. refresh() asks the subclass for the current
 * text, takes out the words it inserted last time, lets the text glyph split the new text and
 * inserts the resulting words. The text comes either from a form field or from a template whose
 * macro is replaced.
 */
#include "glyphs/kinds/DynamicTextGlyph.h"

#include <cstdio>
#include <cstdlib>

#include "datatier/model/TaxDataMgrHandle.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

namespace {

// A data-tier text up to its first zero character.
std::string untilZero(const Primitives::StringPtr& text) {
    if (text.isNull())
        return std::string();
    // Without a zero character find() gives npos, and substr() then takes the whole text.
    return text->substr(0, text->find('\0'));
}

} // namespace

DynamicTextGlyph::~DynamicTextGlyph() = default;

void DynamicTextGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitDynamicText(this);
}

void DynamicTextGlyph::refresh() {
    Glyph* paragraph = m_textGlyph->getParentGlyph();
    const std::string text = getText();
    if (paragraph == nullptr || dynamic_cast<HypertextGlyph*>(paragraph) != nullptr) {
        if (!text.empty())
            m_textGlyph->setText(text);
        return;
    }
    removeWords();
    m_textGlyph->setText(text);
    m_textGlyph->splitIntoWords(m_words);
    // The index moves on with each word to keep the words in order: with this glyph at 4, they go
    // in after 4, 5 and 6.
    int at = paragraph->indexOfChild(this);
    for (Glyph* word : m_words)
        paragraph->insertAfter(MvcMgmt::MvcComponentPtr(word), at++);
}

void DynamicTextGlyph::removeWords() {
    if (Glyph* paragraph = m_textGlyph->getParentGlyph())
        for (Glyph* word : m_words)
            paragraph->removeChild(word);
    // The paragraph owns these glyphs, so no pointer to them may be kept once they are out.
    m_words.clear();
    m_textGlyph->setText(std::string());
}

DynamicFieldTextGlyph::~DynamicFieldTextGlyph() = default;

void DynamicFieldTextGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitDynamicFieldText(this);
}

std::string DynamicFieldTextGlyph::getText() {
    const std::string value = untilZero(m_field.getData(false));
    return value.empty() ? getTextGlyph()->getInitialText() : value;
}

StringMacroGlyph::StringMacroGlyph(const DataMgmt::TaxReturnHandle& taxReturn, TextGlyph* textGlyph)
    : DynamicTextGlyph(textGlyph), m_taxReturn(taxReturn), m_templateText(textGlyph->getText()),
      m_macroId(0) {
    const std::size_t mark = m_templateText.find(MacroMark);
    // atoi stops at the first character that is no digit, and gives 0 when no number follows the
    // mark.
    if (mark != std::string::npos)
        m_macroId = std::atoi(m_templateText.c_str() + mark + 1);
}

StringMacroGlyph::~StringMacroGlyph() = default;

void StringMacroGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitStringMacro(this);
}

std::string StringMacroGlyph::getText() {
    char key[16];
    // The key is built from the parsed number, not copied from the template: a mark followed by
    // 007 parses to 7, the key is the mark and "7", and the template comes back unchanged.
    std::snprintf(key, sizeof key, "%c%d", MacroMark, m_macroId);
    const std::size_t at = m_templateText.find(key);
    if (at == std::string::npos)
        return m_templateText;
    std::string replacement;
    if (m_macroId != 0) {
        replacement =
            untilZero(DataMgmt::TaxDataMgrHandle::getInstance().getDynamicText(m_taxReturn, m_macroId));
    } else {
        char error[40];
        std::snprintf(error, sizeof error, "{ Error Macro ID(%d) }", m_macroId);
        replacement = error;
    }
    std::string text = m_templateText;
    text.replace(at, std::string(key).size(), replacement);
    return text;
}

} // namespace GlyphMgmt
