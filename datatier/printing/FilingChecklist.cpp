#include "datatier/printing/FilingChecklist.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/charts/ChartReports.h"
#include "datatier/efile/EFileMgrHandle.h"
#include "datatier/model/StateFiling.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace ReportMgmt {

FilingChecklistReport::~FilingChecklistReport() = default;

} // namespace ReportMgmt

namespace DataPrintMgmt {

namespace {

using ReportMgmt::ParagraphDescPtr;

constexpr char FederalDueDate[] = "April 17, 2007";
constexpr char ExtendedDueDate[] = "October 15, 2007";

// The Taxpayer Information Worksheet and the entries the checklist reads:
// the state of the address, the filing status, line 14 "File
// electronically" (Y or N, empty while unanswered).
constexpr int TaxpayerInformation = 92;
constexpr int StateField = 23;
constexpr int FilingStatusField = 30;
constexpr int FileElectronicallyField = 519;
constexpr char MarriedFilingJointly[] = "2";

// Where a paper Form 1040 is mailed, by the state of the return's address:
// the 2006 Form 1040 instructions' "Where Do You File?", without and with a
// check or money order enclosed. The states of the installation: its
// sample's (Illinois) and its state return's (California).
struct ServiceCenter {
    const char* state;
    const char* withoutPayment;
    const char* withPayment;
};

constexpr ServiceCenter ServiceCenters[] = {
    {"CA", "Fresno, CA 93888-0002", "Fresno, CA 93888-0102"},
    {"IL", "Kansas City, MO 64999-0002", "Kansas City, MO 64999-0102"},
};

// The answers an e-filed return or extension request gets (EFileMgrHandle).
constexpr int PendingAnswer = 1, RejectedAnswer = 2, AcceptedAnswer = 3;

// Where the federal return stands, as the checklist tells it.
struct Standing {
    bool electronic = false;
    bool extension = false;
    // What the electronic filing service did with what was sent (the
    // extension request when one is asked for, else the return), and
    // whether it still waits for the service's answer.
    int answer = 0;
    bool waiting = false;
    long balance = 0; // above 0 owed, else refunded
    bool joint = false;
    const ServiceCenter* serviceCenter = nullptr;
};

// An entry of copy 1 of a form, as text; "" when the return has no such form
// or the installation no such entry.
std::string entryText(const DataMgmt::TaxReturnHandle& taxReturn, int form, int field) {
    const Primitives::MVImmutableFormIdentifier formId(form, false);
    if (!taxReturn.formExists(formId, 1))
        return "";
    try {
        return taxReturn.getFieldAsString(formId, 1, Primitives::MVImmutableIdentifier(field));
    } catch (const Exceptions::MavletException&) {
        return "";
    }
}

const ServiceCenter* serviceCenterFor(std::string state) {
    for (char& c : state)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const ServiceCenter& center : ServiceCenters)
        if (state == center.state)
            return &center;
    return nullptr;
}

Standing standingOf(const DataMgmt::TaxDataStoreHandle& store, const DataMgmt::TaxReturnHandle& federal,
                    int filingMethod) {
    Standing standing;
    const std::string chosen = entryText(federal, TaxpayerInformation, FileElectronicallyField);
    standing.electronic = chosen.empty() ? filingMethod == kFileElectronically : chosen == "Y";
    standing.extension = federal.isFileExtension();
    EFileMgmt::EFileMgrHandle efile;
    efile.setTaxDataStoreHdl(store);
    standing.answer = standing.extension ? efile.getExtStatus() : efile.getFedReturnStatus();
    standing.waiting = standing.answer == PendingAnswer ||
                       (standing.extension ? efile.getExtTransStatus() : efile.getFedTransStatus()) == 1;
    standing.balance = federal.taxBalance();
    standing.joint = entryText(federal, TaxpayerInformation, FilingStatusField) == MarriedFilingJointly;
    standing.serviceCenter = serviceCenterFor(entryText(federal, TaxpayerInformation, StateField));
    return standing;
}

class Checklist {
public:
    void heading(const std::string& text, int style, int alignment = ReportMgmt::kAlignLeft) {
        add(text, style, ReportMgmt::kSpacingNewParagraph, alignment);
    }
    void strong(const std::string& text) { add(text, ReportMgmt::kParagraphStrong); }
    void plain(const std::string& text) { add(text, ReportMgmt::kParagraphPlain); }
    // A line of an address, under the one before it.
    void addressLine(const std::string& text) {
        add(text, ReportMgmt::kParagraphPlain, ReportMgmt::kSpacingLineBreak);
    }

