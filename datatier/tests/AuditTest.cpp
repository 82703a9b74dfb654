// The error check's audit: the installed rules applied to returns, what
// each message points at, the order of the reports, and rules files that
// are damaged.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/audit/AuditRules.h"
#include "datatier/base/MavletException.h"
#include "datatier/cmd/AuditCmd.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace {

using namespace DataMgmt;
using AuditMgmt::AuditMessagePtr;
using AuditMgmt::AuditReportIter;
using AuditMgmt::AuditReportPtr;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kInfo(92, false);
const MVImmutableFormIdentifier k1040(1, false);
const MVImmutableFormIdentifier kW2(52, false);
const MVImmutableFormIdentifier kScheduleA(2, false);

// A message as "<form>.<copy>:<field> <text>".
std::string describe(const AuditMessagePtr& message) {
    return std::to_string(message->getFormId().getImmutableID()) + "." +
           std::to_string(message->getCopyNumber()) + ":" +
           std::to_string(message->getLineId().getImmutableID()) + " " + message->getMsg();
}

std::vector<std::string> describe(const AuditReportPtr& report) {
    std::vector<std::string> lines;
    for (AuditMgmt::AuditMessageIter messages = report->getMessages(); !messages.atEOL(); messages.next())
        lines.push_back(describe(messages.getAuditMessage()));
    return lines;
}

class AuditTest : public datatiertest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }

    // A return with everything the rules ask for.
    void fillCompleteReturn() {
        set(kInfo, 1, 1, "Ann");
        set(kInfo, 1, 3, "Lee");
        set(kInfo, 1, 7, "123-45-6789");
        set(kInfo, 1, 9, "04/15/1970");
        set(kInfo, 1, 30, "1");
        set(kInfo, 1, 20, "1 Main St");
        set(kInfo, 1, 22, "Springfield");
        set(kInfo, 1, 23, "IL");
        set(kInfo, 1, 24, "62701");
        set(kW2, 1, 10, "60450");
        set(kW2, 1, 11, "10000");
        set(kW2, 1, 61, "36-1234567");
        set(kW2, 1, 62, "Acme");
        set(k1040, 1, 2710, "30");   // the telephone excise tax refund
        set(k1040, 1, 2320, "4000"); // an IRA contribution
    }
    void set(const MVImmutableFormIdentifier& form, int copy, int field, const std::string& text) {
        federal.setFieldValue(form, MVImmutableIdentifier(field), copy, text, false);
    }
    // The report of that kind for the return type.
    static AuditReportPtr report(AuditReportIter reports, int kind, TaxReturnType type = kFederalReturn) {
        for (; !reports.atEOL(); reports.next())
            if (reports.getAuditReport()->getAuditType() == kind &&
                reports.getAuditReport()->getTaxReturnType() == type)
                return reports.getAuditReport();
        ADD_FAILURE() << "no report of kind " << kind << " for return " << type;
        return AuditReportPtr(new AuditMgmt::AuditReport(kind, type, {}));
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_F(AuditTest, ACompleteReturnHasNoMessageButEveryReport) {
    fillCompleteReturn();
    AuditReportIter reports = store.auditAllReturns(false);
    std::vector<std::pair<int, int>> kinds;
    for (; !reports.atEOL(); reports.next())
        kinds.emplace_back(reports.getAuditReport()->getAuditType(),
                           reports.getAuditReport()->getNumAuditMsgs());
    EXPECT_EQ(kinds, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));
}

