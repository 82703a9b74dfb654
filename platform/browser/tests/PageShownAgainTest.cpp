// A page shown again (a tab or an interview page a person comes back to)
// looks and works as it did the first time: its fields belong to the new
// page's elements, what the source does not say (a list's options) is
// measured anew, and a style sheet edited in between is read again.

#include "PageViewFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace browsertest {
namespace {

class PageShownAgainTest : public PageViewTest {
protected:
    // Another page in between, so that the first is shown again, not kept.
    void showAnother() { showHtml("<html><body><p>Another page.</p></body></html>"); }
};

TEST_F(PageShownAgainTest, TheFieldsOfAPageShownAgainTakeTypingAndShowIt) {
    const std::string html = "<html><body><p>Wages <input id='wages' size='12'> "
                             "<input type='checkbox' id='ok'> <input type='submit' id='go' value='Next'>"
                             "</p></body></html>";
    showHtml(html);
    const RECT first = boxOf("wages");
    testdriver::click(window(), centreOf("wages"));
    testdriver::type("100");
    EXPECT_EQ(value("wages"), "100");

    showAnother();
    showHtml(html);
    EXPECT_EQ(boxOf("wages"), first);
    EXPECT_EQ(value("wages"), "") << "a new page, with nothing typed yet";
    const std::vector<std::string> texts = textsDrawnWhile([&] {
        testdriver::click(window(), centreOf("wages"));
        EXPECT_EQ(page->activeId(), "wages");
        testdriver::type("52,000");
        EXPECT_EQ(value("wages"), "52,000");
    });
    EXPECT_NE(std::find(texts.begin(), texts.end(), "52,000"), texts.end())
        << "the field draws what was typed";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "100"), texts.end()) << "not what the page before held";
    testdriver::click(window(), centreOf("ok"));
    EXPECT_EQ(page->attribute("ok", "checked"), "true");
    testdriver::click(window(), centreOf("go"));
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back().source, "go");
    savePng("page-shown-again");
}

TEST_F(PageShownAgainTest, AListIsMeasuredByTheOptionsOfThePageShown) {
    // The two pages differ only inside the list, which the layout draws
    // itself: the wider option makes the wider list.
    showHtml("<html><body><select id='pick'><option>One</option></select></body></html>");
    const RECT narrow = boxOf("pick");
    showAnother();
    showHtml("<html><body><select id='pick'><option>One of the longest choices of all</option>"
             "</select></body></html>");
    const RECT wide = boxOf("pick");
    EXPECT_GT(wide.right - wide.left, narrow.right - narrow.left + 50);
}

TEST_F(PageShownAgainTest, AStyleSheetEditedInBetweenIsReadAgain) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mavlet-shown-again-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    session.mapFolder("C:\\Shown", folder.string());
    const auto write = [&](const std::filesystem::path& file, const std::string& text) {
        std::ofstream(folder / file, std::ios::binary) << text;
    };
    write("page.htm", "<html><head><link rel='stylesheet' href='look.css'></head>"
                      "<body><div id='box'>A box</div></body></html>");
    const auto widthOfBox = [&] {
        view->Navigate("C:\\Shown\\page.htm");
        testdriver::runUntilIdle();
        const RECT box = boxOf("box");
        return box.right - box.left;
    };
    struct Case {
        const char* sheet;
        int width;
    };
    for (const Case& c : {Case{"#box { width: 100px }", 100}, Case{"#box { width: 100px }", 100},
                          Case{"#box { width: 240px }", 240}}) {
        write("look.css", c.sheet);
        showAnother();
        EXPECT_EQ(widthOfBox(), c.width) << c.sheet;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace browsertest
