/*
 * Puts texts into a page whose content is looked up in a wizard by key. Each creating method pairs
 * an empty TextGlyph, which carries the translated font and perhaps a colour, with a
 * WizardTextGlyph, and addWizardText appends both to the current paragraph. The value is not
 * fetched at that point: getText asks the wizard anew on each call. Compiler and glyphs hold the
 * wizard by plain pointer, so it must outlive them.
 */
#include "glyphs/compilers/WizardGlyphCompiler.h"

#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/controls/Wizard.h"
#include "toolkit/graphics/Color.h"

namespace WizardMgmt {

WizardGlyphCompiler::WizardGlyphCompiler(ControlMgmt::Wizard* wizard)
    : GlyphMgmt::InterviewGlyphCompiler(nullptr, DataMgmt::TaxReturnHandle(), 0), m_wizard(wizard) {}

WizardGlyphCompiler::~WizardGlyphCompiler() = default;

WizardTextGlyph* WizardGlyphCompiler::createTextGlyph(int fontId, int valueKey) {
    const int font = translateFont(fontId);
    auto* companion = new GlyphMgmt::TextGlyph(font, "", 0);
    auto* glyph = new WizardTextGlyph(m_wizard, valueKey, companion);
    addWizardText(glyph);
    return glyph;
}

ImportWizardGlyphCompiler::ImportWizardGlyphCompiler(ControlMgmt::Wizard* wizard)
    : WizardGlyphCompiler(wizard) {}

ImportWizardGlyphCompiler::~ImportWizardGlyphCompiler() = default;

WizardTextGlyph* ImportWizardGlyphCompiler::createColoredTextGlyph(int fontId,
                                                                   const GraphicsMgmt::Color& color,
                                                                   int valueKey) {
    const int font = translateFont(fontId);
    auto* companion = new GlyphMgmt::TextGlyph(font, "", 0);
    companion->setColor(color);
    auto* glyph = new WizardTextGlyph(getWizard(), valueKey, companion);
    addWizardText(glyph);
    return glyph;
}

WizardTextGlyph::WizardTextGlyph(ControlMgmt::Wizard* wizard, int valueKey, GlyphMgmt::TextGlyph* companion)
    : GlyphMgmt::DynamicTextGlyph(companion), m_wizard(wizard), m_valueKey(valueKey) {}

WizardTextGlyph::~WizardTextGlyph() = default;

// Without a wizard the text is empty.
std::string WizardTextGlyph::getText() {
    return m_wizard != nullptr ? m_wizard->getWizardValue(m_valueKey) : std::string();
}

} // namespace WizardMgmt