// Each rule of the installation, one fault at a time on a complete return.
TEST_F(AuditTest, EachFaultGivesItsMessageAtItsField) {
    const std::string InvalidEin =
        "52.1:61 The employer identification number (EIN) in box b is not valid. It "
        "has nine digits, as in 12-3456789.";
    struct Case {
        const char* what;
        MVImmutableFormIdentifier form;
        int copy;
        int field;
        const char* value;
        int kind;
        std::string expected;
    };
    const Case cases[] = {
        {"no first name", kInfo, 1, 1, "", 0, "92.1:1 Enter your first name."},
        {"no last name", kInfo, 1, 3, "", 0, "92.1:3 Enter your last name."},
        {"no SSN", kInfo, 1, 7, "", 0, "92.1:7 Enter your social security number."},
        {"SSN of eight digits", kInfo, 1, 7, "12345678", 0,
         "92.1:7 Your social security number is not valid. It must have nine digits, and it cannot begin "
         "with "
         "000, 666 or 9."},
        {"SSN of area 000", kInfo, 1, 7, "000-12-3456", 0,
         "92.1:7 Your social security number is not valid. "
         "It must have nine digits, and it cannot begin with 000, "
         "666 or 9."},
        {"SSN of area 666", kInfo, 1, 7, "666123456", 0,
         "92.1:7 Your social security number is not valid. It "
         "must have nine digits, and it cannot begin with 000, 666 "
         "or 9."},
        {"SSN of area 9xx", kInfo, 1, 7, "912-34-5678", 0,
         "92.1:7 Your social security number is not valid. "
         "It must have nine digits, and it cannot begin with 000, "
         "666 or 9."},
        {"born after the tax year", kInfo, 1, 9, "01/02/2007", 0,
         "92.1:9 Your date of birth must be a date from 01/01/1890 to 12/31/2006."},
        {"born too long ago", kInfo, 1, 9, "12/31/1889", 0,
         "92.1:9 Your date of birth must be a date from 01/01/1890 to 12/31/2006."},
        {"no filing status", kInfo, 1, 30, "", 0, "92.1:30 Choose your filing status."},
        // Without an address the return cannot be filed: each part is an
        // error.
        {"no street address", kInfo, 1, 20, "", 0, "92.1:20 Enter your street address."},
        {"no city", kInfo, 1, 22, "", 0, "92.1:22 Enter your city, town or post office."},
        {"no state", kInfo, 1, 23, "", 0, "92.1:23 Enter your state."},
        {"no ZIP code", kInfo, 1, 24, "", 0, "92.1:24 Enter your ZIP code."},
        // Box b of the W-2: the employer identification number.
        {"a W-2 without EIN", kW2, 1, 61, "", 0,
         "52.1:61 Enter the employer identification number (EIN) from box b of this W-2."},
        {"an EIN of eight digits", kW2, 1, 61, "36-123456", 0, InvalidEin},
        {"an EIN hyphenated as an SSN", kW2, 1, 61, "361-23-456", 0, InvalidEin},
        {"an EIN with a letter", kW2, 1, 61, "36-12345x7", 0, InvalidEin},
        {"withholding above wages", kW2, 1, 11, "70000", 0,
         "52.1:11 The federal income tax withheld is more than the wages in box 1."},
        {"a dependent without SSN", k1040, 1, 4011, "Tom Lee", 0,
         "1.1:4012 Enter the social security number of your first dependent."},
        {"no withholding", kW2, 1, 11, "", 1,
         "52.1:11 No federal income tax was withheld from these wages. Check box 2 of the W-2."},
        {"a state without its return", kInfo, 1, 23, "ca", 1,
         "92.1:23 You live in a state whose return you have not started. Add your state return on the State "
         "tab."},
        {"itemizing less than the standard deduction", kScheduleA, 1, 257, "2000", 2,
         "1.1:129 Your itemized deductions are less than your standard deduction, so the standard deduction "
         "lowers your tax more."},
        {"no telephone excise tax refund", k1040, 1, 2710, "", 2,
         "1.1:2710 Claim the one-time refund of the federal tax on long-distance telephone service on line "
         "71: "
         "$30 with one exemption, $40 with two, $50 with three, $60 with four or more."},
        {"wages and no IRA contribution", k1040, 1, 2320, "", 2,
         "1.1:2320 A contribution to a traditional IRA made by April 17, 2007 can still lower your 2006 tax: "
         "up "
         "to $4,000 ($5,000 at 50 or older) may be deductible on line 32."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
        fillCompleteReturn();
        set(c.form, c.copy, c.field, c.value);
        store.recalc(false, false);
        const AuditReportPtr found = report(store.auditAllReturns(false), c.kind);
        EXPECT_EQ(describe(found), std::vector<std::string>{c.expected});
        if (found->getNumAuditMsgs() == 1)
            EXPECT_EQ(found->getMessageAt(0)->getMsgType(), c.kind == 2 ? 5 : c.kind);
    }
}

TEST_F(AuditTest, SpouseFieldsAreRequiredOnlyForTheFilingStatusesThatNeedThem) {
    fillCompleteReturn();
    set(kInfo, 1, 30, "3"); // married filing separately: the spouse's number only
    EXPECT_EQ(describe(report(store.auditAllReturns(false), 0)),
              std::vector<std::string>{"92.1:8 Enter your spouse's social security number."});
    set(kInfo, 1, 30, "2"); // jointly: the spouse's date of birth decides line 39a too
    EXPECT_EQ(describe(report(store.auditAllReturns(false), 0)),
              (std::vector<std::string>{"92.1:2 Enter your spouse's first name.",
                                        "92.1:4 Enter your spouse's last name.",
                                        "92.1:8 Enter your spouse's social security number.",
                                        "92.1:10 Enter your spouse's date of birth. On a joint return it "
                                        "decides whether line 39a of Form 1040 counts your spouse as 65 "
                                        "or older, and with it your standard deduction."}));
    set(kInfo, 1, 10, "07/22/1950");
    EXPECT_EQ(report(store.auditAllReturns(false), 0)->getNumAuditMsgs(), 3);
}

// A return that files Schedule B answers both questions of its Part III,
// and names the country of a foreign account; one that does not file it is
// not asked. A Yes files the schedule whatever the interest.
TEST_F(AuditTest, AReturnFilingScheduleBIsAskedPartIIIUntilAnswered) {
    const MVImmutableFormIdentifier scheduleB(7, false);
    const std::string line7a = "7.1:1471 Schedule B, line 7a: at any time during 2006, did you have an "
                               "interest in or a signature or other authority over a financial account in "
                               "a foreign country? Check Yes or No.";
    const std::string line7b =
        "7.1:1473 Schedule B, line 7b: enter the name of the foreign country of your financial account.";
    const std::string line8 = "7.1:1481 Schedule B, line 8: during 2006, did you receive a distribution "
                              "from, or were you the grantor of, or transferor to, a foreign trust? Check "
                              "Yes or No.";
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> entries; // Schedule B's fields
        std::vector<std::string> errors;
    } cases[] = {
        {"two banks, 2,000 in all, unanswered", {{39, "1200"}, {1202, "800"}}, {line7a, line8}},
        {"answered No twice", {{39, "1200"}, {1202, "800"}, {1472, "X"}, {1482, "X"}}, {}},
        {"a foreign account without its country",
         {{39, "1200"}, {1202, "800"}, {1471, "X"}, {1482, "X"}},
         {line7b}},
        {"a foreign account in Canada",
         {{39, "1200"}, {1202, "800"}, {1471, "X"}, {1473, "Canada"}, {1482, "X"}},
         {}},
        {"interest of 1,500, not filed", {{39, "1500"}}, {}},
        {"dividends of 1,600", {{57, "1600"}}, {line7a, line8}},
        {"a foreign trust under 1,500", {{39, "300"}, {1481, "X"}}, {line7a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
        fillCompleteReturn();
        federal.getOrCreateForm(scheduleB, 1);
        for (const auto& [field, value] : c.entries)
            set(scheduleB, 1, field, value);
        store.recalc(false, false);
        EXPECT_EQ(describe(report(store.auditAllReturns(false), 0)), c.errors);
    }
}

// A dependent under 17 at the end of 2006 (born after December 31, 1989)
// who lived with the person is named until the child tax credit's question
// is answered: column 4 of line 6c (Yes) or the interview's No.
TEST_F(AuditTest, AChildUnder17WhoLivedWithYouIsNamedUntilTheCreditsQuestionIsAnswered) {
    const std::string first = "1.1:4014 Your first dependent was under 17 at the end of 2006 and lived with "
                              "you. Check column 4 of line 6c if this child is a qualifying child for the "
                              "child tax credit, or answer No on the dependent's page of the interview.";
    const std::string second = "1.1:4024 Your second dependent was under 17 at the end of 2006 and lived "
                               "with you. Check column 4 of line 6c if this child is a qualifying child for "
                               "the child tax credit, or answer No on the dependent's page of the interview.";
    struct Case {
        const char* what;
        int row; // 0 the first dependent's row
        const char* born;
        const char* yes; // column 4
        const char* no;  // the interview's No
        const char* livedApart;
        std::vector<std::string> errors;
    } cases[] = {
        {"born in 2000, unanswered", 0, "05/14/2000", "", "", "", {first}},
        {"born on January 1, 1990", 0, "01/01/1990", "", "", "", {first}},
        {"the second dependent", 1, "03/03/2003", "", "", "", {second}},
        {"answered Yes", 0, "05/14/2000", "X", "", "", {}},
        {"answered No", 0, "05/14/2000", "", "X", "", {}},
        {"born on December 31, 1989: 17 at the end of 2006", 0, "12/31/1989", "", "", "", {}},
        {"lived apart due to divorce", 0, "05/14/2000", "", "", "X", {}},
        {"no date of birth", 0, "", "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
        fillCompleteReturn();
        const int row = 4011 + 10 * c.row;
        set(k1040, 1, row, "Sam Lee");
        set(k1040, 1, row + 1, "400-55-6666");
        set(k1040, 1, row + 2, "Son");
        set(k1040, 1, row + 4, c.born);
        set(k1040, 1, row + 3, c.yes);
        set(k1040, 1, row + 6, c.no);
        set(k1040, 1, row + 5, c.livedApart);
        store.recalc(false, false);
        EXPECT_EQ(describe(report(store.auditAllReturns(false), 0)), c.errors);
    }
}

// A qualifying widow(er) gives the year the spouse died, 2004 or 2005, and
// names on line 6c a son, daughter, stepson or stepdaughter who lived with
// them; each fault is an error at its field, and none for another status.
TEST_F(AuditTest, AQualifyingWidowerNeedsADeathIn2004Or2005AndADependentChild) {
    const std::string noYear = "92.1:40 Enter the year your spouse died. You can file as a qualifying "
                               "widow(er) only if your spouse died in 2004 or 2005.";
    const std::string wrongYear =
        "92.1:40 You can file as a qualifying widow(er) only if your spouse died in "
        "2004 or 2005. If your spouse died in 2006, you can file jointly; if "
        "earlier, choose single or head of household.";
    const std::string noChild = "92.1:30 You can file as a qualifying widow(er) only with a son, daughter, "
                                "stepson or stepdaughter you claim as a dependent who lived with you. Enter "
                                "the child on line 6c of Form 1040 (the Dependents page), or choose another "
                                "filing status.";
    struct Case {
        const char* what;
        const char* status;
        const char* died;
        const char* relationship; // of the dependent on line 6c, "" for none
        const char* livedApart;
        std::vector<std::string> errors;
    } cases[] = {
        {"died in 2005, a daughter", "5", "2005", "Daughter", "", {}},
        {"died in 2004, a stepson", "5", "2004", "Stepson", "", {}},
        {"died in 2003", "5", "2003", "Son", "", {wrongYear}},
        {"died in 2006", "5", "2006", "Son", "", {wrongYear}},
        {"no year given", "5", "", "Son", "", {noYear}},
        {"no dependent", "5", "2005", "", "", {noChild}},
        {"a niece is no child of one's own", "5", "2005", "Niece", "", {noChild}},
        {"a son who lived apart", "5", "2005", "Son", "X", {noChild}},
        {"died in 2003, no dependent", "5", "2003", "", "", {noChild, wrongYear}},
        {"single: the year does not matter", "1", "2003", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
        fillCompleteReturn();
        set(kInfo, 1, 30, c.status);
        set(kInfo, 1, 40, c.died);
        if (*c.relationship != '\0') {
            set(k1040, 1, 4011, "Kim Lee");
            set(k1040, 1, 4012, "400-55-6666");
            set(k1040, 1, 4013, c.relationship);
            set(k1040, 1, 4015, "05/14/1995");
            set(k1040, 1, 4017, "X"); // answered: not a qualifying child for the credit
            set(k1040, 1, 4016, c.livedApart);
        }
        store.recalc(false, false);
        EXPECT_EQ(describe(report(store.auditAllReturns(false), 0)), c.errors);
    }
}

// The bank numbers of a direct deposit, as a return saved with them holds
// them: a routing number that fails its check digit or an account number
// with signs the IRS does not take is an error at its line, and so is one
// given without the other.
TEST_F(AuditTest, ADirectDepositNeedsARoutingAndAnAccountNumberABankKnows) {
    const std::string badRouting =
        "1.1:2742 The routing number on line 74b is not valid: it has nine digits, "
        "begins with 01 through 12 or 21 through 32, and its last digit checks the "
        "others. Correct it from your check, or leave lines 74b and 74d empty to "
        "get your refund by check.";
    const std::string badAccount =
        "1.1:2744 The account number on line 74d is not valid: it has up to 17 "
        "letters and numbers, with hyphens but no spaces or other signs. Correct it "
        "from your check, or leave lines 74b and 74d empty to get your refund by "
        "check.";
    const std::string noAccount = "1.1:2744 Enter the account number of line 74d, where your refund is to be "
                                  "deposited, or leave line 74b empty to get your refund by check.";
    const std::string noRouting = "1.1:2742 Enter the routing number of line 74b, the bank your refund is to "
                                  "be deposited with, or leave line 74d empty to get your refund by check.";
    struct Case {
        const char* routing;
        const char* account;
        std::vector<std::string> errors;
    } cases[] = {
        {"071000013", "20-4455-1", {}},           {"", "", {}},
        {"123456789", "20-4455-1", {badRouting}}, // 3+14+3+12+35+6+21+56+9 = 159
        {"071000013", "20 4455 1", {badAccount}}, {"071000013", "", {noAccount}},
        {"", "20-4455-1", {noRouting}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.routing) + " / " + c.account);
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
        fillCompleteReturn();
        set(k1040, 1, 2742, c.routing);
        set(k1040, 1, 2744, c.account);
        set(k1040, 1, 3741, "X");
        store.recalc(false, false);
        EXPECT_EQ(describe(report(store.auditAllReturns(false), 0)), c.errors);
    }
}

// W-2s are checked copy by copy, only those with entries, and the messages
// come in form order, then copy, then line.
TEST_F(AuditTest, MessagesFollowFormCopyAndLineOrder) {
    fillCompleteReturn();
    set(kW2, 2, 10, "100");
    set(kW2, 2, 11, "500");
    set(kW2, 2, 61, "36-7654321");
    set(kW2, 2, 62, "Beta");
    federal.getOrCreateForm(kW2, 4); // copies 3 and 4 hold nothing
    set(kW2, 5, 11, "9");
    set(kW2, 5, 62, "Gamma"); // and no EIN
    set(kInfo, 1, 30, "");
    set(kInfo, 1, 1, "");
    const AuditReportPtr errors = report(store.auditAllReturns(false), 0);
    EXPECT_EQ(describe(errors),
              (std::vector<std::string>{
                  "92.1:1 Enter your first name.",
                  "92.1:30 Choose your filing status.",
                  "52.2:11 The federal income tax withheld is more than the wages in box 1.",
                  "52.5:61 Enter the employer identification number (EIN) from box b of this W-2.",
                  "52.5:11 The federal income tax withheld is more than the wages in box 1.",
              }));
    EXPECT_EQ(describe(errors->getMessageAt(2)),
              "52.2:11 The federal income tax withheld is more than the wages in box 1.");
    EXPECT_THROW(errors->getMessageAt(5), Exceptions::MavletException);
    EXPECT_THROW(errors->getMessageAt(-1), Exceptions::MavletException);
}

TEST_F(AuditTest, AReturnWithoutW2sIsWarnedOnceAndElectronicFilingAddsItsErrors) {
    fillCompleteReturn();
    set(kW2, 1, 10, "");
    set(kW2, 1, 11, "");
    set(kW2, 1, 61, "");
    set(kW2, 1, 62, "");
    set(kInfo, 1, 24, "");
    const std::vector<std::string> warnings = {
        "1.1:2070 You have not entered a W-2. If you had wages, enter each W-2 you received."};
    EXPECT_EQ(describe(report(store.auditAllReturns(false), 1)), warnings);
    // The address is needed however the return is filed.
    const std::vector<std::string> errors = {"92.1:24 Enter your ZIP code."};
    EXPECT_EQ(describe(report(store.auditAllReturns(false), 0)), errors);
    EXPECT_EQ(describe(report(store.auditAllReturns(true), 0)), errors);

    // A rule for electronic filing only holds when the return is checked
    // for it.
    std::istringstream eFileRules("efile-error|92:9|required|||An electronically filed return needs your "
                                  "date of birth.|\n");
    const auto rules =
        AuditMgmt::AuditRules::read(eFileRules, "rules.txt", *TaxDataMgr::getInstance().getCatalog());
    set(kInfo, 1, 9, "");
    const auto messages = [&](bool eFile) {
        std::vector<std::string> all;
        for (const AuditReportPtr& found : rules->audit(store, eFile))
            for (const std::string& line : describe(found))
                all.push_back(line);
        return all;
    };
    EXPECT_TRUE(messages(false).empty());
    EXPECT_EQ(messages(true),
              std::vector<std::string>{"92.1:9 An electronically filed return needs your date of birth."});

    // Without any copy of the W-2 the message still points at a copy that
    // exists (the 1040's wages), so the error check can show it.
    TaxDataMgrHandle::getInstance().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), 1);
    ASSERT_EQ(federal.getFormCount(kW2), 0);
    EXPECT_EQ(describe(report(store.auditAllReturns(false), 1)), warnings);
}

TEST_F(AuditTest, AStateReturnGetsItsOwnReportsAndSilencesTheStateWarning) {
    fillCompleteReturn();
    set(kInfo, 1, 23, "CA");
    EXPECT_EQ(report(store.auditAllReturns(false), 1)->getNumAuditMsgs(), 1);
    store.createTaxReturn(5);
    AuditReportIter reports = store.auditAllReturns(false);
    std::vector<std::pair<int, int>> kinds;
    for (; !reports.atEOL(); reports.next())
        kinds.emplace_back(reports.getAuditReport()->getTaxReturnType(),
                           reports.getAuditReport()->getAuditType());
    EXPECT_EQ(kinds, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {5, 0}, {5, 1}}));
    EXPECT_EQ(report(store.auditAllReturns(false), 1)->getNumAuditMsgs(), 0);
}

