// Version texts of the donation program's data are ordered as numbers, part
// by part, so that version 10 comes after version 9.

#include <gtest/gtest.h>

#include "import/wizards/GleanaryImportWizard.h"

namespace {

TEST(VersionCompareTest, OrdersVersionsAsNumbersPartByPart) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1", "1", 0},       {"9", "10", -1},
        {"10", "9", 1},      {"09", "9", 0},
        {"1", "1.0", 0},     {"1.2", "1.10", -1},
        {"2", "1.9", 1},     {"1.0.1", "1", 1},
        {"", "0", 0},        {"", "1", -1},
        {"1a", "1b", -1},    {"1a", "1", 1},
        {"007", "7.0.0", 0}, {"12345678901234567890", "2", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WizardMgmt::compareVersions(c.a, c.b), c.order) << c.a << " against " << c.b;
        EXPECT_EQ(WizardMgmt::compareVersions(c.b, c.a), -c.order) << c.b << " against " << c.a;
    }
}

} // namespace
