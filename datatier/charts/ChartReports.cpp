#include "datatier/charts/ChartReports.h"

#include <algorithm>
#include <cmath>

#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace ReportMgmt {

TaxSummaryField::TaxSummaryField(const std::string& title, long value, const std::string& valueText)
    : m_title(title), m_value(value), m_valueText(valueText) {}

TaxSummaryField::~TaxSummaryField() = default;

Primitives::StringPtr TaxSummaryField::getTitle() const {
    return Primitives::StringPtr(new std::string(m_title));
}

Primitives::StringPtr TaxSummaryField::getValueAsString() const {
    return Primitives::StringPtr(new std::string(m_valueText));
}

TaxReviewField::TaxReviewField(const std::string& title, long value, const std::string& valueText,
                               const std::string& detailText)
    : TaxSummaryField(title, value, valueText), m_detailText(detailText) {}

TaxReviewField::~TaxReviewField() = default;

Primitives::StringPtr TaxReviewField::getDetailText() const {
    return Primitives::StringPtr(new std::string(m_detailText));
}

TaxReviewReport::TaxReviewReport(std::vector<TaxReviewFieldPtr> fields) : m_fields(std::move(fields)) {}

TaxReviewReport::~TaxReviewReport() = default;

TaxProjectionReport::TaxProjectionReport(std::vector<TaxSummaryFieldPtr> fields)
    : m_fields(std::move(fields)) {}

TaxProjectionReport::~TaxProjectionReport() = default;

namespace ChartReports {

namespace {

// Form 1040 and the lines the charts read.
constexpr int Form1040 = 1;
constexpr int TotalIncome = 100;
constexpr int Tax = 597;
constexpr int Credits = 155;
constexpr int SelfEmploymentTax = 157;
constexpr int OtherTaxes = 603;

constexpr int ProjectedYears = 3;
constexpr double YearlyGrowth = 1.04;

long line(const DataMgmt::TaxReturnHandle& taxReturn, int field) {
    return taxReturn.getFieldValue(Primitives::MVImmutableFormIdentifier(Form1040, false), 1,
                                   Primitives::MVImmutableIdentifier(field));
}

bool hasForm1040(const DataMgmt::TaxReturnHandle& taxReturn) {
    return !taxReturn.isEmpty() &&
           taxReturn.formExists(Primitives::MVImmutableFormIdentifier(Form1040, false), 1);
}

// The share of the total in whole per cent, "" without a total.
std::string shareOf(long value, long total) {
    if (total <= 0)
        return "";
    return std::to_string(std::lround(100.0 * static_cast<double>(value) / static_cast<double>(total))) + "%";
}

// Whether any copy of the form holds a value the person gave it (a
// schedule the interview made for a page and nobody filled in holds none).
bool holdsEntries(const DataMgmt::TaxReturnHandle& taxReturn,
                  const Primitives::MVImmutableFormIdentifier& form) {
    for (DataMgmt::TaxFormHandleIter copies = taxReturn.getFormCopies(form); !copies.atEOL(); copies.next())
        for (DataMgmt::FormFieldHandleIter fields = copies.getTaxFormHandle().getFields(); !fields.atEOL();
             fields.next())
            if (!fields.getFormFieldHandle().isCalculated() &&
                !fields.getFormFieldHandle().getData(true)->empty())
                return true;
    return false;
}

TaxReviewFieldPtr reviewField(const std::string& title, long value, long total) {
    return TaxReviewFieldPtr(new TaxReviewField(title, value, formatDollars(value), shareOf(value, total)));
}

} // namespace

std::string formatDollars(long value) {
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return (value < 0 ? "-$" : "$") + grouped;
}

TaxReviewReportPtr createTaxReviewReport(const DataMgmt::TaxReturnHandle& taxReturn) {
    std::vector<TaxReviewFieldPtr> fields;
    if (hasForm1040(taxReturn)) {
        const long total = line(taxReturn, TotalIncome);
        if (total > 0) {
            const long incomeTax = std::max(0L, line(taxReturn, Tax) - line(taxReturn, Credits));
            const long otherTaxes =
                std::max(0L, line(taxReturn, SelfEmploymentTax) + line(taxReturn, OtherTaxes));
            const long kept = std::max(0L, total - incomeTax - otherTaxes);
            fields.push_back(reviewField("Federal income tax", incomeTax, total));
            fields.push_back(reviewField("Other federal taxes", otherTaxes, total));
            fields.push_back(reviewField("What you keep", kept, total));
            fields.push_back(reviewField("Total income", total, total));
        }
    }
    return TaxReviewReportPtr(new TaxReviewReport(std::move(fields)));
}

TaxReviewReportPtr createTaxBusinessExpenseReport(const DataMgmt::TaxReturnHandle& taxReturn) {
    using namespace DataMgmt::FormLines;
    const Primitives::MVImmutableFormIdentifier scheduleC(ScheduleC, false);
    if (taxReturn.isEmpty() || !holdsEntries(taxReturn, scheduleC))
        return TaxReviewReportPtr(
            new TaxReviewReport({TaxReviewFieldPtr(new TaxReviewField(NoBusinessScheduleText, 0, "", ""))}));
    // Each expense line of every business, then the others (line 27) and the
    // business use of the home (line 30).
    std::vector<std::pair<std::string, long>> expenses;
    auto addUp = [&](int field, const char* caption) {
        long total = 0;
        for (int copy = 1; copy <= taxReturn.getFormCount(scheduleC); ++copy)
            total += taxReturn.getFieldValue(scheduleC, copy, Primitives::MVImmutableIdentifier(field));
        if (total > 0)
            expenses.emplace_back(caption, total);
    };
    for (const SchC::ExpenseLine& line : SchC::ExpenseLines)
        addUp(line.field, line.caption);
    addUp(SchC::OtherExpenses, "Other expenses");
    addUp(SchC::HomeOffice, "Business use of your home");
    long total = 0;
    for (const auto& expense : expenses)
        total += expense.second;
    std::vector<TaxReviewFieldPtr> fields;
    for (const auto& [caption, value] : expenses)
        fields.push_back(reviewField(caption, value, total));
    fields.push_back(reviewField("Total expenses", total, total));
    return TaxReviewReportPtr(new TaxReviewReport(std::move(fields)));
}

TaxProjectionReportPtr createTaxProjectionReport(const DataMgmt::TaxReturnHandle& taxReturn) {
    std::vector<TaxSummaryFieldPtr> fields;
    if (hasForm1040(taxReturn)) {
        const long tax = std::max(0L, line(taxReturn, Tax) + line(taxReturn, SelfEmploymentTax) +
                                          line(taxReturn, OtherTaxes) - line(taxReturn, Credits));
        for (int year = 0; year <= ProjectedYears; ++year) {
            const long value = std::lround(static_cast<double>(tax) * std::pow(YearlyGrowth, year));
            fields.push_back(TaxSummaryFieldPtr(
                new TaxSummaryField(std::to_string(2006 + year), value, formatDollars(value))));
        }
    }
    return TaxProjectionReportPtr(new TaxProjectionReport(std::move(fields)));
}

} // namespace ChartReports

} // namespace ReportMgmt
