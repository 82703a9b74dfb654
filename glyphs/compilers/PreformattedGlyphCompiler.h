#pragma once

#include <memory>
#include <vector>

#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/compilers/GlyphCompiler.h"

namespace DataMgmt {
class TaxFormHandle;
}

namespace GlyphMgmt {

class FormRowGlyph;
class PreformattedGlyph;

// Compiles the items of a form layout: every item stands on a numbered row
// (its own, or the row of the current origin), and the texts, leader dots,
// lines, shapes, fields and page breaks of a row are gathered in one
// FormRowGlyph kept under its row number. Rows from '*' on live in a
// mini-worksheet until '@' puts the page back as the container. It serves
// as the nested compiler of a preformatted section inside a screen page,
// and as the base of the form compiler.
//
// Malformed lists do no harm: items that need a row before any row was
// chosen, and rows below 0, are ignored.
class PreformattedGlyphCompiler : public GlyphCompiler {
public:
    explicit PreformattedGlyphCompiler(const DataMgmt::TaxReturnHandle& taxReturn);
    ~PreformattedGlyphCompiler() override;

    void handleItem(DataMgmt::DisplayItem* item) override;
    // Going down more than one line makes the rows in between (every second
    // row number), then selects the new row in the current container.
    void setOrigin(int x, int y) override;

    // The form whose fields the field items show; null changes nothing.
    void setTaxForm(const DataMgmt::TaxFormHandle* form);
    // Null when there is none.
    DataMgmt::TaxFormHandle* getTaxFormHandle() const { return m_taxForm.get(); }
    // The form named by the list's form item; 0 when it has none.
    int getSelectedFormId() const { return m_selectedFormId; }
    // The copy of a form that a form item selects: the one the return's
    // settings name. Throws MavletException when the return has no such copy.
    static DataMgmt::TaxFormHandle selectedFormCopy(const DataMgmt::TaxReturnHandle& taxReturn, int formId);
    // The section's root, for the caller to put into its page.
    PreformattedGlyph* createPreformattedGlyph();

protected:
    void setTopGlyph(PreformattedGlyph* glyph) { m_topGlyph = glyph; }

    void addWorksheet();
    void selectRow(int row, Glyph* container);
    void addTextItem(DataMgmt::DisplayItem* item);
    void addLine(int row, int column, int kind, int length);
    void addTriangle(unsigned char opcode);
    void addCircle();
    void addSquare();
    void addRectangle(int row, int column, int unshaded, int width, int height);
    void addPageBreak(bool breakKind);
    void addField(DataMgmt::DisplayItem* item, const DataMgmt::TaxFormHandle& form);

private:
    void selectForm(int formId);

    DataMgmt::TaxReturnHandle m_taxReturn;
    std::unique_ptr<DataMgmt::TaxFormHandle> m_taxForm;
    int m_selectedFormId = 0;
    PreformattedGlyph* m_topGlyph = nullptr;
    FormRowGlyph* m_currentRow = nullptr;
    // By row number; null where no row was made yet. The tree owns the rows.
    std::vector<FormRowGlyph*> m_rows;
};

} // namespace GlyphMgmt
