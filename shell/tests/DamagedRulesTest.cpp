// A damaged error-check rules file is named as the program starts, rather
// than the error check later finding no error.

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/MavletRetailWin.h"

namespace {

class DamagedRulesTest : public shelltest::ShellTest {};

TEST_F(DamagedRulesTest, TheStartShowsTheFileLineAndReasonAndEnds) {
    testdriver::writeFile(
        "C:\\Program Files\\Mavlet\\audit\\rules.txt",
        "# The rules\nerror|92:1|required|||Enter your first name.|\nerror|92:77|ssn|||Bad.|\n");
    testdriver::answerMessageBox(IDOK, {"The error check's rules are damaged: "});
    {
        MavletRetailWin application;
        EXPECT_FALSE(application.InitInstance());
        EXPECT_TRUE(application.hasStartupFailed());
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        application.ExitInstance();
    }
    ASSERT_EQ(testdriver::messageBoxes().size(), 1u);
    const std::string& text = testdriver::messageBoxes()[0].text;
    EXPECT_NE(text.find("rules.txt, line 3: form 92 has no field 77."), std::string::npos) << text;
    EXPECT_NE(text.find("(see AuditRules::read())"), std::string::npos) << text;
}

TEST_F(DamagedRulesTest, AMissingRulesFileIsNamedToo) {
    std::filesystem::remove(testdriver::posixPath("C:\\Program Files\\Mavlet\\audit\\rules.txt"));
    testdriver::answerMessageBox(IDOK, {"The error check's rules "});
    MavletRetailWin application;
    EXPECT_FALSE(application.InitInstance());
    application.ExitInstance();
    ASSERT_EQ(testdriver::messageBoxes().size(), 1u);
    EXPECT_NE(testdriver::messageBoxes()[0].text.find("rules.txt cannot be read."), std::string::npos);
}

} // namespace
