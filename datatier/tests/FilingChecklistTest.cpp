// The filing checklist follows where the return stands: how the person
// chose to file it (line 14 of the Taxpayer Information Worksheet), what the
// electronic filing service answered, the extension, what is owed, and the
// service center a paper return goes to. The page and the printed cover
// page say the same things of the same return.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "InterviewTestSupport.h"
#include "datatier/efile/EFileTransmission.h"
#include "datatier/printing/FilingChecklist.h"
#include "datatier/reports/ReportBuilder.h"

namespace {

using namespace DataMgmt;

const Primitives::MVImmutableFormIdentifier ChecklistTaxpayerForm(92, false);
const Primitives::MVImmutableFormIdentifier ChecklistW2Form(52, false);

std::string checklistText(ReportMgmt::ParagraphDescIter paragraphs) {
    std::string text;
    for (; !paragraphs.atEOL(); paragraphs.next())
        text += paragraphs.getParagraphDescriptor()->getText() + "\n";
    return text;
}

class FilingChecklistTest : public datatiertest::InterviewTest {
protected:
    // The sample return: single, one W-2 of $60,450 wages. Form 1040: line
    // 43 60,450 - 5,150 standard deduction - 3,300 exemption = 52,000; line
    // 44 from the 2006 tax table's single column at 52,000-52,050: 9,564.
    // With 10,000 withheld the refund is 436; with 9,000 withheld 564 is owed.
    void SetUp() override {
        InterviewTest::SetUp();
        enter(92, 1, 30, "1");
        federal.getOrCreateForm(ChecklistW2Form, 1);
        enter(52, 1, 1, "X");
        enter(52, 1, 10, "60450");
    }

    struct Standing {
        const char* fileElectronically = ""; // line 14: "Y", "N" or unanswered
        bool extension = false;
        int returnSent = 0, returnAnswer = 0, extensionSent = 0, extensionAnswer = 0;
        const char* withheld = "10000";
        const char* state = "IL";
        const char* filingStatus = "1";
    };

    void stand(const Standing& s) {
        enter(92, 1, 519, s.fileElectronically);
        enter(92, 1, 23, s.state);
        enter(92, 1, 30, s.filingStatus);
        enter(52, 1, 11, s.withheld);
        federal.setFieldValueBool(ChecklistTaxpayerForm, 1, Primitives::MVImmutableIdentifier(1206),
                                  s.extension);
        federal.setFieldValueBool(ChecklistTaxpayerForm, 1, Primitives::MVImmutableIdentifier(1205),
                                  !s.extension);
        const std::pair<const char*, int> efile[] = {{EFileMgmt::EFileState::FedTransStatus, s.returnSent},
                                                     {EFileMgmt::EFileState::FedReturnStatus, s.returnAnswer},
                                                     {EFileMgmt::EFileState::ExtTransStatus, s.extensionSent},
                                                     {EFileMgmt::EFileState::ExtStatus, s.extensionAnswer}};
        for (const auto& [key, status] : efile)
            federal.setMVInt8Property(key, static_cast<std::int8_t>(status));
    }

