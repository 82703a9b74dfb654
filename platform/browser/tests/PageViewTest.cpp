// The pages a view shows, laid out and painted, and used through the
// window as a person uses them.

#include "PageViewFixture.h"

namespace browsertest {
namespace {

TEST_F(PageViewTest, TheInterviewPageIsLaidOutWithItsTableAndControls) {
    show("interview.htm");
    savePng("page-interview");
    const RECT employer = boxOf("employer");
    const RECT wages = boxOf("wages");
    EXPECT_EQ(employer.left, wages.left) << "the inputs stand in one table column";
    EXPECT_GT(wages.top, employer.bottom - 1);
}

} // namespace
} // namespace browsertest

