// A save cut short: the program ended (as a crash ends it) after writing the
// newer return beside the file, under its temporary name, and before moving
// it into the file's place. The newer return is one the program wrote itself
// (saved under another name, which the journey then moves beside the return
// as a cut-short save leaves it). Opening the return again offers the newer
// one: Yes opens it, No keeps the older; a copy cut short goes without a
// question; nothing is left beside the return either way.

#include "journeys/ImportSteps.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const char BankStatement[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                             "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n";

// Form 1040's line 8a and line 73 as the return file holds them. The sample
// return (single, wages 60,450, 10,000 withheld) has no interest: line 73
// 436. With the bank's 140, worked by hand from the 2006 Form 1040 and tax
// table: line 43 60,590 - 5,150 - 3,300 = 52,140; line 44 (row
// 52,100-52,150: 4,220 + 25% of 52,125 - 30,650) 9,589; line 73 411.
const char* const Line8a = "2081";
const char* const Line73 = "183";

class CutShortSaveSession : public ImportSteps {
protected:
    // The return just opened shows its first page, where most commands are
    // off: "Start My Return" opens it for work.
    void workOnIt() {
        if (describe().button("Start My Return") != nullptr)
            ASSERT_NO_FATAL_FAILURE(openTheReturnForWork());
    }

    fs::path returns() { return installation().driveC() / "Returns"; }
    fs::path spring() { return returns() / "Spring.m06"; }

    std::string saved(const char* field) {
        const std::string file = readFile(spring());
        const std::size_t form = file.find("<form id=\"1\" copy=\"1\">");
        const std::string wanted = "<field id=\"" + std::string(field) + "\" value=\"";
        const std::size_t at = file.find(wanted, form);
        if (form == std::string::npos || at == std::string::npos || at > file.find("</form>", form))
            return "";
        const std::size_t value = at + wanted.size();
        return file.substr(value, file.find('"', value) - value);
    }

