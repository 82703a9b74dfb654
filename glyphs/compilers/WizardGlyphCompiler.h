#pragma once

#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/kinds/DynamicTextGlyph.h"

namespace ControlMgmt {
class Wizard;
}
namespace GraphicsMgmt {
class Color;
}

namespace WizardMgmt {

class WizardTextGlyph;

// Builds the text of a wizard page: an interview compiler without a display
// list, whose page the caller fills with paragraphs, links and texts that
// show one of the wizard's values. compileInterview gives the empty page
// (the caller owns it); the paragraph operations of the screen compiler add
// to it.
class WizardGlyphCompiler : public GlyphMgmt::InterviewGlyphCompiler {
public:
    // The wizard is not owned; its values fill the wizard texts.
    explicit WizardGlyphCompiler(ControlMgmt::Wizard* wizard);
    ~WizardGlyphCompiler() override;

    // A text in the current paragraph that shows the wizard's value of the
    // key whenever it is laid out or painted. The font id goes through the
    // compiler's font translation.
    WizardTextGlyph* createTextGlyph(int fontId, int valueKey);

    ControlMgmt::Wizard* getWizard() const { return m_wizard; }

private:
    ControlMgmt::Wizard* m_wizard;
};

// The compiler of the import wizards' pages: a wizard compiler that can also
// colour a wizard text (headings).
class ImportWizardGlyphCompiler : public WizardGlyphCompiler {
public:
    explicit ImportWizardGlyphCompiler(ControlMgmt::Wizard* wizard);
    ~ImportWizardGlyphCompiler() override;

    WizardTextGlyph* createColoredTextGlyph(int fontId, const GraphicsMgmt::Color& color, int valueKey);
};

// A text that is one of a wizard's values, read anew each time the page is
// laid out or painted, so a value set after the page was compiled shows at
// the next layout. It stands before its companion text glyph, which gives
// it font, colour and place.
class WizardTextGlyph : public GlyphMgmt::DynamicTextGlyph {
public:
    WizardTextGlyph(ControlMgmt::Wizard* wizard, int valueKey, GlyphMgmt::TextGlyph* companion);
    ~WizardTextGlyph() override;

    std::string getText() override;
    int getValueKey() const { return m_valueKey; }

private:
    ControlMgmt::Wizard* m_wizard;
    int m_valueKey;
};

} // namespace WizardMgmt
