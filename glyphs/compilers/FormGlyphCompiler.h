#pragma once

#include "glyphs/compilers/PreformattedGlyphCompiler.h"

namespace GlyphMgmt {

class FormGlyph;

// Compiles the pages of one form copy, for the form pane and for printing.
// Made on the stack for one compileForm.
class FormGlyphCompiler : public PreformattedGlyphCompiler {
public:
    explicit FormGlyphCompiler(const DataMgmt::TaxFormHandle& form);
    ~FormGlyphCompiler() override;

    void handleItem(DataMgmt::DisplayItem* item) override;

    // The form's page, compiled from its display list; the caller owns it.
    // A form without pages gives a page without rows.
    FormGlyph* compileForm();
    // The page as it is printed for filing: the same, without the rows that
    // stand on the screen only (the program's own boxes and their texts).
    FormGlyph* compileFilingForm();

private:
    // A null list gives a page without rows.
    FormGlyph* compileFrom(DataMgmt::DisplayList* list);
};

} // namespace GlyphMgmt
