// The three-button, option and list questions as the generic services show
// them: their texts and buttons, the answer clicked, "Don't show this
// message again" and Help.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/SessionTest.h"
#include "uibridge/UIGenericBridgeImp.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/tests/DialogTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

class QuestionDialogsTest : public testdriver::SessionTest {
protected:
    ~QuestionDialogsTest() override { setDialogHelp({}); }

    // Shows the three-button question and answers it with actions.
    int askThree(const char* message, const char* checkBox, const char* second, const char* cancel,
                 std::function<void(HWND)> actions, int messageId = 1, const std::string& helpKey = "") {
        testdriver::answerDialog(std::move(actions), {"#161", ""});
        int result = -5;
        m_generic.showThreeButtonDialog(messageId, 1, "Question", message, checkBox, 0, "First", second,
                                        cancel, &result, helpKey);
        return result;
    }

    UIGenericBridgeImp m_generic;
};

TEST_F(QuestionDialogsTest, ThreeButtonDialogShowsItsTextsAndAnswersTheButtonClicked) {
    const struct {
        int button;
        int answer;
    } cases[] = {{IDC_FIRST_BUTTON, 0}, {IDC_SECOND_BUTTON, 1}, {IDCANCEL, 2}};
    for (const auto& c : cases) {
        const int answer =
            askThree("Open the form?", "Don't ask again", "Second", "Cancel", [&](HWND dialog) {
                EXPECT_EQ(testdriver::inspect(dialog).text, "Question");
                EXPECT_EQ(textOf(dialog, IDC_QUESTION), "Open the form?");
                EXPECT_EQ(textOf(dialog, IDC_FIRST_BUTTON), "First");
                EXPECT_EQ(textOf(dialog, IDC_SECOND_BUTTON), "Second");
                EXPECT_EQ(textOf(dialog, IDCANCEL), "Cancel");
                EXPECT_EQ(textOf(dialog, IDC_DONT_SHOW), "Don't ask again");
                EXPECT_FALSE(isVisible(dialog, IDC_HELP_BUTTON));
                clickControl(dialog, c.button);
            });
        EXPECT_EQ(answer, c.answer) << c.button;
    }
}

TEST_F(QuestionDialogsTest, EmptyTextsHideTheirButtonAndTheCheckBoxShrinksTheWindow) {
    RECT client{};
    askThree("Sure?", "Check", "", "Cancel", [&](HWND dialog) {
        client = testdriver::inspect(dialog).clientRect;
        clickControl(dialog, IDCANCEL);
    });
    askThree("Sure?", "", "", "Cancel", [&](HWND dialog) {
        EXPECT_TRUE(isVisible(dialog, IDC_FIRST_BUTTON));
        EXPECT_FALSE(isVisible(dialog, IDC_SECOND_BUTTON));
        EXPECT_TRUE(isVisible(dialog, IDCANCEL));
        EXPECT_FALSE(isVisible(dialog, IDC_DONT_SHOW));
        // The outer size becomes the template's client size less 10 in height.
        const testdriver::WindowInfo shown = testdriver::inspect(dialog);
        EXPECT_EQ(shown.windowRect.bottom - shown.windowRect.top, client.bottom - client.top - 10);
        EXPECT_EQ(shown.windowRect.right - shown.windowRect.left, client.right - client.left);
        clickControl(dialog, IDCANCEL);
    });
}

