#pragma once

#include <string>
#include <vector>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/base/Primitives.h"
#include "datatier/model/SequenceIter.h"

namespace DataMgmt {
class TaxReturnHandle;
}

namespace ReportMgmt {

// One figure of a summary: a title, the amount in whole dollars and the
// amount as the report shows it.
class TaxSummaryField {
public:
    TaxSummaryField(const std::string& title, long value, const std::string& valueText);
    virtual ~TaxSummaryField();

    Primitives::StringPtr getTitle() const;
    Primitives::StringPtr getValueAsString() const;
    long getValue() const { return m_value; }

private:
    std::string m_title;
    long m_value;
    std::string m_valueText;
};

SMARTPOINTERS_DECLARE_PTR(TaxSummaryFieldPtr, TaxSummaryField);

// A summary figure with a line of detail (its share of the total).
class TaxReviewField : public TaxSummaryField {
public:
    TaxReviewField(const std::string& title, long value, const std::string& valueText,
                   const std::string& detailText);
    ~TaxReviewField() override;

    Primitives::StringPtr getDetailText() const;

private:
    std::string m_detailText;
};

SMARTPOINTERS_DECLARE_PTR(TaxReviewFieldPtr, TaxReviewField);

class TaxSummaryFieldIter : public DataMgmt::SequenceIter<TaxSummaryFieldPtr> {
public:
    using SequenceIter::SequenceIter;
    const TaxSummaryFieldPtr& getTaxSummaryField() const {
        return current("TaxSummaryFieldIter", "getTaxSummaryField");
    }
};

class TaxReviewFieldIter : public DataMgmt::SequenceIter<TaxReviewFieldPtr> {
public:
    using SequenceIter::SequenceIter;
    const TaxReviewFieldPtr& getTaxReviewField() const {
        return current("TaxReviewFieldIter", "getTaxReviewField");
    }
};

// Figures shown as shares of a whole: the last field is the total of the
// others.
class TaxReviewReport {
public:
    explicit TaxReviewReport(std::vector<TaxReviewFieldPtr> fields);
    virtual ~TaxReviewReport();

    TaxReviewFieldIter getFields() const { return TaxReviewFieldIter(m_fields); }

private:
    std::vector<TaxReviewFieldPtr> m_fields;
};

SMARTPOINTERS_DECLARE_PTR(TaxReviewReportPtr, TaxReviewReport);

// The federal tax of this year and of the years projected after it.
class TaxProjectionReport {
public:
    explicit TaxProjectionReport(std::vector<TaxSummaryFieldPtr> fields);
    virtual ~TaxProjectionReport();

    TaxSummaryFieldIter getFields() const { return TaxSummaryFieldIter(m_fields); }

private:
    std::vector<TaxSummaryFieldPtr> m_fields;
};

SMARTPOINTERS_DECLARE_PTR(TaxProjectionReportPtr, TaxProjectionReport);

// The reports the charts of a return draw, made fresh from the return's
// figures as last calculated. A return without a Form 1040, or without
// figures to share out, gives a report without fields.
namespace ChartReports {

// Where the total income went: federal income tax, other federal taxes and
// what is left, then the total income.
TaxReviewReportPtr createTaxReviewReport(const DataMgmt::TaxReturnHandle& taxReturn);
// The business expenses of the return's Schedule Cs by line (those with an
// amount), then their total. A return without a Schedule C gets one line
// that says so, with nothing to share out.
inline constexpr char NoBusinessScheduleText[] = "There is no business schedule in this return.";
TaxReviewReportPtr createTaxBusinessExpenseReport(const DataMgmt::TaxReturnHandle& taxReturn);
// This year's federal tax ("2006") and the next three years', the tax
// growing by a steady four per cent a year.
TaxProjectionReportPtr createTaxProjectionReport(const DataMgmt::TaxReturnHandle& taxReturn);

// "$" and the whole dollars with "," between thousands; "-$5" below zero.
std::string formatDollars(long value);

} // namespace ChartReports

} // namespace ReportMgmt
