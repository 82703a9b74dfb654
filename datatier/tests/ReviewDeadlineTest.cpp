// The professional review takes returns of the tax year until April 7 of the
// following year, by the computer's date.

#include <gtest/gtest.h>

#include "DataTierTest.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/utils/CurrentDate.h"

namespace {

class ReviewDeadlineTest : public datatiertest::InstalledTest {};

TEST_F(ReviewDeadlineTest, TheReviewClosesOnAprilEighthOfTheYearAfterTheTaxYear) {
    const struct {
        int year, month, day;
        bool tooLate;
    } cases[] = {
        {2007, 1, 15, false}, {2007, 4, 7, false},  {2007, 4, 8, true},   {2007, 12, 31, true},
        {2008, 1, 1, true},   {2006, 12, 1, false}, {2007, 3, 31, false}, {2007, 5, 1, true},
    };
    const DataMgmt::TaxReturnHandle taxReturn;
    for (const auto& c : cases) {
        session.clock().setWallClock(c.year, c.month, c.day, 23, 30, 0);
        const Utils::CurrentDate today = Utils::getCurrentDate();
        EXPECT_EQ(today.year, c.year);
        EXPECT_EQ(today.month, c.month);
        EXPECT_EQ(today.day, c.day);
        EXPECT_EQ(taxReturn.isProfReviewTooLate(), c.tooLate) << c.year << "-" << c.month << "-" << c.day;
    }
}

} // namespace
