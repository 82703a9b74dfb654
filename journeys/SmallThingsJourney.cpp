// Small things a person meets on the way through a return, each as a person
// would expect them: the refund meter follows a filing status the moment it
// is picked; a date the calendar does not have is refused as such; removing
// a return's password says so first; the Error Check window shows its list
// whole and counts one error as one; what AutoSave was writing when the
// program was ended is offered at the next start.

#include "journeys/Journey.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, PersonalStep = 5543;
constexpr int FieldEditor = 6052, ShowTheForm = 6039;
constexpr int ShowList = 6084, PrintList = 6074;
constexpr int OldPassword = 1154, NewPassword = 1155, ConfirmPassword = 1156;

class SmallThingsSession : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    // Waits until the refund meter shows other figures than `before`; what
    // it shows then.
    std::vector<std::vector<std::uint32_t>>
    meterChangedFrom(const std::vector<std::vector<std::uint32_t>>& before) {
        std::vector<std::vector<std::uint32_t>> now = before;
        testdriver::waitUntil(
            [&] {
                now = refundMeter();
                return now != before || hung();
            },
            WaitMs);
        return now;
    }

    static std::string bytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The sample return without a part of it, saved with its check value as
    // C:\Returns\<name>.m06; its path.
    std::filesystem::path sampleWithout(const std::string& part, const std::string& name) {
        std::string text = bytesOf(installation().sampleReturn());
        text = text.substr(0, text.rfind("<?mavlet-digest"));
        const std::size_t at = text.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        if (at != std::string::npos)
            text.erase(at, part.size());
        const std::filesystem::path file = installation().driveC() / "Returns" / (name + ".m06");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << withCheckValue(text);
        return file;
    }

    // Clicks a control of a dialog and types the text into it.
    void typeInto(const XWindowInfo& dialog, int id, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(clickControl(dialog, id));
        type(text);
    }

    // The message box holding `part`, answered with the button: its text.
    std::string answerMessage(const std::string& part, const std::string& button) {
        const auto text = waitForMessage(part);
        EXPECT_TRUE(text) << "no message holding \"" << part << '"';
        if (!text)
            return "";
        for (const XWindowInfo& window : x().windows()) {
            if (!window.viewable || window.overrideRedirect)
                continue;
            const Screen screen = describe(window);
            const bool holds = screen.find([&](const Shown& shown) {
                return shown.text.find(part) != std::string::npos;
            }) != nullptr;
            if (holds && screen.button(button) != nullptr) {
                clickButton(window, button);
                EXPECT_TRUE(waitForMessageGone(part));
                return *text;
            }
        }
        ADD_FAILURE() << "the message holding \"" << part << "\" has no " << button;
        return *text;
    }

    // Clicks the entry of the drop-down list that shows.
    void clickListEntry(const std::string& entry) {
        std::optional<Shown> item;
        testdriver::waitUntil(
            [&] {
                for (const XWindowInfo& popup : x().windows()) {
                    if (!popup.overrideRedirect)
                        continue;
                    if (const auto answer = x().describe(popup.id, 5000)) {
                        const Screen list(*answer);
                        if (const Shown* found = list.withText("listitem", entry))
                            item = *found;
                    }
                }
                return item.has_value() || hung();
            },
            WaitMs);
        ASSERT_TRUE(item) << "no drop-down list offers \"" << entry << '"';
        click(*item);
    }

    // Whether the page's element of that name has the keyboard.
    bool hasFocus(const std::string& name) {
        const Screen screen = describe();
        const Shown* element = screen.element(name);
        return element != nullptr && element->focused();
    }
};

