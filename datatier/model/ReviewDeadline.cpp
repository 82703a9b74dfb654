// When the professional review stops taking returns of this tax year.

#include "datatier/model/TaxReturnHandle.h"
#include "datatier/utils/CurrentDate.h"
#include "datatier/utils/Installation.h"

namespace DataMgmt {

namespace {

// The last day returns are taken is April 7 of the year after the tax year,
// so that every return is reviewed before the filing deadline.
constexpr int LastMonth = 4;
constexpr int LastDay = 7;

} // namespace

bool TaxReturnHandle::isProfReviewTooLate() const {
    const int closingYear = Utils::Installation().getTaxYear() + 1;
    const Utils::CurrentDate today = Utils::getCurrentDate();
    if (today.year != closingYear)
        return today.year > closingYear;
    return today.month > LastMonth || (today.month == LastMonth && today.day > LastDay);
}

} // namespace DataMgmt
