#include "datatier/reports/ReportBuilder.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/charts/ChartReports.h"
#include "datatier/efile/EFileTransmission.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/FormValues.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/StateFiling.h"

namespace ReportMgmt {

namespace {

using DataMgmt::TaxReturnHandle;

constexpr int Form1040 = 1;
constexpr int StateForm = 10297;

// A line of a summary: its label and the field of the return's main form.
struct SummaryLine {
    const char* label;
    int field;
};

// The main lines of the 2006 Form 1040, each named with its number; as
// many as the summary's window shows without scrolling, beside a state's.
constexpr SummaryLine FederalLines[] = {
    {"Wages (line 7)", 2070},     {"Total income (line 22)", 100},  {"Adjusted gross (line 37)", 119},
    {"Deduction (line 40)", 132}, {"Exemptions (line 42)", 352},    {"Taxable income (line 43)", 136},
    {"Tax (line 44)", 597},       {"Total credits (line 56)", 155}, {"Total tax (line 63)", 2630},
    {"Withheld (line 64)", 168},  {"Payments (line 72)", 2720},     {"Refund (line 74a)", 2741},
    {"You owe (line 76)", 186},
};

// Under the state's name: the lines of its form, down to what the meter
// shows (the refund or the amount owed).
constexpr SummaryLine StateLines[] = {
    {"Adjusted gross (line 17)", 1}, {"Taxable income (line 19)", 190}, {"Total tax (line 64)", 4},
    {"Tax withheld (line 71)", 2},   {"Refund (line 115)", 1150},       {"Amount you owe (line 111)", 3},
};

ParagraphDescPtr paragraph(const std::string& text, int style, int spacing = kSpacingNewParagraph,
                           int alignment = kAlignLeft, std::uint8_t column = 0) {
    return ParagraphDescPtr(new ParagraphDesc(text, style, spacing, alignment, column));
}

long amountOf(const TaxReturnHandle& taxReturn, int form, int field) {
    const Primitives::MVImmutableFormIdentifier formId(form, false);
    if (!taxReturn.formExists(formId, 1))
        return 0;
    try {
        return taxReturn.getFieldValue(formId, 1, Primitives::MVImmutableIdentifier(field));
    } catch (const Exceptions::MavletException&) {
        // A form installed without that line shows it as nothing.
        return 0;
    }
}

// A two-column table of (label, amount) rows.
void addAmountTable(std::vector<ParagraphDescPtr>& paragraphs, const TaxReturnHandle& taxReturn, int form,
                    const SummaryLine* lines, std::size_t count) {
    paragraphs.push_back(paragraph("", kParagraphTableStart));
    for (std::size_t i = 0; i < count; ++i) {
        paragraphs.push_back(paragraph(lines[i].label, kParagraphPlain, kSpacingInline, kAlignLeft, 0));
        paragraphs.push_back(paragraph(ChartReports::formatDollars(amountOf(taxReturn, form, lines[i].field)),
                                       kParagraphPlain, kSpacingInline, kAlignRight, 1));
    }
    paragraphs.push_back(paragraph("", kParagraphTableEnd));
}

TaxSummaryReportPtr summaryOf(const TaxReturnHandle& taxReturn) {
    std::vector<ParagraphDescPtr> paragraphs;
    const int type = taxReturn.getType();
    if (type == DataMgmt::kFederalReturn) {
        addAmountTable(paragraphs, taxReturn, Form1040, FederalLines, std::size(FederalLines));
        return TaxSummaryReportPtr(
            new TaxSummaryReport(type, "Federal Tax Summary", 2, std::move(paragraphs)));
    }
    const std::string name = taxReturn.getDisplayName();
    paragraphs.push_back(paragraph(name, kParagraphHeading2));
    addAmountTable(paragraphs, taxReturn, StateForm, StateLines, std::size(StateLines));
    return TaxSummaryReportPtr(new TaxSummaryReport(type, name + " Tax Summary", 2, std::move(paragraphs)));
}

bool selected(const DataMgmt::FormField& field, EntrySelection selection) {
    if (field.getValue().empty())
        return false;
    switch (selection) {
    case EntrySelection::UserEntries:
        return !field.getDesc()->get().calculated || field.overridden;
    case EntrySelection::LastYearData:
        return field.llyLoaded;
    case EntrySelection::ImportedData:
        return field.imported;
    }
    return false;
}

std::string describe(const DataMgmt::FormFieldDesc& desc) {
    const auto& definition = desc.get();
    if (definition.lineNumber.empty())
        return definition.displayName;
    return "Line " + definition.lineNumber + ": " + definition.displayName;
}

} // namespace

namespace {

// One of the e-file texts the federal return keeps; "" when it has none.
std::string efileText(const DataMgmt::TaxDataStoreHandle& store, const char* key) {
    for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next()) {
        const TaxReturnHandle& taxReturn = returns.getTaxReturnHandle();
        if (taxReturn.getType() == DataMgmt::kFederalReturn && taxReturn.propertyExists(key))
            return taxReturn.getStringProperty(key);
    }
    return "";
}

} // namespace