// The sample return is John Sample's, single: $60,450 of wages, $10,000
// withheld against $9,564 of tax, a refund of $436. Married filing jointly
// (with nobody else on the return) the standard deduction is $10,300, so
// the tax is less and the refund more: the meter shows other figures as
// soon as the status is picked from the page's list, before the list is
// left, and again when the status is picked back in the form under the page.
TEST_F(SmallThingsSession, TheRefundMeterFollowsAFilingStatusTheMomentItIsPicked) {
    start();
    openTheReturnForWork();
    // The return opens where it was left: its name page.
    ASSERT_NO_FATAL_FAILURE(nextUntil("Filing Status"));
    const auto single = refundMeter();
    ASSERT_FALSE(single.empty());
    screenshot("meter-single");

    // The list opened with a click, the status picked with the keys; the
    // list keeps the keyboard.
    const Screen page = describe();
    const Shown* list = page.element("92.30");
    ASSERT_NE(list, nullptr);
    click(*list);
    key("Home");
    key("Down");
    key("Down");
    key("Return");
    ASSERT_TRUE(
        waitForShown([](const Shown& s) { return s.kind == "element" && s.id == "92.30" && s.text == "2"; }));
    const auto joint = meterChangedFrom(single);
    EXPECT_TRUE(joint != single) << "the meter kept the single return's figures";
    EXPECT_TRUE(hasFocus("92.30")) << "the list was left";
    screenshot("meter-joint");

    // Back to single in the form under the page, whose field editor stands
    // at the filing status.
    ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), ShowTheForm));
    const auto editor = waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
               s.text == "Married filing jointly";
    });
    ASSERT_TRUE(editor) << describe().texts();
    screenshot("form-under-page");
    // The form under the interview says where entries are made, then takes
    // the person's choice all the same.
    ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), FieldEditor));
    const auto notice = waitForMessage("answer the questions shown in the Interview");
    ASSERT_TRUE(notice);
    clickButton(*waitForWindow("Mavlet", 1000, true), "OK");
    ASSERT_TRUE(waitForMessageGone("answer the questions shown in the Interview"));
    // The list the click opened: the status clicked in it.
    ASSERT_NO_FATAL_FAILURE(clickListEntry("Single"));
    const auto singleAgain = meterChangedFrom(joint);
    EXPECT_TRUE(singleAgain == single) << "the meter did not follow the form's status back to single";
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() && s.text == "Single";
    })) << "the form's field was left";
    screenshot("meter-single-again");
}

// A date of birth the calendar does not have is refused as such, naming
// it; the person puts it right and the page takes it. 1940 is a leap year,
// so its February has 29 days; born in 1940, John was 65 or older on
// January 1, 2007, and the box says so once the date is taken.
TEST_F(SmallThingsSession, AnImpossibleDateIsRefusedAsImpossible) {
    start();
    openTheReturnForWork();
    if (pageHeading() != "Your Name and Social Security Number")
        ASSERT_NO_FATAL_FAILURE(nextUntil("Your Name and Social Security Number"));
    const Screen page = describe();
    const Shown* birth = page.element("92.9");
    ASSERT_NE(birth, nullptr) << page.texts();
    click(*birth);
    type("02/30/1940");
    key("Tab");
    const auto refusal = waitForMessage("02/30/1940");
    ASSERT_TRUE(refusal) << "the impossible date was not refused";
    EXPECT_EQ(*refusal, "There is no date 02/30/1940: the days of February 1940 are 01 to 29.");
    screenshot("refused");
    answerMessage("There is no date", "OK");
    // What was typed stays for the person to put right.
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.9" && s.text == "02/30/1940";
    })) << describe().texts();
    {
        const Screen again = describe();
        const Shown* field = again.element("92.9");
        ASSERT_NE(field, nullptr);
        click(*field);
    }
    key("End");
    key("shift+Home");
    type("02/29/1940");
    key("Tab");
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.9" && s.text == "02/29/1940" && !s.focused();
    })) << describe().texts();
    EXPECT_FALSE(waitForMessage("There is no date", 2000)) << "the leap day was refused";
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.31" && s.checked();
    })) << "born in 1940, John is 65 or older";
    screenshot("taken");
    expectAnswering();
}

