// The Money tax summary from the running program's menu: offered only when
// the finance program is installed; it writes the return's amounts and the
// tips for it, copies them with their style sheet into the finance
// program's web cache and asks the shell to open the page there.

#include <gtest/gtest.h>

#include <string>

#include "RunningProgramSupport.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "import/tests/MoneyTestSupport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "commands/MoneyIntegrationMgr.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Windows.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"

namespace {

using namespace testdriver;

class MoneyTaxSummaryTest : public shelltest::RunningProgramTest {
protected:
    void set(int form, int field, const std::string& text) {
        federal().setFieldValue(Primitives::MVImmutableFormIdentifier(form, false),
                              Primitives::MVImmutableIdentifier(field), 1, text, false);
    }
    std::string field(int form, int field) {
        return federal().getFieldAsString(Primitives::MVImmutableFormIdentifier(form, false), 1,
                              Primitives::MVImmutableIdentifier(field));
    }
    MenuItem summaryItem() { return lookAtMenu(m_main->m_hWnd, {"Reports", "View MS Money Tax Summary"}); }
};

TEST_F(MoneyTaxSummaryTest, NotOfferedWithoutTheFinanceProgram) {
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    EXPECT_TRUE(summaryItem().grayed);
}

TEST_F(MoneyTaxSummaryTest, WritesTheSummaryIntoTheFinanceProgramAndOpensIt) {
    moneytest::installMoney(16);
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    ASSERT_FALSE(summaryItem().grayed);
    // The taxpayer information reaches Form 1040's name lines.
    set(92, 1, "Ann");
    set(92, 3, "Lee");
    set(92, 2, "Bo");
    set(92, 4, "Lee");
    set(92, 7, "123-45-6789");
    // A W-2 that gives a refund of more than 1000, after a refund last year.
    set(52, 10, "20000");
    set(52, 11, "5000");
    set(1, 541, "200");
    model()->getTaxDataStore().recalc(true, false);

    chooseMenu(m_main->m_hWnd, {"Reports", "View MS Money Tax Summary"});

    const std::string summary = readFile(moneytest::kWebCache + "\\Mavlet\\MavletMoneySummary.xml");
    EXPECT_NE(summary.find("MavletSummary.xsl"), std::string::npos);
    EXPECT_NE(summary.find("<Name>Ann Lee, Bo Lee</Name>"), std::string::npos) << summary;
    EXPECT_NE(summary.find("<ssn>123-45-6789</ssn>"), std::string::npos);
    const std::string refund = field(1, 183);
    ASSERT_FALSE(refund.empty());
    EXPECT_NE(summary.find("<TaxRefund>" + refund + ".</TaxRefund>"), std::string::npos) << summary;
    EXPECT_NE(summary.find("<Adjustments>.</Adjustments>"), std::string::npos);
    // Tips 1, 3 (a refund above 1000 after one last year), 11 and 13 (the
    // standard deduction was taken), numbered in the order written; the
    // apostrophe is escaped.
    EXPECT_NE(summary.find("<text>1. The annual amount"), std::string::npos);
    EXPECT_NE(summary.find("<text>2. You had a large refund last year. If you&apos;d like"),
              std::string::npos);
    EXPECT_NE(summary.find("<text>3. If you ended up paying 2006 state taxes in 2007"), std::string::npos);
    EXPECT_NE(summary.find("<text>4. You took the standard deduction in 2006."), std::string::npos);
    EXPECT_EQ(summary.find("<text>5."), std::string::npos) << summary;
    EXPECT_FALSE(readFile(moneytest::kWebCache + "\\Mavlet\\MavletSummary.xsl").empty());

    const auto& launches = processes().launches();
    ASSERT_FALSE(launches.empty());
    EXPECT_EQ(launches.back().file, "money://webcache/%s/mavlet\\MavletMoneySummary.xml");
}

} // namespace