TEST_F(QuestionDialogsTest, ALongMessageMakesRoomBelowItAndWidensTheButtons) {
    struct Layout {
        RECT client{};
        RECT window{};
        RECT first{};
        RECT second{};
        RECT cancel{};
        RECT help{};
        RECT message{};
    };
    auto measure = [&](const std::string& message) {
        Layout layout;
        askThree(
            message.c_str(), "Check", "Second", "Close",
            [&](HWND dialog) {
                layout.client = testdriver::inspect(dialog).clientRect;
                layout.window = testdriver::inspect(dialog).windowRect;
                layout.first = testdriver::inspect(control(dialog, IDC_FIRST_BUTTON)).windowRect;
                layout.second = testdriver::inspect(control(dialog, IDC_SECOND_BUTTON)).windowRect;
                layout.cancel = testdriver::inspect(control(dialog, IDCANCEL)).windowRect;
                layout.help = testdriver::inspect(control(dialog, IDC_HELP_BUTTON)).windowRect;
                layout.message = testdriver::inspect(control(dialog, IDC_QUESTION)).windowRect;
                clickControl(dialog, IDCANCEL);
            },
            1, "help.key");
        return layout;
    };
    const Layout plain = measure("Short.");
    const struct {
        std::size_t length;
        int b;
        int d;
    } cases[] = {{250, 31, 30}, {300, 62, 92}};
    for (const auto& c : cases) {
        const Layout grown = measure(std::string(c.length, 'x'));
        SCOPED_TRACE(c.length);
        EXPECT_EQ(grown.window.right - grown.window.left, plain.client.right - plain.client.left + 12);
        EXPECT_EQ(grown.window.bottom - grown.window.top, plain.client.bottom - plain.client.top + 2 * c.b);
        const auto top = [](const RECT& r, const RECT& origin) { return r.top - origin.top; };
        const auto left = [](const RECT& r, const RECT& origin) { return r.left - origin.left; };
        const auto width = [](const RECT& r) { return r.right - r.left; };
        EXPECT_EQ(top(grown.first, grown.client), top(plain.first, plain.client) + c.d);
        EXPECT_EQ(width(grown.first), width(plain.first) + 10);
        EXPECT_EQ(left(grown.second, grown.client), left(plain.second, plain.client) + 10);
        EXPECT_EQ(left(grown.cancel, grown.client), left(plain.cancel, plain.client) + 20);
        EXPECT_EQ(grown.help.right - grown.client.left, plain.help.right - plain.client.left);
        EXPECT_EQ(width(grown.help), width(plain.help) + 10);
        EXPECT_EQ(grown.message.bottom - grown.message.top, plain.message.bottom - plain.message.top + c.d);
    }
}