std::string rejectionMessages(const DataMgmt::TaxDataStoreHandle& store) {
    return efileText(store, EFileMgmt::EFileState::FedRejectionMsgs);
}

std::string stateRejectionMessages(const DataMgmt::TaxDataStoreHandle& store) {
    return efileText(store, EFileMgmt::EFileState::StateRejectionMsgs);
}

std::vector<TaxSummaryReportPtr> buildTaxSummaries(const DataMgmt::TaxDataStoreHandle& store) {
    std::vector<TaxSummaryReportPtr> reports;
    for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next())
        reports.push_back(summaryOf(returns.getTaxReturnHandle()));
    return reports;
}

DataMgmt::EntryList collectEntries(const TaxReturnHandle& taxReturn, EntrySelection selection) {
    DataMgmt::EntryList entries(DataMgmt::kEntryListLocal, "entries");
    if (taxReturn.isEmpty())
        return entries;
    Utils::StringPool& pool = taxReturn.getTaxDataStoreHandle().getBody()->getStringPool();
    const DataMgmt::TaxReturn& body = *taxReturn.getBody();
    for (DataMgmt::TaxFormDescHandleIter forms = taxReturn.getTaxFormDescriptorsInDisplayOrder();
         !forms.atEOL(); forms.next()) {
        const Primitives::MVImmutableFormIdentifier formId = forms.getTaxFormDescriptorHandle().getID();
        for (const DataMgmt::TaxFormPtr& copy : body.getCopies(formId.getImmutableID())) {
            if (copy->isDeleted())
                continue;
            for (const DataMgmt::FormFieldPtr& field : copy->getFields()) {
                if (field->getDesc()->get().hidden || !selected(*field, selection))
                    continue;
                entries.addItem(pool.addString(field->getValue()), formId,
                                static_cast<std::uint16_t>(copy->getCopy()),
                                Primitives::MVImmutableIdentifier(field->getDesc()->getID()),
                                pool.addString(describe(*field->getDesc())), DataMgmt::kEntryItemValue);
            }
        }
    }
    return entries;
}

