// The interview pane hears the choices a user makes in the combo boxes it
// holds, while it is enabled.

#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Windows.h"
#include "screens/InterviewViewport.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::ComboBox;

// An interview pane with nothing to draw, keeping the choices it hears.
class LoggingInterview : public UIMgmt::InterviewViewport {
public:
    void createControllers() override {}
    void buildContent() override {}
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    bool onCommand(unsigned, int, void*) override { return false; }
    // Records what the pane is told, which can differ from what the combo box did: a choice the
    // pane does not hear leaves no entry here.
    void itemSelected(MvcMgmt::MvcItemEvent& event) override { log.itemSelected(event); }

    ItemLog log;
};

class InterviewViewportTest : public StandardControlsTest {
protected:
    void SetUp() override {
        // StandardControlsTest::SetUp() runs this hook, so it has to be set before that call, and
        // interview can be used only after it.
        root->build = [this](TestViewport& self) {
            interview = addChild(self, new LoggingInterview, 1);
            interview->createPeer(&self, false);
        };
        StandardControlsTest::SetUp();
        interview->setBounds(0, 0, 400, 300);
        // The pane is both the parent of the combo box and the viewport handed to its constructor.
        combo = addChild(*interview, new ComboBox(ComboId, interview), ComboId);
        combo->setBounds(10, 10, 160, 120);
        combo->setVisible(true);
        for (const char* answer : {"Yes", "No", "Not sure"})
            combo->addString(answer);
        // Pending messages are worked off before the combo box's window is looked up by its id.
        runUntilIdle();
        comboWindow = findControl(windowOf(*interview), ComboId);
        // A fatal failure here keeps the test body from running with a null window.
        ASSERT_NE(comboWindow, nullptr);
    }
    // The hook stays with the combo boxes for the program's life; each
    // test starts without it.
    void TearDown() override { ComboBox::setInterviewListenerTest(nullptr); }

    static constexpr unsigned short ComboId = 310;
    LoggingInterview* interview = nullptr;
    ComboBox* combo = nullptr;
    HWND comboWindow = nullptr;
};

TEST_F(InterviewViewportTest, AChoiceInItsComboBoxReachesTheEnabledPaneAsItemSelected) {
    chooseComboItem(comboWindow, 2);
    // Items count from 0, so index 2 is "Not sure".
    EXPECT_EQ(interview->log.entries, (std::vector<ItemLog::Entry>{{700, combo, 2}}));
    EXPECT_EQ(combo->getCurSel(), 2);

    chooseComboItem(comboWindow, 0);
    // The log is not cleared between the choices, so both entries are expected, in the order they
    // were made.
    EXPECT_EQ(interview->log.entries, (std::vector<ItemLog::Entry>{{700, combo, 2}, {700, combo, 0}}));
}

TEST_F(InterviewViewportTest, ADisabledPaneHearsNoChoiceButTheComboBoxTakesIt) {
    interview->setEnabled(false);
    chooseComboItem(comboWindow, 1);
    EXPECT_TRUE(interview->log.entries.empty());
    EXPECT_EQ(combo->getCurSel(), 1);

    interview->setEnabled(true);
    chooseComboItem(comboWindow, 2);
    // Only the choice made after enabling is listed; the earlier choice of item 1 was dropped, not
    // held back and delivered late.
    EXPECT_EQ(interview->log.entries, (std::vector<ItemLog::Entry>{{700, combo, 2}}));
}

} // namespace
