// What a person meets in four corners of the program. Help Central's
// Search, in the scope it opens with, lists the help pages that hold the
// word typed, and goes to the one chosen. A W-2 deleted from the interview
// leaves no button of the form's behind in the main window, while the
// form's own New Copy and Delete Form still work in form mode. The wait
// window's clip plays while the program waits for a server (the service
// holds its answer until the journey has seen the clip move). The Carried
// Entry box and the input box behind its Edit Here show their whole texts.

#include "journeys/ServiceJourney.h"

#include "TestPeers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace journeys {
namespace {

namespace fs = std::filesystem;

constexpr int HelpSearchButton = 6020, SearchCategory = 1195, SearchText = 1101, SearchTopics = 1105,
              FederalTab = 5502, StateTab = 5503, IncomeStep = 5545, ShowTheForm = 6039,
              ViewTheEntireForm = 6037, BackToInterview = 6034, NewCopyButton = 6041, CopyList = 6044,
              FormsCentralOpen = 6033, FieldEditor = 6052, CarryIntro = 1090, CarryQuestion = 1091,
              CarryOpenLabel = 1092, CarryEditHere = 1085, InputPrompt = 1034;

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The titles of the installed help pages (the contents page aside) whose
// text holds the word, as a whole word: what the search must list for it.
std::set<std::string> pagesHolding(const fs::path& folder, const std::string& word) {
    const std::regex whole("(^|[^A-Za-z0-9'-])" + word + "([^A-Za-z0-9'-]|$)", std::regex::icase);
    const std::regex markup("<[^>]*>");
    const std::regex title("<title>([^<]*)</title>", std::regex::icase);
    std::set<std::string> titles;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".htm" || entry.path().filename() == "index.htm")
            continue;
        const std::string html = readWhole(entry.path());
        std::smatch named;
        if (std::regex_search(std::regex_replace(html, markup, " "), whole) &&
            std::regex_search(html, named, title))
            titles.insert(named[1]);
    }
    return titles;
}

bool isControl(const Shown& s, int id) {
    return s.kind == "window" && s.id == std::to_string(id) && s.visible();
}

// ---------------------------------------------------------------- the search

class HelpWordsSession : public Journey {
protected:
    // The entries the list box `id` of the window shows now.
    std::set<std::string> shownIn(const XWindowInfo& window, int id) {
        const Screen screen = describe(window);
        std::set<std::string> items;
        if (const Shown* list = screen.control(id))
            for (const Shown& s : screen.all())
                if (s.kind == "listitem" && s.left >= list->left && s.right <= list->right &&
                    s.top >= list->top && s.bottom <= list->bottom)
                    items.insert(s.text);
        return items;
    }
    // The entry selected in the list box `id` ("" when none shows selected).
    std::string selectedIn(const XWindowInfo& window, int id) {
        const Screen screen = describe(window);
        const Shown* list = screen.control(id);
        const Shown* selected = list == nullptr ? nullptr : screen.find([&](const Shown& s) {
            return s.kind == "listitem" && s.selected() && s.left >= list->left && s.right <= list->right &&
                   s.top >= list->top && s.top < list->bottom;
        });
        return selected == nullptr ? "" : selected->text;
    }
    // Every entry of the list box, read as a person reads a long list: the
    // first entry clicked, then down with the arrow key to the last; the
    // first is selected again at the end.
    std::set<std::string> readThrough(const XWindowInfo& window, int id) {
        std::set<std::string> all = shownIn(window, id);
        const Screen screen = describe(window);
        const Shown* list = screen.control(id);
        if (list == nullptr)
            return all;
        click(list->left + 20, list->top + 6);
        waitUntilTaken();
        for (std::string last = selectedIn(window, id), now;; last = now) {
            key("Down");
            waitUntilTaken();
            const std::set<std::string> shown = shownIn(window, id);
            all.insert(shown.begin(), shown.end());
            now = selectedIn(window, id);
            if (now == last || all.size() > 200)
                break;
        }
        key("Home");
        waitUntilTaken();
        return all;
    }
};