// The observers have the reports before auditAll returns.
TEST_F(AuditTest, AuditAllSendsTheReportsBeforeItReturns) {
    datatiertest::MessageRecorder recorder({1220});
    int errors = -1;
    bool fromInterview = false;
    struct Reader : MvcMgmt::MvcObserver {
        int* errors;
        bool* fromInterview;
        void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
            auto* audit = dynamic_cast<CmdMgmt::AuditCmd*>(message.get());
            ASSERT_NE(audit, nullptr);
            *fromInterview = audit->wasInvokedFromInterview();
            for (AuditReportIter reports = audit->getAuditReports(); !reports.atEOL(); reports.next())
                if (reports.getAuditReport()->getAuditType() == 0 &&
                    reports.getAuditReport()->getTaxReturnType() == kFederalReturn)
                    *errors = reports.getAuditReport()->getNumAuditMsgs();
        }
    } reader;
    reader.errors = &errors;
    reader.fromInterview = &fromInterview;
    manager().attach(&reader, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1220)));
    manager().auditAll(store, false, true);
    manager().detach(&reader, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1220)));
    // The empty return's first and last name, SSN, filing status, street,
    // city, state and ZIP code.
    EXPECT_EQ(errors, 8);
    EXPECT_TRUE(fromInterview);
    EXPECT_EQ(recorder.ids(), std::vector<short>{1220});
}

