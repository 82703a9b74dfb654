// The HTML that report placeholders receive: paragraph reports with their
// headings, tables, links and spacing, and error-check messages grouped by
// form; every text of the return escaped.

#include "html/reports/HtmlReportWriter.h"
#include "ProgramSettings.h"
#include "datatier/base/Primitives.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/AuditMessage.h"
#include "datatier/reports/ParagraphReports.h"
#include "platform/testdriver/Session.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using HTMLMgmt::HtmlReportWriter;
using ReportMgmt::ParagraphDesc;
using ReportMgmt::ParagraphDescPtr;

// Takes the style first so that each case below reads as style, text, spacing, while ParagraphDesc
// itself wants the text before the style. Alignment and column default to 0; the cases with
// alignment 0 get no div around their text.
ParagraphDescPtr paragraph(int style, const char* text, int spacing, int alignment = 0, int column = 0) {
    return ParagraphDescPtr(
        new ParagraphDesc(text, style, spacing, alignment, static_cast<std::uint8_t>(column)));
}

// Uses a new writer for each call, so a table left open by one case cannot run into the next. The
// list is taken by value because the iterator takes it over.
std::string report(std::vector<ParagraphDescPtr> paragraphs) {
    HtmlReportWriter writer;
    writer.writeReport(ReportMgmt::ParagraphDescIter(std::move(paragraphs)));
    return writer.getHtml();
}

// Compares whole strings, so a changed attribute order, quote or break in the writer fails a case
// even where a browser would show the same page.
TEST(HtmlReportWriterTest, ParagraphsAreWrittenByStyleSpacingAndAlignment) {
    // Spacing decides the breaks: a title with 1 gets two after it, and a subtitle with 2 gets one
    // before as well. Strong text with 3 gets one break, but none inside a table cell, and a title
    // with 3 gets none. Alignment 1 centres, 2 puts right, and the odd value 7 falls back to left.
    const struct {
        // Styles 6 and 7 begin and end a table. Inside it column 0 starts a row and a higher
        // column adds a cell, so A in column 0 and B in column 1 share one row. In the last case
        // column 1 opens a cell without a table, and the following column 0 closes that row and
        // begins another.
        std::vector<ParagraphDescPtr> paragraphs;
        const char* html;
    } cases[] = {
        {{paragraph(6, "", 4), paragraph(4, "A", 4), paragraph(4, "B", 4, 0, 1), paragraph(7, "", 4)},
         "<table class='report' border='0' cellpadding='0' width='-1' ><tr><td width='150'>A</td>"
         "<td width='150'>B</td></tr></table>"},
        {{paragraph(0, "Title", 1, 1)}, "<div align='center' ><h1 class='report'>Title</h1></div><br/><br/>"},
        {{paragraph(1, "Sub", 2, 2)}, "<br/><div align='right' ><h2 class='report'>Sub</h2></div><br/><br/>"},
        {{paragraph(2, "Strong", 3)}, "<strong class='report'>Strong</strong><br/>"},
        {{paragraph(6, "", 4), paragraph(2, "Cell", 3), paragraph(7, "", 4)},
         "<table class='report' border='0' cellpadding='0' width='-1' ><tr><td width='150'>"
         "<strong class='report'>Cell</strong></td></tr></table>"},
        {{paragraph(0, "No break", 3)}, "<h1 class='report'>No break</h1>"},
        {{paragraph(9, "www.example.org/a", 0)},
         "<br/><a href='http://www.example.org/a' target='_blank' ><font>www.example.org/a</font></a><br/>"},
        {{paragraph(9, "HTTPS://example.org", 1)},
         "<a href='HTTPS://example.org' target='_blank' ><font>HTTPS://example.org</font></a><br/><br/>"},
        {{paragraph(9, "example.org", 4)}, "<font>example.org</font>"},
        {{paragraph(9, "javascript:alert('http://x')", 1)},
         "<a href='http://javascript:alert(&#39;http://x&#39;)' target='_blank' ><font>"
         "javascript:alert(&#39;http://x&#39;)</font></a><br/><br/>"},
        {{paragraph(5, "Hidden", 1)}, ""},
        {{paragraph(8, "", 1), paragraph(3, "x", 9)}, "<hr/>"},
        {{paragraph(4, "one two  three   four", 4)}, "one two&nbsp; three&nbsp;&nbsp; four"},
        {{paragraph(12, "odd", 4, 7)}, "<div align='left' ><font>odd</font></div>"},
        {{paragraph(3, "Smith & <b>Sons</b> \"Ltd\" 'x'", 4)},
         "Smith &amp; &lt;b&gt;Sons&lt;/b&gt; &quot;Ltd&quot; &#39;x&#39;"},
        {{paragraph(6, "", 4), paragraph(4, "A", 4), paragraph(7, "", 4), paragraph(6, "", 4),
          paragraph(4, "B", 4), paragraph(7, "", 4)},
         "<table class='report' border='0' cellpadding='0' width='-1' ><tr><td "
         "width='150'>A</td></tr></table>"
         "<table class='report' border='0' cellpadding='0' width='-1' ><tr><td "
         "width='150'>B</td></tr></table>"},
        {{paragraph(4, "A", 4, 0, 1), paragraph(4, "B", 4)},
         "<td width='150'>A</td></tr><tr><td width='150'>B"}, // a table never ended stays open
    };
    // Each case's list is copied into the call, because the table is const and the iterator
    // consumes what it gets.
    for (const auto& c : cases)
        EXPECT_EQ(report(c.paragraphs), c.html);
}

