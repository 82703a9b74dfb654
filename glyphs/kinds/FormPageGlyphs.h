#pragma once

#include "datatier/model/TaxFormHandle.h"
#include "glyphs/tree/TopLevelGlyph.h"

namespace GlyphMgmt {

// The root of a section laid out like a form: rows of texts, fields, lines
// and shapes at logical columns, stacked as high as their contents.
class PreformattedGlyph : public TopLevelGlyph {
public:
    PreformattedGlyph();
    ~PreformattedGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // Lays the rows out; the width is not used. The section is as wide as
    // its contents.
    GraphicsMgmt::Size measure(GraphicsMgmt::Graphics& graphics, int width) override;
};

// The root of one form copy's pages. Measuring lays it out with its
// mini-worksheets shown; the user may then hide and show them again.
// Whether the form showed them when it was measured decides which page
// breaks count.
class FormGlyph : public PreformattedGlyph {
public:
    explicit FormGlyph(const DataMgmt::TaxFormHandle& form) : m_form(form) {}
    ~FormGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // Lays the page out for the graphics with its mini-worksheets shown; the
    // width is not used. Answers the page's size, whose width is 0: a form
    // page reports no width.
    GraphicsMgmt::Size measure(GraphicsMgmt::Graphics& graphics, int width) override;
    // Hides or shows the mini-worksheets, moving the rows below them, and
    // answers the page's new size. Asking for the state the page is already
    // in changes nothing.
    GraphicsMgmt::Size showMiniWorksheets(GraphicsMgmt::Graphics& graphics, bool show);

    DataMgmt::TaxFormHandle getForm() const { return m_form; }
    // Set by measure; later showing and hiding leave it alone.
    bool areMiniWorksheetsShown() const { return m_miniWorksheetsShown; }

private:
    GraphicsMgmt::Size applyMiniWorksheets(GraphicsMgmt::Graphics& graphics, bool show);

    DataMgmt::TaxFormHandle m_form;
    bool m_miniWorksheetsShown = false;
    // Whether the page now shows its mini-worksheets (they are shown as
    // compiled).
    bool m_worksheetsVisible = true;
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