// The W-2 is asked for only from a return without income of another kind;
// income that is not taxed counts too.
TEST_F(AuditTest, AReturnWithOtherIncomeIsNotAskedForAW2) {
    const std::string noW2 =
        "1.1:2070 You have not entered a W-2. If you had wages, enter each W-2 you received.";
    struct Case {
        const char* what;
        int field;
        const char* value;
        bool warned;
    } cases[] = {
        {"no income at all", 0, "", true},
        {"a pension", 2162, "20000", false},
        {"a pension that is not taxed", 2161, "5000", false},
        {"social security benefits that are not taxed", 2201, "9000", false},
        {"tax-exempt interest", 2082, "300", false},
        {"unemployment compensation", 2190, "4000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
        fillCompleteReturn();
        TaxDataMgrHandle::getInstance().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), 1);
        set(k1040, 1, 2320, ""); // the IRA tip goes with the wages
        if (c.field != 0)
            set(k1040, 1, c.field, c.value);
        store.recalc(false, false);
        EXPECT_EQ(describe(report(store.auditAllReturns(false), 1)),
                  c.warned ? std::vector<std::string>{noW2} : std::vector<std::string>{});
    }
}

// Line 39a follows the dates of birth; a box of being 65 or older that says
// otherwise is questioned (the spouse's only on a return with a spouse).
TEST_F(AuditTest, ABoxOf65OrOlderThatTheDateOfBirthContradictsIsAWarning) {
    const std::string youNotChecked =
        "92.1:31 Your date of birth is before January 2, 1942, so you were 65 or older at the end of 2006, "
        "but "
        "the box that says you were 65 or older is not checked. Form 1040, line 39a follows your date of "
        "birth: correct the date or check the box.";
    const std::string youChecked =
        "92.1:31 Your date of birth is not before January 2, 1942, so you were not 65 or older at the end of "
        "2006, but the box that says you were 65 or older is checked. Form 1040, line 39a follows your date "
        "of birth: correct the date or clear the box.";
    const std::string spouseChecked =
        "92.1:33 Your spouse's date of birth is not before January 2, 1942, so your spouse was not 65 or "
        "older at the end of 2006, but the box that says your spouse was 65 or older is checked. Form 1040, "
        "line 39a follows the date of birth: correct the date or clear the box.";
    const std::string spouseNotChecked =
        "92.1:33 Your spouse's date of birth is before January 2, 1942, so your spouse was 65 or older at "
        "the "
        "end of 2006, but the box that says your spouse was 65 or older is not checked. Form 1040, line 39a "
        "follows the date of birth: correct the date or check the box.";
    struct Case {
        const char* status;
        const char* born;
        const char* box;
        const char* spouseBorn;
        const char* spouseBox;
        std::vector<std::string> warnings;
    } cases[] = {
        {"1", "01/01/1942", "X", "", "", {}},
        {"1", "01/01/1942", "", "", "", {youNotChecked}},
        {"1", "01/02/1942", "X", "", "", {youChecked}},
        {"1", "01/02/1942", "", "", "", {}},
        {"1", "", "X", "", "", {}}, // no date: the box decides
        {"2", "05/05/1939", "X", "07/07/1950", "X", {spouseChecked}},
        {"2", "05/05/1939", "X", "07/07/1939", "", {spouseNotChecked}},
        {"2", "05/05/1950", "X", "07/07/1939", "", {youChecked, spouseNotChecked}},
        {"1", "05/05/1939", "X", "07/07/1950", "X", {}}, // single: no spouse on the return
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.born + c.box + " " + c.spouseBorn + c.spouseBox);
        fillCompleteReturn();
        set(kInfo, 1, 30, c.status);
        set(kInfo, 1, 2, "Bo");
        set(kInfo, 1, 4, "Lee");
        set(kInfo, 1, 8, "123-45-6780");
        set(kInfo, 1, 9, c.born);
        set(kInfo, 1, 31, c.box);
        set(kInfo, 1, 10, c.spouseBorn);
        set(kInfo, 1, 33, c.spouseBox);
        store.recalc(false, false);
        EXPECT_EQ(describe(report(store.auditAllReturns(false), 1)), c.warnings);
    }
}

