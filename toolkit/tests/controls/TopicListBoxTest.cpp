// The topic list: an indented outline of interview topics with status
// boxes, an arrow at the current topic, activation by double click or
// Enter, and tips for titles too long for their rows.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/topics/Topic.h"
#include "datatier/topics/TopicHandle.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "toolkit/controls/TopicListBox.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::TopicListBox;
using TopicMgmt::TopicHandle;

// Fills a topic list with topics made here and checks it from outside: by the drawing calls a
// journal records, pixels of the window, logged item events and answers to window messages.
// Several rows can share one topic; the handle stored with a row pairs the topic with an instance
// number and so tells them apart. Rows are 19 pixels high, and the expected vertical positions
// follow from that. Drawing is checked by starting a journal and then forcing a paint with
// UpdateWindow.
TopicMgmt::TopicPtr makeTopic(int id, const std::string& title, int level,
                              TopicMgmt::TopicStatus status = TopicMgmt::kTopicStatus_NotStarted) {
    TopicMgmt::Topic::Definition definition;
    definition.id = id;
    definition.name = "topic" + std::to_string(id);
    definition.title = title;
    definition.nestingLevel = level;
    TopicMgmt::TopicPtr topic(new TopicMgmt::Topic(definition));
    topic->setStatus(status);
    return topic;
}

class TopicListBoxTest : public StandardControlsTest {
protected:
    void SetUp() override {
        StandardControlsTest::SetUp();
        list = place(new TopicListBox(6059, root), 6059, 10, 10, 260, 200);
        list->setItemListener(&log);
        hwnd = findControl(view(), 6059);
        income = makeTopic(1, "Income", 1);
        wages = makeTopic(2, "Wages and Salaries", 2, TopicMgmt::kTopicStatus_Complete);
        w2 = makeTopic(3, "W-2 from Acme", 3, TopicMgmt::kTopicStatus_Reviewed);
        deductions = makeTopic(4, "Deductions", 1);
    }

    // Appends a row for the topic as the navigator fills its list.
    void addRow(const TopicHandle& topic) {
        list->addString(topic.getTitle());
        list->setItemObject(list->getCount() - 1, new TopicHandle(topic));
    }
    // The rows become 0 Income, 1 Wages, 2 and 3 the two instances of the W-2, and 4 Deductions;
    // the tests rely on these numbers.
    void fillOutline() {
        addRow(TopicHandle(income, 1));
        addRow(TopicHandle(wages, 1));
        addRow(TopicHandle(w2, 1));
        addRow(TopicHandle(w2, 2));
        addRow(TopicHandle(deductions, -1));
        runUntilIdle();
    }
    const TopicHandle& topicOf(int index) { return *static_cast<TopicHandle*>(list->getItemObject(index)); }
    COLORREF pixel(int x, int y) { return windowPixel(hwnd, POINT{x, y}) & 0xFFFFFF; }

    TopicListBox* list = nullptr;
    HWND hwnd = nullptr;
    ItemLog log;
    TopicMgmt::TopicPtr income, wages, w2, deductions;
};