    // The checklist the page shows, asked for with the page's filing method.
    std::string shown(int pageMethod, TaxReturnType type = kFederalReturn) {
        return checklistText(manager().createFilingChecklistReport(store, type, pageMethod)->getParagraphs());
    }
    // The cover page, printed with the return's own choice.
    std::string printed(TaxReturnType type = kFederalReturn) {
        const int method =
            federal.getFieldBool(ChecklistTaxpayerForm, 1, Primitives::MVImmutableIdentifier(519))
                ? DataPrintMgmt::kFileElectronically
                : DataPrintMgmt::kFileByMail;
        return checklistText(
            DataPrintMgmt::generateFilingChecklistCoverPage(store, type, method)->getParagraphs());
    }
};

TEST_F(FilingChecklistTest, ItSaysWhereTheReturnStandsAndThePageAndThePrintAgree) {
    const std::string illinois = "Mail it to:\nDepartment of the Treasury\nInternal Revenue Service Center\n";
    const struct Case {
        const char* name;
        Standing standing;
        int pageMethod;
        std::vector<std::string> said, notSaid;
    } cases[] = {
        {"paper, refund",
         {.fileElectronically = "N"},
         ReportMgmt::kFilingMethodPaper,
         {"You are filing on paper.", "Sign and date your return.\n",
          "Attach Copy B of each W-2 to the front of the return.", "Mail your return by April 17, 2007.",
          illinois + "Kansas City, MO 64999-0002\n", "Your refund is $436."},
         {"NOT been filed", "Enclose", "64999-0102", "Form 4868", "electronically"}},
        {"paper, owed",
         {.fileElectronically = "N", .withheld = "9000"},
         ReportMgmt::kFilingMethodPaper,
         {"Enclose, but do not attach, a check or money order for the $564 you owe, payable to the \"United "
          "States Treasury\".",
          illinois + "Kansas City, MO 64999-0102\n"},
         {"64999-0002", "Your refund"}},
        {"paper, joint, California",
         {.fileElectronically = "N", .state = "CA", .filingStatus = "2"},
         ReportMgmt::kFilingMethodPaper,
         {"Sign and date your return; your spouse signs and dates it too.",
          illinois + "Fresno, CA 93888-0002\n"},
         {"Kansas City"}},
        {"paper, a state without its address here",
         {.fileElectronically = "N", .state = "TX"},
         ReportMgmt::kFilingMethodPaper,
         {"Mail it to the address that the Form 1040 instructions (\"Where Do You File?\") give for the "
          "state "
          "you live in."},
         {"Department of the Treasury"}},
        {"e-file chosen, never sent or its sending failed",
         {.fileElectronically = "Y"},
         ReportMgmt::kFilingMethodPaper,
         {"You are filing electronically.", "Your federal return has NOT been filed.",
          "Your return has not been sent to the electronic filing service.",
          "File your return by April 17, 2007.", "click Transmit My Return, by April 17, 2007.",
          "Or print your return and mail it:", "Mail your return by April 17, 2007.",
          illinois + "Kansas City, MO 64999-0002\n"},
         {"You are filing on paper.", "Do not mail", "accepted"}},
        {"e-file chosen, rejected",
         {.fileElectronically = "Y", .returnAnswer = 2},
         ReportMgmt::kFilingMethodPaper,
         {"Your federal return has NOT been filed.", "The electronic filing service rejected your return",
          "Or print your return and mail it:"},
         {"Do not mail"}},
        {"e-file chosen, sent and not answered",
         {.fileElectronically = "Y", .returnSent = 1, .returnAnswer = 1},
         ReportMgmt::kFilingMethodPaper,
         {"Your federal return has NOT been filed.", "has not accepted it yet", "File > Check Status"},
         {"Do not mail"}},
        {"e-filed and accepted",
         {.fileElectronically = "Y", .returnAnswer = 3, .withheld = "9000"},
         ReportMgmt::kFilingMethodPaper,
         {"Your federal return was accepted for electronic filing: it is filed.",
          "Do not mail a paper copy of it.", "Pay the $564 you owe by April 17, 2007."},
         {"NOT been filed", "Mail your return", "Kansas City", "Transmit"}},
        {"line 14 unanswered, the page asks for electronic filing",
         {},
         ReportMgmt::kFilingMethodElectronic,
         {"You are filing electronically.", "Your federal return has NOT been filed."},
         {"You are filing on paper."}},
        {"extension on paper",
         {.fileElectronically = "N", .extension = true},
         ReportMgmt::kFilingMethodPaper,
         {"You are filing an extension (Form 4868).",
          "Mavlet does not prepare or print Form 4868: get it from the IRS at www.irs.gov, or by calling "
          "1-800-TAX-FORM (1-800-829-3676).",
          "File Form 4868 by April 17, 2007; your return is then due by October 15, 2007.",
          "Your refund of $436 comes once your return is filed.",
          "When your return is ready, file it by October 15, 2007.",
          illinois + "Kansas City, MO 64999-0002\n"},
         {"Mail your return by", "Your refund is", "NOT been filed"}},
        {"extension chosen for electronic filing, not sent",
         {.fileElectronically = "Y", .extension = true, .withheld = "9000"},
         ReportMgmt::kFilingMethodPaper,
         {"Your extension request (Form 4868) has NOT been filed.",
          "Your extension request has not been sent to the electronic filing service.",
          "To file your extension request electronically", "Or file Form 4868 on paper:", "1-800-TAX-FORM",
          "Pay the $564 you expect to owe with Form 4868 by April 17, 2007."},
         {"Mail your return by"}},
        {"extension e-filed and accepted",
         {.fileElectronically = "Y", .extension = true, .extensionAnswer = 3},
         ReportMgmt::kFilingMethodPaper,
         {"Your extension request (Form 4868) was accepted for electronic filing.",
          "Your return is now due by October 15, 2007."},
         {"NOT been filed", "1-800-TAX-FORM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand(c.standing);
        const std::string text = shown(c.pageMethod);
        for (const std::string& part : c.said)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n--\n" << text;
        for (const std::string& part : c.notSaid)
            EXPECT_EQ(text.find(part), std::string::npos) << part << "\n--\n" << text;
        if (*c.standing.fileElectronically != '\0')
            EXPECT_EQ(printed(), text) << "the cover page and the page differ";
    }
}

// The state's form is not prepared for filing: its checklist says so and
// gives the state's own date, whatever the federal return's standing.
TEST_F(FilingChecklistTest, TheStateReturnsChecklistIsItsOwn) {
    store.createTaxReturn(5);
    stand({.fileElectronically = "Y"});
    const std::string text = printed(5);
    EXPECT_EQ(shown(ReportMgmt::kFilingMethodPaper, 5), text);
    EXPECT_NE(text.find("2006 California Income Tax Return"), std::string::npos) << text;
    EXPECT_NE(text.find("Mavlet does not prepare this return for filing."), std::string::npos) << text;
    EXPECT_NE(text.find("April 16, 2007"), std::string::npos) << text;
    EXPECT_EQ(text.find("April 17, 2007"), std::string::npos) << text;
    EXPECT_EQ(text.find("NOT been filed"), std::string::npos) << text;
}

} // namespace