TEST_F(HelpWordsSession, HelpCentralsSearchListsThePagesThatHoldTheWordTyped) {
    start();
    menu({"Help", "How To Use Mavlet"});
    const auto help = waitForWindow("Help Central");
    ASSERT_TRUE(help);
    clickControl(*help, HelpSearchButton);
    const auto search = waitForWindow("Search", WaitMs, true);
    ASSERT_TRUE(search);
    // Help Central's search opens on help alone.
    ASSERT_TRUE(waitForShown([](const Shown& s) { return isControl(s, SearchCategory) && s.text == "Help"; },
                             *search))
        << describe(*search).texts();

    const fs::path pages = installation().programFolder() / "help" / "us";
    struct Word {
        const char* typed;
        const char* keyword;
    };
    const Word words[] = {{"interest", "Interest"}, {"mortgage", "Mortgage"}, {"withholding", "Withholding"}};
    for (const Word& word : words) {
        SCOPED_TRACE(word.typed);
        const std::set<std::string> holding = pagesHolding(pages, word.typed);
        ASSERT_FALSE(holding.empty());
        // The text typed over the last, as a person selects it and types.
        const Screen asked = describe(*search);
        const Shown* box = asked.control(SearchText);
        ASSERT_NE(box, nullptr) << asked.texts();
        click(*box);
        key("Home");
        key("shift+End");
        key("Delete");
        type(word.typed);
        const auto keyword = waitForShown(
            [&](const Shown& s) { return s.kind == "listitem" && s.text == word.keyword; }, *search);
        ASSERT_TRUE(keyword) << describe(*search).texts();
        click(*keyword);
        ASSERT_TRUE(waitForShown(
            [&](const Shown& s) { return s.kind == "listitem" && holding.count(s.text); }, *search))
            << describe(*search).texts();
        screenshot(std::string("search-") + word.typed);
        EXPECT_EQ(readThrough(*search, SearchTopics), holding);
    }

    // The last word's first page, gone to.
    const std::string first = selectedIn(*search, SearchTopics);
    ASSERT_FALSE(first.empty());
    clickButton(*search, "Go there");
    EXPECT_TRUE(waitForWindowGone("Search", WaitMs, true));
    EXPECT_TRUE(waitForShown(
        [&](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text.find(first) != std::string::npos;
        },
        *help))
        << describe(*help).texts();
    screenshot("page-gone-to");
    x().closeWindow(help->id);
    EXPECT_TRUE(waitForWindowGone("Help Central"));
    expectAnswering();
}

// ---------------------------------------------------------------- copies

class DeletedCopySession : public Journey {
protected:
    void contentButton(const std::string& caption) {
        pageButton(
            [&](const Shown& s) {
                return s.klass.find("contentbtn") != std::string::npos && s.text == caption;
            },
            caption);
    }
    // The main window shows no button of the form's copies: none in its
    // description, and none where the form's header would put it.
    void expectNoCopyTools(const std::string& step) {
        waitForDrawn();
        const Screen main = describe();
        for (const int id : {NewCopyButton, CopyList})
            EXPECT_EQ(main.find([&](const Shown& s) { return isControl(s, id); }), nullptr)
                << id << " shows in the interview:\n"
                << main.texts();
        screenshot(step);
    }
};