TEST_F(TopicListBoxTest, RowsAreIndentedByLevelWithTheirStatusAndAnArrowAtTheCurrentTopic) {
    EXPECT_EQ(inspect(hwnd).style | WS_VSCROLL, 0x50200551u);
    fillOutline();
    EXPECT_EQ(listBoxState(hwnd).itemHeight, 19);
    auto journal = journalWindow(hwnd);
    list->setCurrentTopic(TopicHandle(w2, 1));
    // The whole list is drawn again.
    const size_t mark = journal->mark();
    UpdateWindow(hwnd);

    std::vector<const win32::gdi::JournalEntry*> titles = journal->find("DrawTextA", mark);
    ASSERT_EQ(titles.size(), 5u) << journal->dump(mark);
    // The status box moves 16 pixels per level and the text starts 25 right of it: level 2 has
    // them at 16 and 41, level 3 at 32 and 57. Level 1 has no box and its text starts at 10. The
    // row with instance -1 is drawn in red.
    const struct {
        const char* text;
        LONG left;
        LONG weight;
        COLORREF color;
    } rows[] = {{"Income", 10, 700, RGB(0, 0, 0)},
                {"Wages and Salaries", 41, 700, RGB(0, 0, 0)},
                {"W-2 from Acme", 57, 400, RGB(0, 0, 0)},
                {"W-2 from Acme", 57, 400, RGB(0, 0, 0)},
                {"Deductions", 10, 700, RGB(255, 0, 0)}};
    for (size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(titles[i]->text, rows[i].text);
        EXPECT_EQ(titles[i]->coords[0], rows[i].left) << rows[i].text;
        EXPECT_EQ(titles[i]->flags, 0x824u);
        EXPECT_GE(titles[i]->fontWeight, rows[i].weight) << rows[i].text;
        EXPECT_EQ(titles[i]->textColor & 0xFFFFFF, rows[i].color) << rows[i].text;
    }
    // Status boxes for all but the top level, and the arrow at the current
    // instance only.
    std::vector<std::pair<LONG, LONG>> icons;
    for (const auto* icon : journal->find("DrawIcon", mark))
        icons.emplace_back(icon->coords[0], icon->coords[1]);
    // Each y is the row's top plus 2: 19 + 2 = 21, 38 + 2 = 40 and 57 + 2 = 59. The arrow of row 2
    // stands 15 left of its status box, at 17, and is drawn after it.
    EXPECT_EQ(icons, (std::vector<std::pair<LONG, LONG>>{{16, 21}, {32, 40}, {17, 40}, {32, 59}}));
    EXPECT_EQ(pixel(16 + 6, 19 + 2 + 6), RGB(0, 160, 0)); // complete: the green box
    EXPECT_EQ(pixel(32 + 6, 38 + 2 + 8), RGB(0, 0, 0));   // reviewed: the tick
    EXPECT_EQ(pixel(17 + 8, 38 + 2 + 6), RGB(0, 0, 128)); // the arrow
    // The selected row is white on the interview's background.
    EXPECT_EQ(list->getCurSel(), 2);
    // y 47 is the middle of row 2. The other two points lie in row 0, which is not selected, and
    // at 150, below the five rows that end at 95.
    EXPECT_EQ(pixel(200, 38 + 9), RGB(255, 255, 255));
    EXPECT_EQ(pixel(200, 9), RGB(247, 244, 227));
    EXPECT_EQ(pixel(200, 150), RGB(247, 244, 227));
    savePng(hwnd, "topic_list");
}

TEST_F(TopicListBoxTest, TheCurrentTopicSelectsItsInstanceElseTheLastInstanceOfTheTopic) {
    fillOutline();
    // The cases run in order on one list, so the last one expects the 0 that Income left behind.
    // No row has instance 7 of the W-2, so the topic's last row, 3, is taken.
    const struct {
        TopicHandle topic;
        int selected;
    } cases[] = {
        {TopicHandle(w2, 2), 3},
        {TopicHandle(w2, 7), 3},
        {TopicHandle(income, 1), 0},
        // A topic no row shows leaves the selection.
        {TopicHandle(makeTopic(9, "Credits", 1), 1), 0},
    };
    for (const auto& c : cases) {
        list->setCurrentTopic(c.topic);
        EXPECT_EQ(list->getCurSel(), c.selected) << c.topic.getTitle();
    }
    list->setMarkedItem(1);
    auto journal = journalWindow(hwnd);
    UpdateWindow(hwnd);
    const auto icons = journal->find("DrawIcon");
    ASSERT_FALSE(icons.empty());
    // The first icon is the status box of row 1 at x 16; the arrow follows it, 15 further left at
    // 1, with the same y of 21.
    EXPECT_EQ(icons[1]->coords, (std::vector<LONG>{1, 21})) << journal->dump();
}