TEST_F(QuestionDialogsTest, DontShowAgainIsRememberedUnlessCancelIsLabelledCancel) {
    // Ticked and cancelled with "Cancel": the tick is lost.
    int answer = askThree("Once?", "Don't show this message again", "", "Cancel", [](HWND dialog) {
        clickControl(dialog, IDC_DONT_SHOW);
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, 2);
    EXPECT_FALSE(m_generic.isDontShowAgain(1));

    // The same with another label keeps it.
    answer = askThree("Once?", "Don't show this message again", "", "Close", [](HWND dialog) {
        clickControl(dialog, IDC_DONT_SHOW);
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(m_generic.isDontShowAgain(1));

    // Now the question with a check box is not asked and the result stays.
    int result = 42;
    m_generic.showThreeButtonDialog(1, 0, "Question", "Once?", "Don't show this message again", 0, "First",
                                    "", "Cancel", &result, "");
    EXPECT_EQ(result, 42);
    EXPECT_EQ(testdriver::pendingAnswers(), 0u);

    // Without a check box it is asked all the same; other ids are separate.
    EXPECT_EQ(
        askThree("Again?", "", "", "Cancel", [](HWND dialog) { clickControl(dialog, IDC_FIRST_BUTTON); }), 0);
    EXPECT_FALSE(m_generic.isDontShowAgain(0));
    EXPECT_THROW(m_generic.showThreeButtonDialog(3, 0, "Q", "M", "Check", 0, "A", "", "", &result, ""),
                 std::out_of_range);
}

TEST_F(QuestionDialogsTest, HelpOpensThePageOfTheHelpKeyAndLeavesTheDialogOpen) {
    std::vector<std::string> opened;
    setDialogHelp({[&](const std::string& key) { opened.push_back(key); }, {}});
    const int answer = askThree(
        "Help?", "", "Second", "Cancel",
        [](HWND dialog) {
            EXPECT_TRUE(isVisible(dialog, IDC_HELP_BUTTON));
            clickControl(dialog, IDC_HELP_BUTTON);
            clickControl(dialog, IDC_SECOND_BUTTON);
        },
        0, "topic.help");
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"topic.help"});
}

TEST_F(QuestionDialogsTest, OptionDialogAnswersTheOptionChosenOrMinusOne) {
    // Option B disabled but selected at the start: shown greyed and chosen.
    testdriver::answerDialog(
        [](HWND dialog) {
            EXPECT_EQ(testdriver::inspect(dialog).text, "Filing");
            EXPECT_EQ(textOf(dialog, IDC_QUESTION), "How will you file?");
            EXPECT_EQ(textOf(dialog, IDC_OPTION_A), "On paper");
            EXPECT_EQ(textOf(dialog, IDC_OPTION_B), "Electronically");
            EXPECT_FALSE(isEnabled(dialog, IDC_OPTION_B));
            EXPECT_EQ(testdriver::buttonCheck(control(dialog, IDC_OPTION_B)), BST_CHECKED);
            clickControl(dialog, IDOK);
        },
        {"#166", ""});
    EXPECT_EQ(m_generic.showOptionDialog(1, "Filing", "How will you file?", "On paper", 1, "Electronically",
                                         0, 1, "key"),
              1);

    testdriver::answerDialog([](HWND dialog) {
        EXPECT_EQ(testdriver::buttonCheck(control(dialog, IDC_OPTION_B)), BST_CHECKED);
        clickControl(dialog, IDC_OPTION_A);
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(m_generic.showOptionDialog(0, "Filing", "?", "A", 1, "B", 1, 1, "key"), 0);

    testdriver::answerDialog([](HWND dialog) { clickControl(dialog, IDCANCEL); });
    EXPECT_EQ(m_generic.showOptionDialog(0, "Filing", "?", "A", 1, "B", 1, 0, "key"), -1);
}

TEST_F(QuestionDialogsTest, SortedSingleChoiceAnswersTheIndexInTheCallersVector) {
    std::vector<std::string> items{"Zeta", "Alpha", "Mu"};
    testdriver::answerDialog(
        [](HWND dialog) {
            EXPECT_EQ(testdriver::inspect(dialog).text, "Pick a copy");
            EXPECT_EQ(textOf(dialog, IDOK), "&Move");
            const testdriver::ListBoxState list = testdriver::listBoxState(control(dialog, IDC_LIST));
            EXPECT_EQ(list.items, (std::vector<std::string>{"Alpha", "Mu", "Zeta"}));
            EXPECT_EQ(list.selection, 0);
            EXPECT_EQ(testdriver::focusWindow(), control(dialog, IDC_LIST));
            clickControl(dialog, IDOK);
        },
        {"#164", ""});
    EXPECT_EQ(m_generic.selectFromList(items, "Pick a copy", "&Move", 1, ""), 1);

    testdriver::answerDialog([](HWND dialog) { clickControl(dialog, IDCANCEL); });
    EXPECT_EQ(m_generic.selectFromList(items, "Pick a copy", "OK", 0, ""), -1);
}

TEST_F(QuestionDialogsTest, SeveralChoicesEnableOkOnlyWithASelectionAndFillOneFlagPerItem) {
    std::vector<std::string> items{"W-2 Acme", "W-2 Globex", "1099-INT Bank"};
    std::deque<bool> chosen{true, true, true, true, true}; // longer than the items
    testdriver::answerDialog([](HWND dialog) {
        EXPECT_FALSE(isEnabled(dialog, IDOK));
        const HWND list = control(dialog, IDC_LIST);
        const int rowHeight = testdriver::listBoxState(list).itemHeight;
        testdriver::click(list, POINT{20, rowHeight * 2 + rowHeight / 2}); // the third item
        EXPECT_TRUE(isEnabled(dialog, IDOK));
        testdriver::click(list, POINT{20, rowHeight / 2});
        testdriver::click(list, POINT{20, rowHeight / 2});
        testdriver::click(list, POINT{20, rowHeight + rowHeight / 2});
        clickControl(dialog, IDOK);
    });
    EXPECT_TRUE(m_generic.selectManyFromList(items, "Forms", "OK", 0, chosen, ""));
    EXPECT_EQ(chosen, (std::deque<bool>{false, true, true}));

    // A double click reaches OK with nothing selected: every flag false.
    testdriver::answerDialog([](HWND dialog) {
        const HWND list = control(dialog, IDC_LIST);
        const int rowHeight = testdriver::listBoxState(list).itemHeight;
        testdriver::doubleClick(list, POINT{20, rowHeight / 2});
    });
    EXPECT_TRUE(m_generic.selectManyFromList(items, "Forms", "OK", 0, chosen, ""));
    EXPECT_EQ(chosen, (std::deque<bool>{false, false, false}));

    chosen = {true};
    testdriver::answerDialog([](HWND dialog) { clickControl(dialog, IDCANCEL); });
    EXPECT_FALSE(m_generic.selectManyFromList(items, "Forms", "OK", 0, chosen, ""));
    EXPECT_EQ(chosen, (std::deque<bool>{true}));
}

} // namespace