DataMgmt::EntryList collectOptionEntries(const TaxReturnHandle& taxReturn, int reportType) {
    // Form 1040: 2320 IRA deduction, 2600 additional tax on IRAs; 183 the
    // refund, 2742 and 2744 the routing and account numbers, 3741 and 3742
    // checking or savings.
    static const std::vector<int> RetirementLines{2320, 2600};
    static const std::vector<int> RefundLines{183, 2742, 2744, 3741, 3742};
    DataMgmt::EntryList entries(DataMgmt::kEntryListLocal, "options");
    if (taxReturn.isEmpty() || (reportType != 9 && reportType != 10))
        return entries;
    const std::vector<DataMgmt::TaxFormPtr>& copies = taxReturn.getBody()->getCopies(Form1040);
    if (copies.empty() || copies.front()->isDeleted())
        return entries;
    Utils::StringPool& pool = taxReturn.getTaxDataStoreHandle().getBody()->getStringPool();
    for (int fieldId : reportType == 9 ? RetirementLines : RefundLines) {
        const DataMgmt::FormFieldPtr field = copies.front()->findField(fieldId);
        if (field.isNull())
            continue;
        entries.addItem(pool.addString(field->getValue()),
                        Primitives::MVImmutableFormIdentifier(Form1040, false), 1,
                        Primitives::MVImmutableIdentifier(fieldId),
                        pool.addString(describe(*field->getDesc())), DataMgmt::kEntryItemValue);
    }
    return entries;
}

DataMgmt::EntryList collectOtherTaxpayerForms(const TaxReturnHandle& taxReturn) {
    using namespace DataMgmt::FormLines;
    // The field each entry points at, and what names the copy: the
    // employer of a W-2, the business of a Schedule C.
    struct Listed {
        int form;
        int field;
        int namedBy;
        const char* kind;
    };
    constexpr Listed Kinds[] = {
        {W2Form, 62, 62, "spouse's W-2 from "},
        {ScheduleC, SchC::GrossReceipts, 12, "spouse's business "},
        {ScheduleSE, SchSE::FarmProfit, 0, "spouse's self-employment tax"},
    };
    DataMgmt::EntryList entries(DataMgmt::kEntryListLocal, "other taxpayer");
    if (taxReturn.isEmpty())
        return entries;
    const DataMgmt::TaxReturn& body = *taxReturn.getBody();
    Utils::StringPool& pool = taxReturn.getTaxDataStoreHandle().getBody()->getStringPool();
    for (const Listed& kind : Kinds)
        for (const DataMgmt::TaxFormPtr& copy : body.getCopies(kind.form)) {
            if (copy->isDeleted() || !DataMgmt::Calculation::isOtherTaxpayersForm(body, copy))
                continue;
            std::string description = kind.kind;
            if (kind.namedBy != 0) {
                const DataMgmt::FormFieldPtr name = copy->findField(kind.namedBy);
                const std::string named = name.isNull() ? "" : name->getValue();
                description +=
                    named.empty() ? (kind.form == W2Form ? "an employer not named" : "not named") : named;
            }
            entries.addItem(pool.addString(""), Primitives::MVImmutableFormIdentifier(kind.form, false),
                            static_cast<std::uint16_t>(copy->getCopy()),
                            Primitives::MVImmutableIdentifier(kind.field), pool.addString(description),
                            DataMgmt::kEntryItemValue);
        }
    return entries;
}

FilingChecklistReportPtr buildFilingChecklist(const DataMgmt::TaxDataStoreHandle& store,
                                              DataMgmt::TaxReturnType type, int filingMethod) {
    return DataPrintMgmt::generateFilingChecklistCoverPage(store, type,
                                                           filingMethod == kFilingMethodElectronic
                                                               ? DataPrintMgmt::kFileElectronically
                                                               : DataPrintMgmt::kFileByMail);
}

ParagraphBasedReportPtr buildStateFilingNotes(const DataMgmt::TaxDataStoreHandle& store, bool headings,
                                              bool afterStatus) {
    std::vector<DataMgmt::FilerState> states = DataMgmt::statesNotPreparedHere(store);
    if (afterStatus && !states.empty() && !DataMgmt::preparedStateConcernsFiler(store))
        states.erase(states.begin());
    std::vector<ParagraphDescPtr> paragraphs;
    const auto add = [&paragraphs](const std::string& text, int style) {
        paragraphs.push_back(
            ParagraphDescPtr(new ParagraphDesc(text, style, kSpacingNewParagraph, kAlignLeft, 0)));
    };
    for (const DataMgmt::FilerState& state : states) {
        if (headings)
            add(DataMgmt::stateReturnHeading(state), kParagraphHeading2);
        const std::vector<std::string> sentences = DataMgmt::stateFilingSentences(state);
        for (std::size_t i = 0; i < sentences.size(); ++i)
            add(sentences[i], i == 0 ? kParagraphStrong : kParagraphPlain);
    }
    return ParagraphBasedReportPtr(new ParagraphBasedReport(std::move(paragraphs)));
}

