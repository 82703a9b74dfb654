#pragma once

#include <vector>

#include "glyphs/tree/GlyphTabStops.h"
#include "import/wizards/ImportPage.h"
#include "import/writer/ImportWriter.h"

namespace GlyphMgmt {
class CheckBoxGlyph;
class ListBoxGlyph;
class TopLevelGlyph;
} // namespace GlyphMgmt

namespace WizardMgmt {

class ImportSummaryViewport;

// The "Preview" page of the finance-program import wizards: shown, it has
// the importer read the chosen source and lists every item read as a row
// with its description, value and a check box; Import posts the checked
// items into the return. Where several items add up on one line of the
// return (a payer's payments of the year), the line's total stands once,
// in a row without a check box, and its items under it.
class FinanceManagerImportPreviewPage : public ImportPage {
public:
    FinanceManagerImportPreviewPage(ControlMgmt::Wizard* wizard, std::string title);
    ~FinanceManagerImportPreviewPage() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;

    ImportSummaryViewport* getSummaryViewport() const { return m_summary; }
    const std::vector<ImportMgmt::ImportItem>& getItems() const { return m_items; }
    const GlyphMgmt::GlyphTabStopsPtr& getCheckBoxes() const { return m_checkBoxes; }

private:
    // Builds the item table; false when royalty and rental income share a
    // form copy.
    bool buildTable();
    ImportMgmt::ImportWriter* writer() const;
    // The notes of the rows without a check box (what was not imported and
    // why) go to the import report with the posted items.
    void postNotes(ImportMgmt::ImportWriter& writer, DataMgmt::TaxDataStorePtr store) const;

    GlyphMgmt::TopLevelGlyph* m_content = nullptr;
    GlyphMgmt::ListBoxGlyph* m_listBox = nullptr;
    ImportSummaryViewport* m_summary = nullptr;
    std::vector<ImportMgmt::ImportItem> m_items;
    GlyphMgmt::GlyphTabStopsPtr m_checkBoxes;
    // Each item's check box (null for an item without one), by the item's
    // place in m_items: the rows show a line's items under its total.
    std::vector<GlyphMgmt::CheckBoxGlyph*> m_itemBoxes;
};

} // namespace WizardMgmt