// Messages of the error check under headings of their forms.
class AuditMessagesTest : public ::testing::Test {
protected:
    // The catalog has to be read before the return can be created from it. The name of form 92 has
    // spaces around it and a leading dash on purpose: titles are expected to drop them and, in
    // HTML, to escape the angle brackets.
    AuditMessagesTest() {
        std::istringstream text(R"(return|1|us|Federal|1
form|92|1|1|N|  -Taxpayer <Info>  |  Taxpayer Information  
field|1|30|20|1||1|First name
form|52|1|30||W-2|Wage Statement
field|10|F|10|1||1|Wages
)");
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "audit"))));
        federal = store.createTaxReturn(1);
        // Copy 2 exists before a message names it, and its heading is then expected to end in
        // "Copy 2".
        federal.getOrCreateForm(w2, 2);
    }
    // The body of a destructor runs before the members are destroyed, so the manager is freed
    // while store and federal still exist.
    ~AuditMessagesTest() override { DataMgmt::TaxDataMgr::freeInstance(); }

    // By default a message is shown and has format 0; only the test of the testing display passes
    // other values. Form 0 with copy 0 makes a message that belongs to no form.
    static AuditMgmt::AuditMessagePtr message(int form, int copy, const char* header, const char* text,
                                              bool show = true, int format = 0) {
        AuditMgmt::AuditMessage::Fields fields;
        fields.formId = Primitives::MVImmutableFormIdentifier(form, false);
        fields.copyNumber = static_cast<std::uint16_t>(copy);
        fields.auditHeader = header;
        fields.msg = text;
        fields.showMessage = show;
        fields.auditFormat = static_cast<std::uint8_t>(format);
        return AuditMgmt::AuditMessagePtr(new AuditMgmt::AuditMessage(fields));
    }

    // One writer handles the whole list, since a heading depends on the messages written before
    // it.
    std::string write(std::vector<AuditMgmt::AuditMessagePtr> messages) {
        HtmlReportWriter writer;
        writer.writeAuditMessages(federal, AuditMgmt::AuditMessageIter(std::move(messages)));
        return writer.getHtml();
    }

    // Differs from the tables of paragraph reports, which have a cellpadding of 0.
    static constexpr const char* kTable = "<table class='report' border='0' cellpadding='2' width='-1' >";
    // The title goes in as it stands, so callers pass it already escaped.
    static std::string heading(const std::string& title) {
        return std::string(kTable) + "<tr><td width='370'><p><strong class='report'>" + title +
               "</strong></table>";
    }
    // Body cells are 450 wide and heading cells 370. The text has to be escaped by the caller here
    // too.
    static std::string body(const std::string& text) {
        return std::string(kTable) + "<tr><td width='450'>" + text + "</table>";
    }

    // Members are built in this order and destroyed in reverse, so the session and the settings
    // are there before the store and outlast it.
    testdriver::Session session;
    htmltest::ProgramSettings settings;
    const Primitives::MVImmutableFormIdentifier info{92, false};
    const Primitives::MVImmutableFormIdentifier w2{52, false};
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

// Two messages in a row for form 92 share one heading, and the change to form 52 starts a new one.
// The message without a form gets no heading. Header and text are joined before leading spaces are
// dropped, so "   First name: " and "is missing." give "First name: is missing.", with the space
// between them kept.
TEST_F(AuditMessagesTest, MessagesAreGroupedUnderTheirFormsHeadings) {
    EXPECT_EQ(write({message(92, 1, "   First name: ", "is missing."), message(92, 1, "", "Age < 65 & blind"),
                     message(52, 2, "", "No wages."), message(0, 0, "", "   Return is incomplete.")}),
              heading("Taxpayer &lt;Info&gt; - Taxpayer Information") + body("First name: is missing.") +
                  body("Age &lt; 65 &amp; blind") + heading("W-2 - Wage Statement - Copy 2") +
                  body("No wages.") + body("Return is incomplete."));
    // Without messages not even an empty table is written.
    EXPECT_EQ(write({}), "");
}

// Titles come back unescaped; escaping happens when they are written. With 0 and 0 no copy is
// named, with 1 and 3 the second number wins, and with 1 and 0 the first is used. The last
// argument adds the form's longer description.
TEST_F(AuditMessagesTest, FormTitlesNameTheCopyOnlyWhenThereAreSeveral) {
    EXPECT_EQ(HtmlReportWriter::formTitle(federal, info, 0, 0, false), "Taxpayer <Info>");
    EXPECT_EQ(HtmlReportWriter::formTitle(federal, info, 1, 3, false), "Taxpayer <Info> - Copy 3");
    EXPECT_EQ(HtmlReportWriter::formTitle(federal, w2, 1, 0, true), "W-2 - Wage Statement - Copy 1");
}

TEST_F(AuditMessagesTest, TestingShowsWhetherEachMessageIsShownAndItsFormat) {
    // With this property on, a message marked as not shown is still written, followed by NO, so
    // that a tester sees it. Format 1 reads NEW and format 0 reads OLD.
    DataMgmt::MavletConfiguration::getInstance().setBooleanProperty("ui_prop_audit_testing", true);
    EXPECT_EQ(write({message(0, 0, "", "A", true, 1), message(0, 0, "", "B", false, 0)}),
              body("A<strong class='report'>-- YES --</strong><strong class='report'>-- NEW --</strong>") +
                  body("B<strong class='report'>-- NO --</strong><strong class='report'>-- OLD --</strong>"));
}

} // namespace