ParagraphBasedReportPtr buildPersonalTaxPlan(const DataMgmt::TaxDataStoreHandle& store) {
    DataMgmt::TaxDataStoreHandle copy = store;
    const TaxReturnHandle& federal = copy.getTaxReturn(DataMgmt::kFederalReturn);
    std::vector<ParagraphDescPtr> paragraphs;
    paragraphs.push_back(
        paragraph("Your Personal Tax Plan", kParagraphHeading1, kSpacingNewParagraph, kAlignCentre));
    paragraphs.push_back(paragraph(
        "Your federal income tax over the next years, if your income grows as it has:", kParagraphPlain));
    paragraphs.push_back(paragraph("", kParagraphTableStart));
    const TaxProjectionReportPtr projection = ChartReports::createTaxProjectionReport(federal);
    for (TaxSummaryFieldIter fields = projection->getFields(); !fields.atEOL(); fields.next()) {
        const TaxSummaryFieldPtr field = fields.getTaxSummaryField();
        paragraphs.push_back(paragraph(*field->getTitle(), kParagraphPlain, kSpacingInline, kAlignLeft, 0));
        paragraphs.push_back(
            paragraph(*field->getValueAsString(), kParagraphPlain, kSpacingInline, kAlignRight, 1));
    }
    paragraphs.push_back(paragraph("", kParagraphTableEnd));
    paragraphs.push_back(paragraph("", kParagraphRuled));
    paragraphs.push_back(ParagraphDescPtr(new HyperTextParagraphDesc("Retirement plans that lower your tax",
                                                                     "http://www.irs.gov/retirement/",
                                                                     kSpacingNewParagraph, kAlignLeft)));
    return ParagraphBasedReportPtr(new ParagraphBasedReport(std::move(paragraphs)));
}

ParagraphBasedReportPtr buildTaxReview(const TaxReturnHandle& taxReturn) {
    std::vector<ParagraphDescPtr> paragraphs;
    paragraphs.push_back(
        paragraph("Your Tax Review", kParagraphHeading1, kSpacingNewParagraph, kAlignCentre));
    paragraphs.push_back(paragraph("Where your income went", kParagraphHeading2));
    paragraphs.push_back(paragraph("", kParagraphTableStart));
    const TaxReviewReportPtr review = ChartReports::createTaxReviewReport(taxReturn);
    for (TaxReviewFieldIter fields = review->getFields(); !fields.atEOL(); fields.next()) {
        const TaxReviewFieldPtr field = fields.getTaxReviewField();
        paragraphs.push_back(paragraph(*field->getTitle(), kParagraphPlain, kSpacingInline, kAlignLeft, 0));
        paragraphs.push_back(
            paragraph(*field->getValueAsString(), kParagraphPlain, kSpacingInline, kAlignRight, 1));
        paragraphs.push_back(
            paragraph(*field->getDetailText(), kParagraphPlain, kSpacingInline, kAlignRight, 2));
    }
    paragraphs.push_back(paragraph("", kParagraphTableEnd));
    paragraphs.push_back(ParagraphDescPtr(new HyperTextParagraphDesc(
        "How the tax rates work", "http://www.irs.gov/taxrates/", kSpacingNewParagraph, kAlignLeft)));
    return ParagraphBasedReportPtr(new ParagraphBasedReport(std::move(paragraphs)));
}

} // namespace ReportMgmt