// A saved return protected with a password, opened again with it; leaving
// the new password empty removes the protection, and the program says so
// and asks before it does. No keeps it; Yes removes it: the return is saved
// in the clear, opens without a password and prints.
TEST_F(SmallThingsSession, RemovingAPasswordSaysSoFirst) {
    const std::filesystem::path file = installation().driveC() / "Returns" / "Guarded.m06";
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Guarded.m06"));
    key("Return");
    if (waitForMessage("Create directory?", 4000))
        key("Return");
    ASSERT_TRUE(waitForWindow("Guarded - Mavlet 2006", WaitMs, true));

    menu({"File", "Password Protection..."});
    auto dialog = waitForWindow("Password Protection", WaitMs, true);
    ASSERT_TRUE(dialog);
    ASSERT_NO_FATAL_FAILURE(typeInto(*dialog, NewPassword, "open sesame"));
    ASSERT_NO_FATAL_FAILURE(typeInto(*dialog, ConfirmPassword, "open sesame"));
    clickButton(*dialog, "OK");
    ASSERT_TRUE(waitForWindowGone("Password Protection", WaitMs, true));
    ASSERT_TRUE(testdriver::waitUntil([&] { return bytesOf(file).rfind("MVRETSEC", 0) == 0; }, WaitMs))
        << "the return was not saved protected";

    // Opened again, it asks its password.
    menu({"File", "Open Saved Return..."});
    ASSERT_TRUE(waitForWindow("Open Tax Return"));
    type("C:\\Returns\\Guarded.m06");
    key("Return");
    ASSERT_TRUE(waitForWindow("Password for file Guarded", WaitMs));
    type("open sesame");
    key("Return");
    ASSERT_TRUE(waitForWindowGone("Password for file Guarded", WaitMs));

    menu({"File", "Password Protection..."});
    dialog = waitForWindow("Password Protection", WaitMs, true);
    ASSERT_TRUE(dialog);
    ASSERT_NO_FATAL_FAILURE(typeInto(*dialog, OldPassword, "open sesame"));
    screenshot("new-left-empty");
    clickButton(*dialog, "OK");
    const auto question = waitForMessage("removes the password");
    ASSERT_TRUE(question) << "the password went without a word";
    EXPECT_THAT(*question, HasSubstr("anyone will be able to open it"));
    screenshot("removal-asked");
    answerMessage("removes the password", "No");
    EXPECT_TRUE(waitForWindow("Password Protection", 5000, true)) << "No closed the dialog";
    EXPECT_EQ(bytesOf(file).rfind("MVRETSEC", 0), 0u) << "No removed the password";

    clickButton(*dialog, "OK");
    answerMessage("removes the password", "Yes");
    ASSERT_TRUE(waitForWindowGone("Password Protection", WaitMs, true));
    ASSERT_TRUE(testdriver::waitUntil([&] { return bytesOf(file).rfind("<?xml", 0) == 0; }, WaitMs))
        << "the return was not saved in the clear";

    // Started again on it: no password asked, and it prints.
    menu({"File", "Exit"});
    ASSERT_TRUE(testdriver::waitUntil([&] { return !program().running(); }, 60000));
    start({"-file:C:\\Returns\\Guarded.m06"});
    ASSERT_TRUE(waitForWindow("Guarded - Mavlet 2006", WaitMs, true));
    const auto printed = printTheReturn("Sample");
    ASSERT_TRUE(printed);
    keep(*printed, "guarded.pdf");
    // John Sample, single: wages 60,450 less the standard deduction 5,150
    // and one exemption 3,300 is 52,000 taxable (line 43); the 2006 tax
    // table's row 52,000-52,050 gives 9,564 (line 44, and line 63 with no
    // other tax); 10,000 withheld (line 72) overpays 436 (lines 73, 74a).
    const std::string text = pdfText(*printed);
    EXPECT_THAT(text, HasSubstr("John"));
    for (const char* line : {"43 +52,000", "44 +9,564", "63 +9,564", "72 +10,000", "73 +436", "74a +436"})
        EXPECT_THAT(text, ContainsRegex(line));
    expectAnswering();
}

