// The reminder to update, as the running program's retail services give
// it: twenty days after the last reminder it shows, not a second before,
// and showing it starts the twenty days again; "Check For Updates" starts
// the program update.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RunningProgramSupport.h"
#include "datatier/config/MavletConfiguration.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Processes.h"
#include "platform/win32/kernel/CrtTime.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace {

using namespace testdriver;

constexpr char Key[] = "ui_prop_last_upd_reminder";
constexpr int TwentyDays = 1728000;

class UpdateReminderTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startProgram()); }
    static DataMgmt::MavletConfiguration& configuration() {
        return DataMgmt::MavletConfiguration::getInstance();
    }
    static int now() { return static_cast<int>(crt::time(nullptr)); }
    static void remind() {
        UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface()->remindToUpdate();
    }
};

TEST_F(UpdateReminderTest, ShowsOnlyWhenTheLastReminderIsMoreThanTwentyDaysOld) {
    struct Case {
        const char* what;
        std::optional<int> ago; // seconds before now; none: the stored value below
        int stored;
        bool shown;
        bool storesNow; // afterwards the time of this call is stored
    };
    const Case cases[] = {
        {"exactly twenty days", TwentyDays, 0, false, false},
        {"one second more", TwentyDays + 1, 0, true, true},
        {"a day", 86400, 0, false, false},
        {"never reminded", std::nullopt, 0, false, true},
        {"never again", std::nullopt, -1, false, false},
    };
    for (const Case& c : cases) {
        const int stored = c.ago ? now() - *c.ago : c.stored;
        configuration().setIntegerProperty(Key, stored);
        if (c.shown)
            answerDialog(
                [](HWND dialog) {
                    EXPECT_EQ(inspect(dialog).text, "Reminder! Time to Update");
                    click(findControl(dialog, IDCANCEL));
                },
                {"#201", ""});
        remind();
        EXPECT_EQ(pendingAnswers(), 0u) << c.what;
        EXPECT_EQ(configuration().getIntegerProperty(Key, 0), c.storesNow ? now() : stored) << c.what;
    }
    EXPECT_TRUE(processes().launches().empty()) << "Cancel starts no update";
}

TEST_F(UpdateReminderTest, CheckForUpdatesStartsTheUpdateProgramAndDontRemindStopsTheReminders) {
    configuration().setIntegerProperty(Key, now() - TwentyDays - 60);
    answerDialog([](HWND dialog) { click(findControl(dialog, IDOK)); }, {"#201", ""});
    remind();
    EXPECT_EQ(pendingAnswers(), 0u);
    ASSERT_EQ(processes().launches().size(), 1u);
    EXPECT_EQ(processes().launches()[0].arguments[0], "C:\\Program Files\\Mavlet\\MavletUpdate.exe");

    configuration().setIntegerProperty(Key, now() - TwentyDays - 60);
    answerDialog(
        [](HWND dialog) {
            click(findControl(dialog, 1188)); // "Don't remind me again."
            click(findControl(dialog, IDCANCEL));
        },
        {"#201", ""});
    remind();
    EXPECT_EQ(configuration().getIntegerProperty(Key, 0), -1);
    remind(); // and never again
    EXPECT_EQ(pendingAnswers(), 0u);
}

} // namespace