// Each calculated or carried entry the person overrode is a warning at its
// line, in form order, whichever return and form it is on.
TEST_F(AuditTest, EveryOverriddenEntryIsAWarningAtItsLine) {
    fillCompleteReturn();
    set(kInfo, 1, 23, "CA");
    store.createTaxReturn(5);
    store.recalc(false, false);
    const auto overrideField = [](TaxReturnHandle taxReturn, int form, int field, const char* value) {
        FormField& body = taxReturn.getTaxForm(MVImmutableFormIdentifier(form, false), 1)
                              .getFormField(MVImmutableIdentifier(field))
                              .body("test");
        body.overridden = true;
        body.setValue(value);
    };
    overrideField(federal, 1, 168, "1500");  // line 64
    overrideField(federal, 1, 2070, "1000"); // line 7
    overrideField(federal, 52, 60, "123-45-6789");
    overrideField(store.getTaxReturn(5), 10297, 2, "10");
    const std::string text =
        "You have overridden this entry, which Mavlet calculates: it no longer follows your "
        "other entries. Check that it is right, or cancel the override so that Mavlet "
        "figures it again.";
    const AuditReportPtr federalWarnings = report(store.auditAllReturns(false), 1);
    EXPECT_EQ(describe(federalWarnings),
              (std::vector<std::string>{"1.1:2070 " + text, "1.1:168 " + text, "52.1:60 " + text}));
    std::vector<std::string> headers;
    for (int i = 0; i < federalWarnings->getNumAuditMsgs(); ++i)
        headers.push_back(federalWarnings->getMessageAt(i)->getAuditHeader());
    EXPECT_EQ(headers, (std::vector<std::string>{"Line 7:", "Line 64:", "Box a:"}));
    EXPECT_EQ(describe(report(store.auditAllReturns(false), 1, 5)),
              std::vector<std::string>{"10297.1:2 " + text});
}