TEST_F(TopicListBoxTest, NothingSelectedReadsAsTheFirstRowAndSetCurSelScrollsTheRowToTheTop) {
    fillOutline();
    // Twenty more rows make 25, so that row 6 can be scrolled to the top.
    for (int i = 0; i < 20; ++i)
        addRow(TopicHandle(w2, 3 + i));
    // The window itself says that nothing is selected, but the list turns that into 0, so a caller
    // of getCurSel() cannot tell no selection from the first row.
    EXPECT_EQ(SendMessageA(hwnd, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(list->getCurSel(), 0);
    list->setCurSel(6);
    EXPECT_EQ(list->getCurSel(), 6);
    EXPECT_EQ(listBoxState(hwnd).topIndex, 6);
    EXPECT_EQ(list->findString(0, "w-2"), 2);
    // The search ignores case and wraps round: starting at row 3 it goes past the end and finds
    // Income at row 0.
    EXPECT_EQ(list->findString(3, "inc"), 0);
    EXPECT_EQ(list->findString(0, "gifts"), -1);
}

TEST_F(TopicListBoxTest, ADoubleClickOrEnterActivatesTheSelectedTopic) {
    fillOutline();
    clickListItem(hwnd, 1);
    EXPECT_EQ(log.entries, (std::vector<ItemLog::Entry>{{702, list, 1}}));
    pressKey(VK_RETURN);
    EXPECT_EQ(log.entries.back(), (ItemLog::Entry{700, list, 1}));
    // The pause separates the earlier single click from the double click that follows.
    advanceClock(1000);
    doubleClickListItem(hwnd, 3);
    EXPECT_EQ(log.entries.back(), (ItemLog::Entry{700, list, 3}));

    // The activated topic is the current one: the arrow stands at its row.
    auto journal = journalWindow(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    bool arrowAtRow3 = false;
    for (const auto* icon : journal->find("DrawIcon"))
        arrowAtRow3 = arrowAtRow3 || (icon->coords == std::vector<LONG>{17, 3 * 19 + 2});
    EXPECT_TRUE(arrowAtRow3) << journal->dump();
}

TEST_F(TopicListBoxTest, ATitleTooLongForItsRowGivesATipOverTheRow) {
    // At a width of 120 the title Gifts still fits its row, but the long one does not.
    list->setBounds(10, 10, 120, 200);
    addRow(TopicHandle(makeTopic(5, "Gifts", 1), 1));
    addRow(TopicHandle(makeTopic(6, "Interest from savings accounts and certificates of deposit", 2), 1));
    runUntilIdle();
    // Windows returns the same number for the same name, so the test and the control agree on the
    // message without a shared constant.
    const UINT message = RegisterWindowMessageA("regmsg_GET_BUBBLEHELPINFO");
    RECT window;
    GetWindowRect(hwnd, &window);

    BubbleHelpInfo shortTitle;
    shortTitle.screenPoint = GraphicsMgmt::Point(window.left + 20, window.top + 5);
    EXPECT_EQ(SendMessageA(hwnd, message, 0, reinterpret_cast<LPARAM>(&shortTitle)), 0);
    EXPECT_EQ(shortTitle.text, nullptr);

    BubbleHelpInfo longTitle;
    // The point is in screen coordinates, and 19 + 5 puts it 5 below the top of row 1. The hot
    // area comes back in screen coordinates too, covering that row from 19 to 38.
    longTitle.screenPoint = GraphicsMgmt::Point(window.left + 20, window.top + 19 + 5);
    EXPECT_EQ(SendMessageA(hwnd, message, 0, reinterpret_cast<LPARAM>(&longTitle)), 1);
    ASSERT_NE(longTitle.text, nullptr);
    EXPECT_STREQ(longTitle.text, "Interest from savings accounts and certificates of deposit");
    EXPECT_EQ(longTitle.hotRect.left, window.left);
    EXPECT_EQ(longTitle.hotRect.right, window.right);
    EXPECT_EQ(longTitle.hotRect.top, window.top + 19);
    EXPECT_EQ(longTitle.hotRect.bottom, window.top + 38);

    // Below the rows there is no tip.
    BubbleHelpInfo empty;
    // The two rows end at 38, so 150 is well below them.
    empty.screenPoint = GraphicsMgmt::Point(window.left + 20, window.top + 150);
    EXPECT_EQ(SendMessageA(hwnd, message, 0, reinterpret_cast<LPARAM>(&empty)), 0);
}

} // namespace