TEST_F(DeletedCopySession, AW2DeletedInTheInterviewLeavesNoButtonBehindAndTheFormsOwnStillWork) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    for (int page = 0; page < 3 && pageHeading() != "Wages and Salaries"; ++page)
        ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
    ASSERT_EQ(pageHeading(), "Wages and Salaries");

    // A second W-2 beside the sample's, then deleted from the list.
    ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
    ASSERT_EQ(pageHeading(), "W-2");
    ASSERT_NO_FATAL_FAILURE(enter("52.10", "1200"));
    ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
    ASSERT_EQ(pageHeading(), "Wages and Salaries");
    expectPageShows({"Total wages (Form 1040, line 7) 61650"});
    {
        // The list's second row: the W-2 just added.
        ASSERT_NO_FATAL_FAILURE(pickCopy(1));
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.id == "instancelist" && s.text.find("W-2 2") != std::string::npos;
        })) << describe().texts();
    }
    // Delete keeps the list's page, which shows one W-2 again.
    const auto remove = waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass.find("contentbtn") != std::string::npos && s.text == "Delete";
    });
    ASSERT_TRUE(remove);
    click(*remove);
    expectPageShows({"Total wages (Form 1040, line 7) 60450"});
    ASSERT_NO_FATAL_FAILURE(expectNoCopyTools("w2-deleted"));

    // Form mode on the W-2 that is left: its copy list and New Copy show in
    // the form's header, and work.
    ASSERT_NO_FATAL_FAILURE(pickCopy());
    ASSERT_NO_FATAL_FAILURE(contentButton("Edit"));
    ASSERT_EQ(pageHeading(), "W-2");
    waitForDrawn();
    if (describe().control(ShowTheForm) != nullptr)
        clickControl(mainWindow(), ShowTheForm);
    clickControl(mainWindow(), ViewTheEntireForm);
    const auto newCopy = waitForShown([](const Shown& s) { return isControl(s, NewCopyButton); });
    ASSERT_TRUE(newCopy) << describe().texts();
    const auto copies =
        waitForShown([](const Shown& s) { return isControl(s, CopyList) && s.text == "Copy 1"; });
    ASSERT_TRUE(copies) << describe().texts();
    EXPECT_GT(newCopy->left, mainWindow().x + 10) << "New Copy stands at the window's edge, outside the form";
    screenshot("form-mode");
    clickControl(mainWindow(), NewCopyButton);
    const auto question = waitForWindow("Create New Copy");
    ASSERT_TRUE(question);
    EXPECT_THAT(describe(*question).texts(),
                ::testing::HasSubstr("Are you sure you want to create another copy of this form?"));
    clickButton(*question, "Yes");
    ASSERT_TRUE(waitForWindowGone("Create New Copy"));
    ASSERT_TRUE(waitForShown([](const Shown& s) { return isControl(s, CopyList) && s.text == "Copy 2"; }))
        << describe().texts();
    screenshot("copy-added");
    menu({"Forms", "Delete Form"});
    ASSERT_TRUE(waitForShown([](const Shown& s) { return isControl(s, CopyList) && s.text == "Copy 1"; }))
        << describe().texts();
    EXPECT_TRUE(waitForShown([](const Shown& s) { return isControl(s, NewCopyButton); }))
        << "New Copy went from the form's header";
    screenshot("copy-deleted-in-form-mode");

    // Back in the interview, nothing of form mode is left.
    clickControl(mainWindow(), BackToInterview);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; }));
    ASSERT_NO_FATAL_FAILURE(expectNoCopyTools("back-to-interview"));
    expectAnswering();
}

// ---------------------------------------------------------------- the wait window

constexpr char Checking[] = "Checking in progress";
// The lit block of the wait window's clip.
constexpr std::uint32_t LitBlock = 0x4A6809;

class WaitClipSession : public ServiceJourney {
protected:
    // Where the clip's lit block stands in the window in the picture (the
    // left of its leftmost pixel); -1 when none shows.
    static int litBlockAt(const ScreenPicture& picture, const XWindowInfo& window) {
        const auto rows = picture.rows(window.x, window.y, window.x + window.width, window.y + window.height);
        int left = -1;
        for (const auto& row : rows)
            for (std::size_t x = 0; x < row.size(); ++x)
                if (row[x] == LitBlock && (left < 0 || static_cast<int>(x) < left))
                    left = static_cast<int>(x);
        return left;
    }
};

TEST_F(WaitClipSession, TheWaitWindowsClipPlaysWhileTheProgramWaitsForTheServer) {
    HeldReply hold;
    onlinetest::ScriptedServer service({held(onlinetest::httpReply("out of order", 500), hold)},
                                       &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(
        useService("ui_url_efile_state_availability", address(service.port(), "/states")));
    start();
    openTheReturnForWork();
    clickControl(mainWindow(), StateTab);
    const auto yes = waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Yes"; });
    ASSERT_TRUE(yes) << pageHeading() << "\n" << describe().texts();
    click(*yes);
    const auto check = waitForShown(
        [](const Shown& s) { return s.kind == "element" && s.text == "Check My California Program"; });
    ASSERT_TRUE(check) << pageHeading() << "\n" << describe().texts();
    click(*check);

    // The program waits for the service now, and answers nothing: what the
    // person sees is read from the screen alone, picture after picture, as
    // long as the wait window shows (the service holds its answer until the
    // clip was seen at three places, or its hold runs out). Each picture
    // that shows the lit block at a new place is kept as it was read.
    const auto waiting = x().waitForWindow(Checking, WaitMs);
    ASSERT_TRUE(waiting) << "no wait window \"" << Checking << "\"";
    std::set<int> places;
    testdriver::waitUntil(
        [&] {
            const ScreenPicture picture = pictureOfTheScreen();
            const int at = picture.taken() ? litBlockAt(picture, *waiting) : -1;
            if (at >= 0 && places.insert(at).second && places.size() <= 2)
                keepPicture(picture, "clip-" + std::to_string(places.size()));
            return places.size() >= 3 || hung() || !x().waitForWindow(Checking, 0);
        },
        WaitMs);
    hold.release();
    EXPECT_GE(places.size(), 3u)
        << "the clip stood still while the program waited: its lit block was seen at " << places.size()
        << " places";

    ASSERT_TRUE(waitForMessage(Failed));
    ASSERT_NO_FATAL_FAILURE(
        expectTheWaitWindowSays(Checking, "We are sending your state availability request"));
    ASSERT_NO_FATAL_FAILURE(answerTheMessageOnTop(Failed, Checking, "server-error"));
    EXPECT_EQ(service.finish().size(), 1u);
    expectAnswering();
}

// ---------------------------------------------------------------- Carried Entry

class CarriedEntrySession : public Journey {
protected:
    // No two of the window's controls cover each other.
    void expectNothingCovered(const Screen& screen) {
        std::vector<const Shown*> controls;
        for (const Shown& s : screen.all())
            if (s.kind == "window" && s.visible() && !s.id.empty() && &s != screen.window())
                controls.push_back(&s);
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Shown& a = *controls[i];
                const Shown& b = *controls[j];
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    << a.id << " \"" << a.text << "\" covers " << b.id << " \"" << b.text << "\"";
            }
    }
};