// A damaged rules file is refused with the file, the line and what is wrong.
TEST_F(AuditTest, ADamagedRulesFileIsRefusedWithItsLineAndReason) {
    struct Case {
        const char* rules;
        const char* reason;
    };
    const Case cases[] = {
        {"error|92:1|required|||Enter it.\n", "line 1: a rule needs 7 parts, not 6."},
        {"# a comment\n\nfatal|92:1|required|||Enter it.|\n", "line 3: unknown kind \"fatal\"."},
        {"error|92:999|required|||Enter it.|\n", "line 1: form 92 has no field 999."},
        {"error|93:1|required|||Enter it.|\n", "line 1: the installation has no form 93."},
        {"error|92:x|required|||Enter it.|\n", "line 1: \"92:x\" is not <form>:<field>."},
        {"error|92:1|needed|||Enter it.|\n", "line 1: unknown test \"needed\"."},
        {"error|92:1|at-most|||Enter it.|\n", "line 1: the test \"at-most\" needs 1 argument(s)."},
        {"error|92:9|date 13/01/1890 12/31/2006|||Enter it.|\n",
         "line 1: \"13/01/1890 12/31/2006\" are no first and last days as MM/DD/YYYY."},
        {"error|92:1|required|92:30||Enter it.|\n",
         "line 1: the condition \"92:30\" is not <form>:<field>=<values>."},
        {"error|92:1|required||||\n", "line 1: a rule without a message."},
        {"error|92:1|required|||Enter it.|More\n", "line 1: the help \"More\" is not <topic>:<link text>."},
        {"tip|10297:1|required|||Enter it.|\n", "line 1: a tip must point at a federal form."},
        {"warning|1:2070|no-copy|||Enter one.|\n", "line 1: the test \"no-copy\" needs 1 argument(s)."},
        {"warning|1:2070|no-copy W2|||Enter one.|\n", "line 1: \"W2\" is not a form number."},
        {"warning|1:2070|no-copy 10297|||Enter one.|\n",
         "line 1: form 10297 is not in the return of form 1."},
        {"warning|*:*|required|||Enter it.|\n", "line 1: \"*:*\" goes only with the test \"overridden\"."},
        {"warning|1:168|overridden|||Overridden.|\n", "line 1: the test \"overridden\" needs \"*:*\"."},
        {"tip|*:*|overridden|||Overridden.|\n", "line 1: a tip must point at a federal form."},
        {"warning|92:31|date-before 92:9 01/32/1942|||Too old.|\n",
         "line 1: \"01/32/1942\" is no day as MM/DD/YYYY."},
        {"warning|92:31|date-from 92:9|||Too young.|\n",
         "line 1: the test \"date-from\" needs 2 argument(s)."},
        {"warning|92:1|required|92:30=2;92:31||Enter it.|\n",
         "line 1: the condition \"92:31\" is not <form>:<field>=<values>."},
        {"error|7:1471|required|filed:B||Answer it.|\n", "line 1: \"B\" is not a form number."},
        {"error|7:1471|required|filed:10297||Answer it.|\n",
         "line 1: form 10297 is not in the return of form 7."},
    };
    const FormCatalogPtr catalog = TaxDataMgr::getInstance().getCatalog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        std::istringstream in(c.rules);
        try {
            AuditMgmt::AuditRules::read(in, "rules.txt", *catalog);
            ADD_FAILURE() << "read";
        } catch (const Exceptions::MavletException& error) {
            EXPECT_EQ(error.getErrorText(),
                      std::string("The error check's rules are damaged: rules.txt, ") + c.reason);
        }
    }
    std::istringstream empty("# nothing but comments\n");
    EXPECT_THROW(AuditMgmt::AuditRules::read(empty, "rules.txt", *catalog), Exceptions::MavletException);
}

TEST_F(AuditTest, TheProgramReadsTheInstalledRulesOrTellsWhyNot) {
    EXPECT_NO_THROW(manager().loadAuditRules());
    EXPECT_GT(TaxDataMgr::getInstance().getAuditRules()->getRules().size(), 20u);

    TaxDataMgr::freeInstance();
    writeFile(std::string(kInstallation) + "\\audit\\rules.txt", "error|92:1|required|\n");
    try {
        manager().loadAuditRules();
        ADD_FAILURE() << "a damaged file was read";
    } catch (const Exceptions::MavletException& error) {
        EXPECT_NE(error.getErrorText().find("rules.txt, line 1: a rule needs 7 parts, not 4."),
                  std::string::npos)
            << error.getErrorText();
    }
    // The audit refuses as well rather than find no error.
    EXPECT_THROW(manager().auditAll(store, false, false), Exceptions::MavletException);
}

} // namespace
