// The report placeholders' macros: each report the data tier makes for a
// page, written as HTML, with the placeholder's parameters and defaults.

#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "datatier/efile/EFileTransmission.h"
#include "html/reports/ReportMacroTable.h"

namespace {

// The base class reads this text and then creates return 1, the federal one. The tests address
// forms 1 and 92 and their fields by these numbers, so a number changed here must change in the
// tests too. The line for "ca" makes California a known return type for the rejection report.
const char* const kCatalog = R"(return|1|us|Federal|1
return|5|ca|California|1
form|92|1|1|N|Info|Info
field|1205|13|1|1||1|No extension
field|1206|13|1|2||2|Extension
form|1|1|1|N|1040|1040
field|2070|F|8|1|C|7|Wages
field|183|F|8|2|C|73|Refund
field|100|F|8|3|C|22|Total income
field|597|F|8|4|C|44|Tax
field|155|F|8|5|C|55|Credits
field|157|F|8|6|C|58|Self-employment tax
field|603|F|8|7|C|62|Other taxes
)";

class ReportMacroTableTest : public htmltest::ReturnPageTest {
protected:
    ReportMacroTableTest() : ReturnPageTest(kCatalog) {}

    // Builds a new table over the same store and return on each call, so a report sees the values
    // set just before it. An unknown name is recorded as a failure, but the expansion is still
    // tried.
    std::string expand(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& values) {
        HTMLMgmt::PageMacroMap params;
        for (const auto& value : values)
            params.set(value.first, value.second);
        HTMLMgmt::ReportMacroTable table(store, federal);
        EXPECT_TRUE(table.hasMacro(name)) << name;
        return table.expand(name, params);
    }
    // The copy number comes before the field id here, the other way round from the setFieldValue
    // call in the base class.
    bool box(int id) { return federal.getFieldBool(Primitives::MVImmutableFormIdentifier(92, false), 1, id); }
};

TEST_F(ReportMacroTableTest, EachMacroWritesItsReportWhateverTheCaseOfItsName) {
    setValue(1, 1, 2070, "60450");
    setValue(1, 1, 183, "436");
    // The angle brackets are there to show escaping: the report must contain &lt;SSN&gt;, or the
    // browser would take the text for a tag.
    federal.setStringProperty(EFileMgmt::EFileState::FedRejectionMsgs, "R0000-504: <SSN> mismatch\n");
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> params;
        const char* shows;
    } cases[] = {
        {"RPT_TaxSummary", {}, "$60,450"},
        {"rpt_taxsummary", {}, "Refund (line 74a)"},
        {"rpt_filingchecklist",
         {{"FilingMethod", "kFilingMethod_Electronic"}},
         "You are filing electronically."},
        {"rpt_filingchecklist",
         {{"FilingMethod", "kFilingMethod_Paper"}, {"TaxReturnType", "US"}},
         "You are filing on paper."},
        {"rpt_personaltaxplan", {}, "Your Personal Tax Plan"},
        {"rpt_taxreview", {}, "Where your income went"},
        {"rpt_rejection", {}, "R0000-504: &lt;SSN&gt; mismatch"},
    };
    // The message expands the report a second time, but gtest evaluates it just when the check
    // fails.
    for (const auto& c : cases)
        EXPECT_NE(expand(c.name, c.params).find(c.shows), std::string::npos)
            << c.name << ": " << expand(c.name, c.params);
}

// The rejections of the return the placeholder names: the federal return's,
// or those of the state return filed along with it, as text; nothing for a
// return type the installation does not have.
TEST_F(ReportMacroTableTest, TheRejectionReportNamesTheRejectionsOfItsReturn) {
    // Both texts are stored on the federal return; the test creates no California return, yet "ca"
    // must still find the state's text.
    federal.setStringProperty(EFileMgmt::EFileState::FedRejectionMsgs, "R0000-504: SSN mismatch\n");
    federal.setStringProperty(EFileMgmt::EFileState::StateRejectionMsgs, "CA-0042: W-2 & 540 differ\n");
    const std::pair<const char*, const char*> cases[] = {
        {"us", "R0000-504: SSN mismatch\n"},
        {"US", "R0000-504: SSN mismatch\n"},
        {"ca", "CA-0042: W-2 &amp; 540 differ\n"},
        {"CA", "CA-0042: W-2 &amp; 540 differ\n"},
        {"zz", ""},
    };
    // The whole output is compared, not a part of it, so markup added around the text or a lost
    // line end would fail.
    for (const auto& [type, shown] : cases)
        EXPECT_EQ(expand("rpt_rejection", {{"TaxReturnType", type}}), shown) << type;
    EXPECT_EQ(expand("rpt_rejection", {}), "R0000-504: SSN mismatch\n") << "the federal return by default";
}

TEST_F(ReportMacroTableTest, TheChecklistForcesTheExtensionBoxesOnlyWhileItIsMade) {
    // Starting values differ so that a reset to a fixed value cannot pass: "forceon" must give
    // back false in the first case and true in the second.
    const struct {
        const char* mode;
        bool extensionBefore;
    } cases[] = {
        {"forceon", false}, {"forceon", true}, {"forceoff", true}, {"ForceOn", false}, {"none", true}};
    for (const auto& c : cases) {
        federal.setFieldValueBool(Primitives::MVImmutableFormIdentifier(92, false), 1, 1206,
                                  c.extensionBefore);
        federal.setFieldValueBool(Primitives::MVImmutableFormIdentifier(92, false), 1, 1205,
                                  !c.extensionBefore);
        // The report text is ignored, since what matters is the state the call leaves behind. In
        // the first case 1206 goes in false and 1205 true, and both must come out that way.
        expand("rpt_filingchecklist", {{"extMode", c.mode}});
        EXPECT_EQ(box(1206), c.extensionBefore) << c.mode;
        EXPECT_EQ(box(1205), !c.extensionBefore) << c.mode;
    }
}

} // namespace
