#pragma once

#include <string>

#include "datatier/model/TaxFormHandle.h"
#include "glyphs/tree/Glyph.h"
#include "toolkit/controls/WizardPage.h"

namespace ImportMgmt {
class BaseImporter;
}

namespace WizardMgmt {

// A page of an import wizard: the wizard background with a banner image in
// the strip left of the divider, and the page's compiled text.
class ImportPage : public ControlMgmt::WizardPage {
public:
    ImportPage(ControlMgmt::Wizard* wizard, std::string title);
    ~ImportPage() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void buildContent() override;
    // The banner's width, so that the button row leaves it free.
    void getImageSize(GraphicsMgmt::Size& size) override;
    // "2000", "Auto-Entry" or "Import" by the form copy's import source.
    virtual std::string getImportSourceName(DataMgmt::TaxFormHandle form);

    ControlMgmt::Wizard* getWizard() const { return m_wizard; }
    ImportMgmt::BaseImporter* getImporter() const;
    // Puts the control over its placeholder glyph (which then paints
    // nothing); without a control the glyph paints itself again.
    void placeControl(MvcMgmt::MvcComponent* component, GlyphMgmt::Glyph* glyph);
    // The page's text as compiled.
    const GlyphMgmt::GlyphPtr& getContentGlyph() const { return m_contentGlyph; }

protected:
    void setImageGlyph(GlyphMgmt::Glyph* glyph) { m_imageGlyph = GlyphMgmt::GlyphPtr(glyph); }
    const GlyphMgmt::GlyphPtr& getImageGlyph() const { return m_imageGlyph; }
    void setContentGlyph(GlyphMgmt::Glyph* glyph) { m_contentGlyph = GlyphMgmt::GlyphPtr(glyph); }
    // Measures the content glyph for the width less 100 and moves it 100
    // pixels right, the layout of every page with text beside the strip.
    void layoutContent(const GraphicsMgmt::Rect& bounds);

private:
    GlyphMgmt::GlyphPtr m_contentGlyph;
    GlyphMgmt::GlyphPtr m_imageGlyph;
    ControlMgmt::Wizard* m_wizard;
};

// The pages of the Quicken import wizard: the banner image in the strip.
class Quicken200xImportPage : public ImportPage {
public:
    Quicken200xImportPage(ControlMgmt::Wizard* wizard, std::string title);
};

} // namespace WizardMgmt
