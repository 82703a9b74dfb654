#pragma once

#include "datatier/model/TaxFormHandle.h"
#include "glyphs/tree/TopLevelGlyph.h"

namespace GlyphMgmt {

// The root of a section laid out like a form.
class PreformattedGlyph : public TopLevelGlyph {
public:
    PreformattedGlyph();
    ~PreformattedGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

// The root of one page of a form copy. Whether the form shows its
// mini-worksheets decides which page breaks count.
class FormGlyph : public PreformattedGlyph {
public:
    explicit FormGlyph(const DataMgmt::TaxFormHandle& form) : m_form(form) {}
    ~FormGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    DataMgmt::TaxFormHandle getForm() const { return m_form; }
    bool areMiniWorksheetsShown() const { return m_miniWorksheetsShown; }

private:
    DataMgmt::TaxFormHandle m_form;
    bool m_miniWorksheetsShown = false;
};

// The rows of one mini-worksheet, a part of a form page shown or hidden
// together.
class FormWorksheetGlyph : public Glyph {
public:
    FormWorksheetGlyph();
    ~FormWorksheetGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

} // namespace GlyphMgmt