// The error check of a return without its street address: one error. The
// window opens tall enough for its list, which shows whole when asked for,
// and counts the one error as one.
TEST_F(SmallThingsSession, TheErrorCheckShowsItsListWholeAndCountsOneErrorAsOne) {
    start({"-file:" + sampleWithout("<field id=\"20\" value=\"100 Main Street\"/>", "NoStreet").string()});
    openTheReturnForWork();
    const auto errors = runTheFinalErrorCheck();
    ASSERT_TRUE(errors);
    ASSERT_TRUE(waitForDrawn(*errors));
    EXPECT_GT(errors->height, 570) << "the window opened at its least height";
    screenshot("summary");
    ASSERT_NO_FATAL_FAILURE(clickControl(*errors, ShowList));
    // The list is the pane that holds the message's button.
    const auto message = waitForShown(
        [](const Shown& s) { return s.kind == "element" && s.text == "Enter your street address."; },
        *errors);
    ASSERT_TRUE(message) << describe(*errors).texts();
    ASSERT_TRUE(waitForDrawn(*errors));
    // The message and the pane around it read from one look at the window:
    // while the pane is still being laid out the two may not agree yet.
    Screen shown;
    const Shown* list = nullptr;
    testdriver::waitUntil(
        [&] {
            shown = describe(*errors);
            const Shown* now = shown.find(
                [](const Shown& s) { return s.kind == "element" && s.text == "Enter your street address."; });
            list = now == nullptr ? nullptr : shown.find([&](const Shown& s) {
                return s.kind == "window" && s.text == "Viewport" && s.left <= now->left &&
                       s.right >= now->right && s.top <= now->top && s.bottom >= now->bottom;
            });
            return list != nullptr;
        },
        WaitMs);
    ASSERT_NE(list, nullptr) << shown.texts();
    EXPECT_LE(list->bottom, shown.window()->bottom) << "the window cuts the list off";
    EXPECT_GE(list->height(), 200) << "the list is squeezed";
    screenshot("list");

    // The list printed (the program's printer, to the file it offers) reads
    // as the window shows it.
    ASSERT_NO_FATAL_FAILURE(clickControl(*errors, PrintList));
    ASSERT_TRUE(waitForWindow("Print to File"));
    key("Return");
    const auto printed = waitForPdfHolding("Enter your street address.");
    ASSERT_TRUE(printed) << "the list printed nothing";
    keep(*printed, "list.pdf");
    const std::string text = pdfText(*printed);
    EXPECT_THAT(text, ContainsRegex("1 Error\\b"));
    EXPECT_THAT(text, Not(HasSubstr("1 Errors")));
    EXPECT_THAT(text, HasSubstr("0 Warnings"));
    x().closeWindow(errors->id);
    EXPECT_TRUE(waitForWindowGone("Error Check 2006"));
    expectAnswering();
}

// AutoSave keeps a new return every minute. Ended while it moved its newest
// copy into place, it leaves that copy whole beside the file of the copy
// before (here the disk is left as such an end leaves it: the newest copy
// under the writer's temporary name, the one before under the file's). The
// next start offers the newest, with all that was typed, and nothing stays
// beside the file.
TEST_F(SmallThingsSession, WhatAutoSaveWasMovingIntoPlaceIsOfferedAtTheNextStart) {
    const std::filesystem::path returns = installation().userData() / "Returns";
    const std::filesystem::path recovery = returns / "Untitled.recovery";
    start();
    ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Start a New Return"));
    ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006", WaitMs, true));
    ASSERT_NO_FATAL_FAILURE(setAutoSaveEveryMinute());

    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(nextUntil("Your Name and Social Security Number"));
    enter("92.1", "Robin");
    moveClockOn(100);
    ASSERT_TRUE(waitForFile(recovery)) << "AutoSave kept nothing";
    const std::string first = bytesOf(recovery);
    enter("92.3", "Quill");
    moveClockOn(100);
    ASSERT_TRUE(testdriver::waitUntil(
        [&] { return bytesOf(recovery) != first && waitForFile(recovery, 1000); }, WaitMs))
        << "AutoSave did not keep the return again";
    const std::string newest = bytesOf(recovery);
    ASSERT_NO_FATAL_FAILURE(killTheProgram());

    std::ofstream(returns / "Untitled.recovery.~00c0ffee00c0ffee.tmp", std::ios::binary) << newest;
    std::ofstream(recovery, std::ios::binary) << first;
    std::filesystem::last_write_time(recovery,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));

    start();
    const auto offer = waitForMessage("not saved when the program last ended");
    ASSERT_TRUE(offer) << "the kept return was not offered";
    screenshot("offered");
    answerMessage("not saved when the program last ended", "Yes");
    ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006", WaitMs, true));
    // "Start My Return" goes on where it was left: its name page, with all
    // that was typed.
    ASSERT_TRUE(waitForDrawn());
    ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Start My Return"));
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text != "Welcome to Mavlet 2006";
    })) << "the return did not open for work";
    if (pageHeading() != "Your Name and Social Security Number")
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, PersonalStep));
    ASSERT_EQ(pageHeading(), "Your Name and Social Security Number");
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) { return s.kind == "element" && s.id == "92.1" && s.text == "Robin"; }));
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.3" && s.text == "Quill";
    })) << "the newest copy was not the one offered";
    screenshot("recovered");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(returns))
        if (entry.path().extension() == ".tmp")
            left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
    expectAnswering();
}

} // namespace
} // namespace journeys
