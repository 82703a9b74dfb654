// One return in a folder two people share, each running the program with
// settings of their own: the second to open it is told the first has it
// open; each imports their bank's statement, and whoever saves later is
// asked what to keep. Every answer is read back from the saved file, so
// that no one's import is lost without a question.

#include "journeys/ImportSteps.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The banks' statements, as their finance programs export them.
const char PatsBank[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                        "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n";
const char RobinsBank[] = "V042\r\nAFinance Program\r\nD 02/12/2007\r\n^\r\n"
                          "TS\r\nN287\r\nC1\r\nL1\r\n$260.00\r\nPLakeside Credit Union\r\n^\r\n";
const char RobinsFund[] = "V042\r\nAFinance Program\r\nD 02/14/2007\r\n^\r\n"
                          "TS\r\nN286\r\nC1\r\nL1\r\n$88.00\r\nPIndex Fund\r\n^\r\n";

// Form 1040's lines as the return file holds them (form 1), and the first
// payer of Schedule B's Part I (form 7).
constexpr int Form1040 = 1, ScheduleB = 7;
const char* const Line8a = "2081";
const char* const Line9a = "2091";
const char* const Line44 = "597";
const char* const Line73 = "183";
const char* const FirstPayer = "1101";

// The sample return (single, one exemption, wages 60,450, 10,000 withheld)
// with the interest of the statements, worked by hand from the 2006 Form
// 1040, Schedule B and the tax table:
//   Robin's file (Lakeside Credit Union 260):
//     line 8a 260; line 43 60,710 - 5,150 - 3,300 = 52,260;
//     line 44 (row 52,250-52,300: 4,220 + 25% of 52,275 - 30,650) 9,626;
//     line 73 10,000 - 9,626 = 374
//   Robin's file with the fund's 88 of ordinary dividends:
//     line 9a 88; line 43 60,798 - 8,450 = 52,348;
//     line 44 (row 52,300-52,350: 4,220 + 25% of 52,325 - 30,650) 9,639;
//     line 73 361
//   Pat's file (First Bank 140):
//     line 8a 140; line 43 60,590 - 8,450 = 52,140;
//     line 44 (row 52,100-52,150: 4,220 + 25% of 52,125 - 30,650) 9,589;
//     line 73 411
//   both banks (260 + 140):
//     line 8a 400; line 43 60,850 - 8,450 = 52,400;
//     line 44 (row 52,400-52,450: 4,220 + 25% of 52,425 - 30,650) 9,664;
//     line 73 336
struct SavedFigures {
    const char* line8a;
    const char* line9a; // "" : none
    const char* line44;
    const char* line73;
};
const SavedFigures RobinsFigures{"260", "", "9626", "374"};
const SavedFigures RobinsWithTheFund{"260", "88", "9639", "361"};
const SavedFigures PatsFigures{"140", "", "9589", "411"};
const SavedFigures BothBanks{"400", "", "9664", "336"};

class SharedReturnSession : public ImportSteps {
protected:
    // The return just opened shows its first page, where most commands are
    // off: "Start My Return" opens it for work.
    void workOnIt() {
        if (describe().button("Start My Return") != nullptr)
            ASSERT_NO_FATAL_FAILURE(openTheReturnForWork());
    }

    fs::path returns() { return installation().driveC() / "Returns"; }

    // A field of the return file, as saved: "" when the file holds none.
    std::string saved(const std::string& name, int form, const char* field) {
        const std::string file = readFile(returns() / name);
        const std::string start = "<form id=\"" + std::to_string(form) + "\" copy=\"1\">";
        const std::size_t from = file.find(start);
        if (from == std::string::npos)
            return "";
        const std::size_t to = file.find("</form>", from);
        const std::string wanted = "<field id=\"" + std::string(field) + "\" value=\"";
        const std::size_t at = file.find(wanted, from);
        if (at == std::string::npos || at > to)
            return "";
        const std::size_t value = at + wanted.size();
        return file.substr(value, file.find('"', value) - value);
    }

    void expectSaved(const std::string& name, const SavedFigures& figures, const std::string& when) {
        EXPECT_EQ(saved(name, Form1040, Line8a), figures.line8a) << when;
        EXPECT_EQ(saved(name, Form1040, Line9a), figures.line9a) << when;
        EXPECT_EQ(saved(name, Form1040, Line44), figures.line44) << when;
        EXPECT_EQ(saved(name, Form1040, Line73), figures.line73) << when;
    }

    fs::file_time_type written(const std::string& name) { return fs::last_write_time(returns() / name); }

    // File > Open Saved Return..., the file's name typed into the dialog.
    void openFromTheMenu(const std::string& name) {
        menu({"File", "Open Saved Return..."});
        ASSERT_TRUE(waitForWindow("Open Tax Return"));
        type("C:\\Returns\\" + name);
        key("Return");
        EXPECT_TRUE(waitForWindowGone("Open Tax Return"));
    }

    // File > Exit, with nothing left to save: the program ends.
    void exitTheProgram() {
        menu({"File", "Exit"});
        ASSERT_TRUE(testdriver::waitUntil([&] { return !program().running(); }, WaitMs))
            << "the program did not end: " << screenshot("not-ended").string();
    }

    // File > Save, which this copy may save at once: the file is written.
    void saveAtOnce(const std::string& name) {
        const auto before = written(name);
        menu({"File", "Save"});
        ASSERT_TRUE(testdriver::waitUntil([&] { return written(name) != before; }, WaitMs))
            << "File > Save did not write " << name << "\n"
            << screenshot("not-saved-" + name).string();
    }

    // The Save As dialog the program opened: the path typed into its name
    // box in place of the name it offers.
    void nameInSaveAs(const std::string& path) {
        constexpr int NameBox = 1067;
        const auto dialog = waitForWindow("Save As", WaitMs, true);
        ASSERT_TRUE(dialog);
        const Screen saveAs = describe(*dialog);
        const Shown* name = saveAs.control(NameBox);
        ASSERT_NE(name, nullptr) << saveAs.texts();
        click(*name);
        key("End");
        key("shift+Home");
        key("Delete");
        type(path);
    }

    // File > Save, answered with the button of the question it brings: the
    // question's text.
    std::string saveAndAnswer(const std::string& button, const std::string& step) {
        menu({"File", "Save"});
        const auto question = waitForWindow("Return Saved Elsewhere", WaitMs, true);
        if (!question)
            return "";
        waitForDrawn(*question);
        const auto text = waitForShown(
            [](const Shown& s) {
                return s.isClass("Static") && s.text.find("Another copy of Mavlet") != std::string::npos;
            },
            *question);
        screenshot(step);
        clickButton(*question, button);
        EXPECT_TRUE(waitForWindowGone("Return Saved Elsewhere", WaitMs, true));
        return text ? text->text : describe(*question).texts();
    }
};

TEST_F(SharedReturnSession, TwoPeopleOnOneReturnAreToldAndAskedAndNeitherImportIsLostWithoutAQuestion) {
    fs::create_directories(returns());
    fs::copy_file(installation().sampleReturn(), returns() / "Our Taxes.m06");
    writeImport("pat.txf", PatsBank);
    writeImport("robin.txf", RobinsBank);
    writeImport("fund.txf", RobinsFund);

    // Pat opens the return first: nobody else has it.
    start({"-file:C:\\Returns\\Our Taxes.m06"});
    ASSERT_TRUE(waitForWindow("Our Taxes - Mavlet 2006"));
    EXPECT_FALSE(messageOnceTaken("open in another copy")) << "Pat is the only one";
    ASSERT_NO_FATAL_FAILURE(workOnIt());

    // Robin opens it too, in a copy of Robin's own, and is told.
    startAnotherPersonsCopy("Robin", {});
    openFromTheMenu("Our Taxes.m06");
    EXPECT_THAT(answerMessage("is open in another copy of Mavlet too", "OK", "robin-told"),
                HasSubstr("The return C:\\Returns\\Our Taxes.m06 is open in another copy of Mavlet too ("));
    ASSERT_TRUE(waitForWindow("Our Taxes - Mavlet 2006"));
    ASSERT_NO_FATAL_FAILURE(workOnIt());

    // Robin imports the credit union's statement and saves first: nothing to ask.
    ASSERT_NO_FATAL_FAILURE(importTxf("robin.txf", false));
    ASSERT_NO_FATAL_FAILURE(saveAtOnce("Our Taxes.m06"));
    expectSaved("Our Taxes.m06", RobinsFigures, "Robin's save");
    EXPECT_EQ(saved("Our Taxes.m06", ScheduleB, FirstPayer), "Lakeside Credit Union");

    // Pat imports the bank's statement; Pat's save finds Robin's and asks.
    switchCopies();
    ASSERT_NO_FATAL_FAILURE(importTxf("pat.txf", false));
    const std::string question = saveAndAnswer("Keep Theirs", "pat-asked");
    EXPECT_THAT(question, HasSubstr("Another copy of Mavlet, or another program, saved the return "
                                    "C:\\Returns\\Our Taxes.m06 after you opened or saved it here."));
    EXPECT_THAT(question, HasSubstr("Keep Theirs: save nothing now; your changes stay open here."));
    // Keep Theirs: the file is Robin's, and Pat's import stays open, unsaved.
    expectSaved("Our Taxes.m06", RobinsFigures, "after Keep Theirs");
    EXPECT_EQ(saved("Our Taxes.m06", ScheduleB, FirstPayer), "Lakeside Credit Union");

    // Saving again asks again; Save Mine As keeps both files.
    saveAndAnswer("Save Mine As...", "pat-asked-again");
    ASSERT_NO_FATAL_FAILURE(nameInSaveAs("C:\\Returns\\Our Taxes (Pat).m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Our Taxes (Pat) - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(returns() / "Our Taxes (Pat).m06"));
    expectSaved("Our Taxes (Pat).m06", PatsFigures, "Pat's own file");
    EXPECT_EQ(saved("Our Taxes (Pat).m06", ScheduleB, FirstPayer), "First Bank");
    expectSaved("Our Taxes.m06", RobinsFigures, "Robin's file, kept");

    // Pat opens the shared return again (told Robin has it) and imports
    // the bank's statement into it: both banks.
    openFromTheMenu("Our Taxes.m06");
    EXPECT_THAT(answerMessage("is open in another copy of Mavlet too", "OK", "pat-told"),
                HasSubstr("is open in another copy of Mavlet too (Robin opened it there)."));
    ASSERT_TRUE(waitForWindow("Our Taxes - Mavlet 2006"));
    ASSERT_NO_FATAL_FAILURE(workOnIt());
    ASSERT_NO_FATAL_FAILURE(importTxf("pat.txf", false));

    // Meanwhile Robin imports the fund's dividends and saves: Pat left the
    // shared file as Robin saved it, so nothing to ask.
    switchCopies();
    ASSERT_NO_FATAL_FAILURE(importTxf("fund.txf", false));
    ASSERT_NO_FATAL_FAILURE(saveAtOnce("Our Taxes.m06"));
    expectSaved("Our Taxes.m06", RobinsWithTheFund, "Robin's second save");

    // Pat saves: asked again, and replaces Robin's save on purpose.
    switchCopies();
    saveAndAnswer("Replace Theirs", "pat-replaces");
    ASSERT_TRUE(
        testdriver::waitUntil([&] { return saved("Our Taxes.m06", Form1040, Line8a) == "400"; }, WaitMs));
    expectSaved("Our Taxes.m06", BothBanks, "after Replace Theirs");
    EXPECT_TRUE(waitForWindow("Our Taxes - Mavlet 2006"));
    screenshot("pat-saved");

    // Robin's copy still answers, its return open as Robin saved it.
    switchCopies();
    expectAnswering();
    screenshot("robin-still-open");

    // Once both have ended, nothing is left beside the returns: the marks
    // that they were open go with the copies that held them.
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
    EXPECT_TRUE(fs::exists(returns() / "Our Taxes.m06.~lock")) << "Pat's copy has it open still";
    switchCopies();
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(returns()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Our Taxes (Pat).m06", "Our Taxes.m06"}));
}

} // namespace
} // namespace journeys