    // A copy left beside Spring.m06 as a cut-short save leaves it, written
    // `ago` before now; the return itself was saved an hour ago.
    void leaveBeside(const std::string& digits, const std::string& bytes, std::chrono::seconds ago) {
        const fs::path copy = returns() / ("Spring.m06.~" + digits + ".tmp");
        std::ofstream(copy, std::ios::binary) << bytes;
        fs::last_write_time(copy, fs::file_time_type::clock::now() - ago);
        fs::last_write_time(spring(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    std::vector<std::string> leftBeside() {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(returns()))
            if (entry.path().filename().string().starts_with("Spring.m06.~"))
                left.push_back(entry.path().filename().string());
        return left;
    }

    // File > Open Saved Return..., Spring.m06 typed into the dialog.
    void openSpring() {
        menu({"File", "Open Saved Return..."});
        ASSERT_TRUE(waitForWindow("Open Tax Return"));
        type("C:\\Returns\\Spring.m06");
        key("Return");
        EXPECT_TRUE(waitForWindowGone("Open Tax Return"));
    }
};

TEST_F(CutShortSaveSession, TheNewerReturnASaveLeftIsOfferedAndNothingStaysBesideTheReturn) {
    fs::create_directories(returns());
    fs::copy_file(installation().sampleReturn(), spring());
    const std::string older = readFile(spring());
    writeImport("bank.txf", BankStatement);

    // The newer return, as the program writes it: the bank's interest
    // imported, saved under another name; then the program ends as a crash
    // ends it.
    start({"-file:C:\\Returns\\Spring.m06"});
    ASSERT_TRUE(waitForWindow("Spring - Mavlet 2006"));
    ASSERT_NO_FATAL_FAILURE(workOnIt());
    ASSERT_NO_FATAL_FAILURE(importTxf("bank.txf", false));
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Later.m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Later - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(returns() / "Later.m06"));
    killTheProgram();
    const std::string newer = readFile(returns() / "Later.m06");
    fs::remove(returns() / "Later.m06");
    fs::remove(returns() / "Later.m06.~lock"); // the killed program's, which blocks nobody

    // The save of Spring.m06 was cut short with the newer return whole
    // beside it, and an earlier attempt cut short beside that.
    leaveBeside("5e1f0c2a9b3d4e6f", newer, std::chrono::seconds(60));
    leaveBeside("0a1b2c3d4e5f6a7b", newer.substr(0, newer.size() / 2), std::chrono::seconds(30));
    std::string offer;
    whileStarting([&] {
        if (!offer.empty())
            return;
        const auto box = x().waitForWindow("Mavlet", 0, true);
        if (!box)
            return;
        const auto text = waitForShown(
            [](const Shown& s) {
                return s.isClass("Static") && s.text.find("Mavlet was ended") != std::string::npos;
            },
            *box, 10000);
        if (!text)
            return;
        offer = text->text;
        screenshot("offered");
        clickButton(*box, "Yes");
        x().waitForWindowGone("Mavlet", 20000, true);
    });
    start({"-file:C:\\Returns\\Spring.m06"});
    whileStarting({});
    EXPECT_THAT(offer,
                HasSubstr("Mavlet was ended while it was saving the return C:\\Returns\\Spring.m06, and "
                          "the newer return it was saving was left beside it, whole."));
    EXPECT_THAT(offer, HasSubstr("Do you want to open the newer return?"));
    ASSERT_TRUE(waitForWindow("Spring - Mavlet 2006"));
    // Yes: the newer return is the return now, with the bank's interest.
    EXPECT_EQ(saved(Line8a), "140");
    EXPECT_EQ(saved(Line73), "411");
    EXPECT_EQ(leftBeside(), std::vector<std::string>{"Spring.m06.~lock"}) << "only this copy's mark";
    screenshot("newer-opened");

    // Another save cut short, its copy whole (the return as the sample
    // had it): No keeps the return as it is.
    leaveBeside("7c6d5e4f3a2b1c0d", older, std::chrono::seconds(60));
    openSpring();
    EXPECT_THAT(answerMessage("Mavlet was ended while it was saving", "No", "declined"),
                HasSubstr("No: the return opens as it was saved before, and the newer one is deleted."));
    ASSERT_TRUE(waitForWindow("Spring - Mavlet 2006"));
    EXPECT_EQ(saved(Line8a), "140");
    EXPECT_EQ(leftBeside(), std::vector<std::string>{"Spring.m06.~lock"});

    // A copy cut short is no return: it goes without a question.
    leaveBeside("1f2e3d4c5b6a7988", newer.substr(0, newer.size() - 200), std::chrono::seconds(60));
    openSpring();
    ASSERT_TRUE(waitForWindow("Spring - Mavlet 2006"));
    EXPECT_FALSE(messageOnceTaken("Mavlet was ended")) << "a torn copy asks nothing";
    EXPECT_EQ(saved(Line8a), "140");
    EXPECT_EQ(leftBeside(), std::vector<std::string>{"Spring.m06.~lock"});
    expectAnswering();
}

// A return that has grown past what the program opens (the setting at 1 MB
// here, as the program keeps it at 64 MB) is not saved, by AutoSave or by
// File > Save: each says why in words and what the person can do, AutoSave
// once; the return stays open with its changes and its file as it was.
// The return opens at just under 1 MB (its import record of an earlier
// file, 11,500 lines written without indentation); saved as the program
// writes it, indented, it would make a file of just over 1 MB.
TEST_F(CutShortSaveSession, AReturnGrownTooLargeIsNotSavedAndBothSavesSayWhyAndWhatToDo) {
    std::ofstream(installation().userData() / "Mavlet.cfg", std::ios::app)
        << "I ui_prop_return_file_limit_mb=1\n";
    fs::create_directories(returns());
    std::string contents = readFile(installation().sampleReturn());
    contents.erase(contents.rfind("<?mavlet-digest"));
    std::string record = "<imports><entry format=\"0\" text=\"TXF Financial Data\"/>"
                         "<entry format=\"0\" text=\"Source: C:\\Imports\\history.txf\"/>";
    for (int line = 1; line <= 11500; ++line)
        record += "<entry format=\"3\" text=\"Line " + std::to_string(100000 + line) +
                  " of the checking register: INTEREST PAID, First Bank\"/>";
    contents.insert(contents.rfind("</mavlet-return>"), record + "</imports>\n");
    const std::string large = withCheckValue(contents);
    ASSERT_LT(large.size(), std::size_t{1} << 20);
    std::ofstream(spring(), std::ios::binary) << large;
    writeImport("bank.txf", BankStatement);

    start({"-file:C:\\Returns\\Spring.m06"});
    ASSERT_TRUE(waitForWindow("Spring - Mavlet 2006"));
    ASSERT_NO_FATAL_FAILURE(workOnIt());
    ASSERT_NO_FATAL_FAILURE(setAutoSaveEveryMinute());
    ASSERT_NO_FATAL_FAILURE(importTxf("bank.txf", false));

    moveClockOn(61);
    const std::string autoSave = answerMessage("AutoSave did not save your return", "OK", "autosave-refused");
    EXPECT_THAT(autoSave, HasSubstr("AutoSave did not save your return: it has grown too large to be saved "
                                    "automatically (it would make a file of 1."));
    EXPECT_THAT(autoSave, HasSubstr("MB, larger than the 1 MB the program opens"));
    EXPECT_THAT(autoSave, HasSubstr("To keep your changes, make the return smaller"));
    EXPECT_THAT(autoSave, ::testing::Not(HasSubstr("Exception")));
    EXPECT_EQ(readFile(spring()), large) << "the file as it was";
    // Told once: the next turns say nothing more.
    moveClockOn(61);
    EXPECT_FALSE(messageOnceTaken("AutoSave did not save")) << "told again";

    menu({"File", "Save"});
    const std::string saved = answerMessage("could not be saved", "OK", "save-refused");
    EXPECT_THAT(saved, HasSubstr("Your return could not be saved in C:\\Returns\\Spring.m06: it would make a "
                                 "file of 1."));
    EXPECT_THAT(saved, HasSubstr("To save it, make the return smaller"));
    EXPECT_EQ(readFile(spring()), large);
    EXPECT_EQ(leftBeside(), std::vector<std::string>{"Spring.m06.~lock"}) << "nothing written beside it";
    expectAnswering();
}

} // namespace
} // namespace journeys