    ReportMgmt::FilingChecklistReportPtr report() {
        return ReportMgmt::FilingChecklistReportPtr(
            new ReportMgmt::FilingChecklistReport(std::move(m_paragraphs)));
    }

private:
    void add(const std::string& text, int style, int spacing = ReportMgmt::kSpacingNewParagraph,
             int alignment = ReportMgmt::kAlignLeft) {
        m_paragraphs.push_back(
            ParagraphDescPtr(new ReportMgmt::ParagraphDesc(text, style, spacing, alignment, 0)));
    }

    std::vector<ParagraphDescPtr> m_paragraphs;
};

std::string inDollars(long amount) {
    return ReportMgmt::ChartReports::formatDollars(amount);
}

// The service center's address, for a return mailed with or without the
// amount owed.
void mailingAddress(Checklist& checklist, const Standing& standing, bool withPayment) {
    if (standing.serviceCenter == nullptr) {
        checklist.plain(
            "Mail it to the address that the Form 1040 instructions (\"Where Do You File?\") give "
            "for the state you live in.");
        return;
    }
    checklist.plain("Mail it to:");
    checklist.addressLine("Department of the Treasury");
    checklist.addressLine("Internal Revenue Service Center");
    checklist.addressLine(withPayment ? standing.serviceCenter->withPayment
                                      : standing.serviceCenter->withoutPayment);
}

void signingSteps(Checklist& checklist, const Standing& standing) {
    checklist.plain(standing.joint ? "Sign and date your return; your spouse signs and dates it too."
                                   : "Sign and date your return.");
    checklist.plain("Attach Copy B of each W-2 to the front of the return.");
}

// How a return due by April 17, 2007 is mailed, with the amount owed.
void mailingSteps(Checklist& checklist, const Standing& standing) {
    signingSteps(checklist, standing);
    const bool paying = standing.balance > 0;
    if (paying)
        checklist.plain(
            "Enclose, but do not attach, a check or money order for the " + inDollars(standing.balance) +
            " you owe, payable to the \"United States Treasury\". Write your name, address, social "
            "security number, daytime phone number and \"2006 Form 1040\" on it.");
    checklist.plain(std::string("Mail your return by ") + FederalDueDate + ".");
    mailingAddress(checklist, standing, paying);
}

// Why what was chosen for electronic filing is not filed yet.
void notFiledBecause(Checklist& checklist, const Standing& standing) {
    const std::string what = standing.extension ? "extension request" : "return";
    if (standing.answer == RejectedAnswer)
        checklist.plain("The electronic filing service rejected your " + what +
                        " (Reports > E-file Rejection Report says why): correct it and send it again.");
    else if (standing.waiting)
        checklist.plain(
            "Your " + what +
            " was sent, and the electronic filing service has not accepted it yet: it is filed only "
            "once it is accepted. Check its status with File > Check Status.");
    else
        checklist.plain("Your " + what + " has not been sent to the electronic filing service.");
}

void transmitStep(Checklist& checklist, const std::string& what, const std::string& by) {
    checklist.plain("To file " + what +
                    " electronically, go to the File tab's E-filing step and click Transmit "
                    "My Return, by " +
                    by + ".");
}

void federalReturn(Checklist& checklist, const Standing& standing) {
    if (!standing.electronic) {
        checklist.strong("You are filing on paper.");
        mailingSteps(checklist, standing);
    } else if (standing.answer == AcceptedAnswer) {
        checklist.strong("You are filing electronically.");
        checklist.strong("Your federal return was accepted for electronic filing: it is filed.");
        checklist.plain(
            "Do not mail a paper copy of it. Keep a printed copy of your return and your W-2s for "
            "your records.");
        if (standing.balance > 0)
            checklist.plain("Pay the " + inDollars(standing.balance) + " you owe by " + FederalDueDate + ".");
    } else {
        checklist.strong("You are filing electronically.");
        checklist.strong("Your federal return has NOT been filed.");
        notFiledBecause(checklist, standing);
        checklist.plain(std::string("File your return by ") + FederalDueDate + ".");
        transmitStep(checklist, "it", FederalDueDate);
        checklist.plain("Or print your return and mail it:");
        mailingSteps(checklist, standing);
    }
    if (standing.balance <= 0)
        checklist.plain("Your refund is " + inDollars(-standing.balance) + ".");
}

// Form 4868 on paper: the program neither holds nor prints it.
void extensionOnPaper(Checklist& checklist) {
    checklist.plain("Mavlet does not prepare or print Form 4868: get it from the IRS at www.irs.gov, or by "
                    "calling 1-800-TAX-FORM (1-800-829-3676).");
    checklist.plain(std::string("File Form 4868 by ") + FederalDueDate + "; your return is then due by " +
                    ExtendedDueDate + ".");
    checklist.plain("Mail it to the address that the Form 4868 instructions give for the state you live in.");
}

// An extension moves the return's date, not the date to pay by.
void extensionRequest(Checklist& checklist, const Standing& standing) {
    if (!standing.electronic) {
        checklist.strong("You are filing on paper.");
    } else if (standing.answer == AcceptedAnswer) {
        checklist.strong("You are filing electronically.");
        checklist.strong("Your extension request (Form 4868) was accepted for electronic filing.");
    } else {
        checklist.strong("You are filing electronically.");
        checklist.strong("Your extension request (Form 4868) has NOT been filed.");
        notFiledBecause(checklist, standing);
    }
    checklist.strong("You are filing an extension (Form 4868).");
    if (standing.electronic && standing.answer == AcceptedAnswer) {
        checklist.plain(std::string("Your return is now due by ") + ExtendedDueDate + ".");
    } else {
        if (standing.electronic) {
            transmitStep(checklist, "your extension request", FederalDueDate);
            checklist.plain("Or file Form 4868 on paper:");
        }
        extensionOnPaper(checklist);
    }
    if (standing.balance > 0)
        checklist.plain("Pay the " + inDollars(standing.balance) + " you expect to owe with Form 4868 by " +
                        FederalDueDate + ".");
    else
        checklist.plain("Your refund of " + inDollars(-standing.balance) +
                        " comes once your return is filed.");
}

// The return itself, filed after the extension.
void extendedReturn(Checklist& checklist, const Standing& standing) {
    checklist.plain(std::string("When your return is ready, file it by ") + ExtendedDueDate + ".");
    if (standing.electronic) {
        transmitStep(checklist, "it", ExtendedDueDate);
        checklist.plain("Or print it and mail it:");
    }
    signingSteps(checklist, standing);
    mailingAddress(checklist, standing, false);
}

void stateChecklist(Checklist& checklist) {
    // The program figures some lines of the state's form only, and prints it
    // marked as not for filing. The state's due date is its own: California
    // does not keep the federal April 17.
    checklist.strong("Mavlet does not prepare this return for filing.");
    checklist.plain("The state form it prints holds the lines it figures and is marked NOT FOR FILING.");
    checklist.plain("Copy its figures onto the state's own form, with the lines that apply to you, and file "
                    "that with your state's tax agency by its due date (California's is April 16, 2007).");
}

// The states of the filer whose returns the program does not prepare: what
// there is to file for each, and how.
void otherStates(Checklist& checklist, const DataMgmt::TaxDataStoreHandle& store) {
    for (const DataMgmt::FilerState& state : DataMgmt::statesNotPreparedHere(store)) {
        checklist.heading(state.filing == DataMgmt::FilerState::kNoIncomeTax
                              ? state.name + ": No State Income Tax Return"
                              : "2006 " + state.name + " Income Tax Return",
                          ReportMgmt::kParagraphHeading2);
        const std::vector<std::string> sentences = DataMgmt::stateFilingSentences(state);
        for (std::size_t i = 0; i < sentences.size(); ++i)
            i == 0 ? checklist.strong(sentences[i]) : checklist.plain(sentences[i]);
    }
}

// The store's return of that type; an empty handle when it has none.
DataMgmt::TaxReturnHandle returnOfType(const DataMgmt::TaxDataStoreHandle& store,
                                       DataMgmt::TaxReturnType type) {
    for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next())
        if (returns.getTaxReturnHandle().getType() == type)
            return returns.getTaxReturnHandle();
    return {};
}

} // namespace

