#pragma once

#include <string>
#include <utility>
#include <vector>

#include "glyphs/tree/Glyph.h"
#include "import/autoentry/ATRImportPages.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class OwnerDrawnListBox;
}
namespace GlyphMgmt {
class ReportGlyphCompiler;
class TopLevelGlyph;
} // namespace GlyphMgmt
namespace PersistanceMgmt {
class XMLParser;
}

namespace WizardMgmt {

// One record of a response: its line in the list and its report.
struct ATRSummaryItem {
    std::string text;
    GlyphMgmt::GlyphPtr glyph;
};

// Cell widths and fonts of a report row.
struct ATRRowStyle {
    int labelWidth;
    int valueWidth;
    int labelFont;
    int valueFont;
};

// Lists the 1099 records of the response; a line shows its record. Import
// takes them all.
class ATRImpSummaryPage : public ATRImportPage, public MvcMgmt::MvcItemListener {
public:
    ATRImpSummaryPage(ControlMgmt::Wizard* wizard, std::string title);

    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;
    void itemChanged(MvcMgmt::MvcItemEvent& event) override;

    void loadItems();
    void showItem(int index);
    void showPrompt();
    const std::vector<ATRSummaryItem>& getItems() const { return m_items; }
    ControlMgmt::OwnerDrawnListBox* getList() const { return m_list; }

    static ATRSummaryItem render1099INT(const std::string& record);
    static ATRSummaryItem render1099DIV(const std::string& record);
    static ATRSummaryItem render1099OID(const std::string& record);
    static ATRSummaryItem render1099MISC(const std::string& record);
    static ATRSummaryItem render1099B(const std::string& record);
    static ATRSummaryItem render1099R(const std::string& record);
    static std::string renderHeader(GlyphMgmt::ReportGlyphCompiler& compiler,
                                    PersistanceMgmt::XMLParser& parser, const std::string& record,
                                    const std::string& formName, const ATRRowStyle& style);
    static void addFieldRow(GlyphMgmt::ReportGlyphCompiler& compiler, PersistanceMgmt::XMLParser& parser,
                            const std::string& label, const std::string& element,
                            const std::string& container, const ATRRowStyle& style, bool asDate,
                            int occurrence);
    static void addRow(GlyphMgmt::ReportGlyphCompiler& compiler, const std::string& label,
                       const std::string& value, const ATRRowStyle& style);
    static bool extractTrimmed(PersistanceMgmt::XMLParser& parser, std::string& out, const std::string& in,
                               const std::string& element, int occurrence);

private:
    // The detail viewport takes the report over.
    void showReport(GlyphMgmt::TopLevelGlyph* report);

    GlyphMgmt::ListBoxGlyph* m_listGlyph = nullptr;
    GlyphMgmt::ListBoxGlyph* m_detailGlyph = nullptr;
    ControlMgmt::OwnerDrawnListBox* m_list = nullptr;
    ImportSummaryViewport* m_detail = nullptr;
    std::vector<ATRSummaryItem> m_items;
    // Each item's kind and record text, to render its report again.
    std::vector<std::pair<int, std::string>> m_records;
};

// Shows the one W-2 or 1098 record of the response.
class ATRImpW2SummaryPage : public ATRImportPage {
public:
    ATRImpW2SummaryPage(ControlMgmt::Wizard* wizard, std::string title);

    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;

    void renderRecord();
    // New reports, the caller's.
    GlyphMgmt::TopLevelGlyph* renderW2();
    GlyphMgmt::TopLevelGlyph* render1098();
    ImportSummaryViewport* getViewport() const { return m_viewport; }

private:
    GlyphMgmt::ListBoxGlyph* m_placeholder = nullptr;
    ImportSummaryViewport* m_viewport = nullptr;
};

class ATRImpW2CompletedPage : public ATRImportPage {
public:
    ATRImpW2CompletedPage(ControlMgmt::Wizard* wizard, std::string title);
};

// Whether the response's statuses let the records be shown; on a non-zero
// one the wizard's error page is shown and false answered.
bool checkResponseStatus(ATRImportWizard& wizard);

} // namespace WizardMgmt