TEST_F(CarriedEntrySession, TheCarriedEntryBoxAndItsInputBoxShowTheirWholeTexts) {
    start();
    openTheReturnForWork();
    const auto central = formsCentralOn("Form 1040 (");
    ASSERT_TRUE(central);
    clickControl(*central, FormsCentralOpen);
    // The field editor stands on the first line, the name carried from the
    // taxpayer information: a click on it asks what to do.
    const auto editor = waitForShown([](const Shown& s) { return isControl(s, FieldEditor); }, *central);
    ASSERT_TRUE(editor) << describe(*central).texts();
    waitForDrawn(*central);
    click(*editor);
    const auto box = waitForWindow("Carried Entry", WaitMs, true);
    ASSERT_TRUE(box);
    const Screen asked = describe(*box);
    const Shown* intro = asked.control(CarryIntro);
    const Shown* question = asked.control(CarryQuestion);
    const Shown* openLabel = asked.control(CarryOpenLabel);
    ASSERT_TRUE(intro && question && openLabel) << asked.texts();
    EXPECT_EQ(intro->text, "This entry is carried from the Taxpayer Information, line 1. ");
    EXPECT_EQ(openLabel->text, "Open the Taxpayer Information, line 1 (recommended)");
    // The sentence takes two lines of the box, the question comes below them.
    EXPECT_GE(intro->height(), 2 * question->height() - 2);
    ASSERT_NO_FATAL_FAILURE(expectNothingCovered(asked));
    screenshot("carried-entry");

    clickButton(*box, "Edit Here");
    // The input box has the same title: the window that comes after the box has gone.
    std::optional<XWindowInfo> input;
    testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& window : x().windows())
                if (window.name == "Carried Entry" && window.id != box->id && window.viewable)
                    input = window;
            return input.has_value() || hung();
        },
        WaitMs);
    ASSERT_TRUE(input) << "Edit Here asked for no value";
    const auto prompt = waitForShown([](const Shown& s) { return isControl(s, InputPrompt); }, *input);
    ASSERT_TRUE(prompt) << describe(*input).texts();
    EXPECT_EQ(prompt->text, "Taxpayer Information, line 1");
    ASSERT_NO_FATAL_FAILURE(expectNothingCovered(describe(*input)));
    screenshot("carried-entry-input");

    // The name edited from here is the taxpayer information's, carried
    // back to the 1040, and saved with the return.
    key("Home");
    key("shift+End");
    type("Jon");
    clickButton(*input, "OK");
    EXPECT_TRUE(waitForWindowGone("Carried Entry", WaitMs, true));
    EXPECT_TRUE(
        waitForShown([](const Shown& s) { return isControl(s, FieldEditor) && s.text == "Jon"; }, *central))
        << describe(*central).texts();
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));
    const fs::path file = installation().sampleReturn();
    const auto savedAt = fs::last_write_time(file);
    menu({"File", "Save"});
    ASSERT_TRUE(testdriver::waitUntil([&] { return fs::last_write_time(file) != savedAt; }, WaitMs))
        << "File > Save did not write the return";
    EXPECT_THAT(readWhole(file), ::testing::HasSubstr("<field id=\"1\" value=\"Jon\"/>"));
    expectAnswering();
}

} // namespace
} // namespace journeys