ReportMgmt::FilingChecklistReportPtr
generateFilingChecklistCoverPage(const DataMgmt::TaxDataStoreHandle& store,
                                 DataMgmt::TaxReturnType returnType, int filingMethod) {
    const DataMgmt::TaxReturnHandle federal = returnOfType(store, DataMgmt::kFederalReturn);
    const DataMgmt::TaxReturnHandle state = returnType == DataMgmt::kFederalReturn
                                                ? DataMgmt::TaxReturnHandle()
                                                : returnOfType(store, returnType);
    Checklist checklist;
    checklist.heading("Filing Checklist", ReportMgmt::kParagraphHeading1, ReportMgmt::kAlignCentre);
    if (!state.isEmpty()) {
        checklist.heading("2006 " + state.getDisplayName() + " Income Tax Return",
                          ReportMgmt::kParagraphHeading2);
        stateChecklist(checklist);
        return checklist.report();
    }
    checklist.heading("2006 Federal Income Tax Return", ReportMgmt::kParagraphHeading2);
    if (federal.isEmpty())
        return checklist.report();
    const Standing standing = standingOf(store, federal, filingMethod);
    if (standing.extension) {
        extensionRequest(checklist, standing);
        extendedReturn(checklist, standing);
    } else {
        federalReturn(checklist, standing);
    }
    otherStates(checklist, store);
    return checklist.report();
}

} // namespace DataPrintMgmt
