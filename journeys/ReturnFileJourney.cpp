// Return files opened from the File menu as a person opens them: the shipped
// sample opens without a word; a copy with one figure changed on the disk is
// refused as damaged; last year's return is refused with the way to start
// this year's from it; a file without a check value opens only after the
// person was told and said Yes (Enter says No). Each refusal leaves the open
// return as it was. And when something else is wrong: a return that cannot
// be saved where it is (the message says why and what to do, the return
// stays open, Save As with a path typed in puts it where the person said);
// a file edited by hand whose values its fields would refuse (left out with
// a message, never printed); a return that cannot be found or read at
// start-up; a text file given to print or to open; a return outside the
// folders the program reaches.

#include "journeys/Journey.h"

#include <openssl/sha.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A text as a window's description shows it: line breaks become blanks.
std::string shown(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A return file as a hand edits it and gives it a fresh check value: the
// digest line written again over the new contents.
std::string withFreshDigest(const std::string& edited) {
    const std::string content = edited.substr(0, edited.rfind("<?mavlet-digest"));
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(content.data()), content.size(), digest);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return content + "<?mavlet-digest sha256=\"" + hex + "\"?>\n";
}

class ReturnFileJourney : public Journey {
protected:
    std::string sample() {
        std::ifstream in(installation().sampleReturn(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void writeReturn(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(installation().driveC() / "Returns");
        std::ofstream(installation().driveC() / "Returns" / name, std::ios::binary) << bytes;
    }
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    // File > Open Saved Return..., the file's name typed into the dialog.
    void openFromTheMenu(const std::string& name) {
        menu({"File", "Open Saved Return..."});
        const auto files = waitForWindow("Open Tax Return");
        ASSERT_TRUE(files);
        type("C:\\Returns\\" + name);
        key("Return");
        EXPECT_TRUE(waitForWindowGone("Open Tax Return"));
    }

    // The program's message box in front, with its text; pressed away with
    // the button, or with Enter (its default button) when none is named.
    std::string answerMessage(const std::string& step, const std::string& button) {
        const auto box = waitForWindow("Mavlet", WaitMs, true);
        if (!box) {
            ADD_FAILURE() << "no message at " << step;
            return "";
        }
        const auto text =
            waitForShown([](const Shown& s) { return s.isClass("Static") && s.text.size() > 20; }, *box);
        screenshot(step);
        if (button.empty())
            key("Return");
        else
            clickButton(*box, button);
        EXPECT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));
        return text ? text->text : describe(*box).texts();
    }

    fs::path returns() { return installation().driveC() / "Returns"; }

    // The program run to its end with these arguments, with no display.
    testdriver::ProcessResult runTheProgram(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{installation().program().string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return testdriver::runProgram(argv, installation().environment(), 120000);
    }
};

TEST_F(ReturnFileJourney, DamagedAndOtherYearsReturnsAreRefusedAndAnUncheckedOneOpensOnlyOnYes) {
    const std::string shipped = sample();
    // The W-2's wages 60450 read 60451: one bit of the file changed.
    writeReturn("Damaged.m06", replaced(shipped, "<field id=\"10\" value=\"60450\"/>",
                                        "<field id=\"10\" value=\"60451\"/>"));
    // Last year's return, as last year's program saved it (without a digest: the year decides first).
    const std::string unchecked = shipped.substr(0, shipped.rfind("<?mavlet-digest"));
    writeReturn("LastYear.m06", replaced(unchecked, "tax-year=\"2006\"", "tax-year=\"2005\""));
    writeReturn("Unchecked.m06", unchecked);

    start();
    ASSERT_TRUE(waitForWindow("sample - Mavlet 2006"));
    EXPECT_FALSE(x().waitForWindow("Mavlet", 2000, true)) << "the sample opens without a word";
    screenshot("sample");

    openFromTheMenu("Damaged.m06");
    EXPECT_THAT(
        answerMessage("damaged", "OK"),
        HasSubstr("The return file C:\\Returns\\Damaged.m06 is damaged: its contents differ from what "
                  "was saved."));
    EXPECT_TRUE(waitForWindow("sample - Mavlet 2006", 5000, true)) << "the sample stays open";

    openFromTheMenu("LastYear.m06");
    const std::string lastYear = answerMessage("last-year", "OK");
    EXPECT_THAT(lastYear, HasSubstr("holds a 2005 return, and this program prepares 2006 returns."));
    EXPECT_THAT(lastYear, HasSubstr("choose Import Last Year's Tax Data... on the File menu."));
    EXPECT_TRUE(waitForWindow("sample - Mavlet 2006", 5000, true));

    // Enter takes the question's default answer, No, which leaves it unopened.
    openFromTheMenu("Unchecked.m06");
    EXPECT_THAT(answerMessage("unchecked-no", ""), HasSubstr("carries no check value"));
    EXPECT_TRUE(waitForWindow("sample - Mavlet 2006", 5000, true)) << "No leaves it unopened";
    openFromTheMenu("Unchecked.m06");
    EXPECT_THAT(answerMessage("unchecked-yes", "Yes"), HasSubstr("Do you want to open it all the same?"));
    EXPECT_TRUE(waitForWindow("Unchecked - Mavlet 2006"));
    screenshot("unchecked-open");
    expectAnswering();
}

// Saving onto a read-only return: the message names the file and why, and
// says what to do; the file is unchanged and the return still open. Save As
// with a path typed into the name box writes that file, making its folder
// when the person agrees.
TEST_F(ReturnFileJourney, AReturnThatCannotBeSavedSaysWhyAndSaveAsPutsItWhereThePersonSays) {
    writeReturn("Locked.m06", sample());
    fs::permissions(returns() / "Locked.m06", fs::perms::owner_read | fs::perms::group_read);
    const std::string locked = bytesOf(returns() / "Locked.m06");

    start({"-file:" + (returns() / "Locked.m06").string()});
    ASSERT_TRUE(waitForWindow("Locked - Mavlet 2006"));
    openTheReturnForWork();
    menu({"File", "Save"});
    EXPECT_EQ(
        answerMessage("read-only", ""),
        shown("Your return could not be saved in C:\\Returns\\Locked.m06: the file is read-only.\n\nThe "
              "return is "
              "still open with your changes, and the file was left as it was. To keep your changes, choose "
              "Save As... on the File menu and save the return in another folder or under another name."));
    EXPECT_EQ(bytesOf(returns() / "Locked.m06"), locked);
    EXPECT_TRUE(waitForWindow("Locked - Mavlet 2006", 5000, true)) << "the return stays open";
    expectAnswering();

    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\other\\mine.m06"));
    screenshot("path-typed");
    key("Return");
    // The folder is missing: made when the person says Yes.
    const auto create = waitForMessage("Create directory?");
    ASSERT_TRUE(create) << "the missing folder was not offered";
    EXPECT_EQ(*create, shown("C:\\other\nThis directory does not exist.\n\nCreate directory?"));
    screenshot("create-folder");
    key("Return");
    ASSERT_TRUE(waitForWindow("mine - Mavlet 2006"));
    const fs::path mine = installation().driveC() / "other" / "mine.m06";
    ASSERT_TRUE(waitForFile(mine));
    EXPECT_THAT(bytesOf(mine), HasSubstr("<field id=\"7\" value=\"123-45-6789\"/>"));
    EXPECT_FALSE(fs::exists(installation().driveC() / "work" / "Clockedminem06.m06"));
    EXPECT_EQ(bytesOf(returns() / "Locked.m06"), locked);
    screenshot("saved-elsewhere");
    expectAnswering();
}

// A return file edited by hand, given a fresh check value: each value its
// field would refuse were it typed is left out, the person told which and
// why, and none of them is printed; printed from the command line, where
// nobody can be told, the file is refused naming the field.
TEST_F(ReturnFileJourney, HandEditedValuesTheirFieldsRefuseAreLeftOutAndNeverPrinted) {
    std::string edited = sample();
    edited = replaced(edited, "<field id=\"7\" value=\"123-45-6789\"/>",
                      "<field id=\"7\" value=\"123,45-6789\"/>");
    edited = replaced(edited, "<field id=\"24\" value=\"62701\"/>", "<field id=\"24\" value=\"12x4\"/>");
    edited = replaced(edited, "<field id=\"10\" value=\"60450\"/>",
                      "<field id=\"10\" value=\"1e9\"/><field id=\"12\" value=\"-60450\"/>"
                      "<field id=\"14\" value=\"12345678901234567890123\"/>");
    edited = replaced(edited, "<field id=\"11\" value=\"10000\"/>", "<field id=\"11\" value=\"6O450\"/>");
    writeReturn("Edited.m06", withFreshDigest(edited));
    const char* const refused[] = {
        "123,45-6789", "12x4", "1e9", "-60450", "(60,450)", "12345678901234567890123", "6O450"};

    const auto printed = runTheProgram({"-print", "-file:C:\\Returns\\Edited.m06", "-printer:PDF995",
                                        "-output:C:\\Returns\\Edited.pdf", "-irs"});
    EXPECT_NE(printed.exitCode, 0);
    EXPECT_THAT(printed.err,
                HasSubstr("holds a value its field does not take: Taxpayer Information, line 2, Your "
                          "social security number: \"123,45-6789\""));
    EXPECT_FALSE(fs::exists(returns() / "Edited.pdf"));

    start();
    ASSERT_TRUE(waitForWindow("sample - Mavlet 2006"));
    menu({"File", "Open Saved Return..."});
    ASSERT_TRUE(waitForWindow("Open Tax Return"));
    type("C:\\Returns\\Edited.m06");
    key("Return");
    const std::string told = answerMessage("values-left-out", "");
    for (const char* part :
         {"Some values in the return file C:\\Returns\\Edited.m06 are not values their fields take",
          "Taxpayer Information, line 2, Your social security number: \"123,45-6789\"",
          "Blank or invalid SSN", "Taxpayer Information, line 8, Zip code: \"12x4\"",
          "Please enter a zip code.", "W-2 (copy 1), box 1, Wages, tips, other compensation: \"1e9\"",
          "Please enter an amount in dollars, such as 1,234 or 1,234.56.",
          "W-2 (copy 1), box 2, Federal income tax withheld: \"6O450\"",
          "box 3, Social security wages: \"-60450\"", "cannot be negative.",
          "box 5, Medicare wages and tips: \"12345678901234567890123\"",
          "type them again, and save the return."})
        EXPECT_THAT(told, HasSubstr(part));
    ASSERT_TRUE(waitForWindow("Edited - Mavlet 2006"));
    openTheReturnForWork();

    const auto pdf = printTheReturn("Sample");
    ASSERT_TRUE(pdf) << "the return opened was not printed";
    keep(*pdf, "edited.pdf");
    const std::string text = pdfText(*pdf);
    for (const char* value : refused)
        EXPECT_THAT(text, Not(HasSubstr(value)));
    expectAnswering();
}

// Files the program cannot use, each told for what it is: a return that
// cannot be found at start-up (a new return opens in its place, without
// advice to update), a text file given to print, a return outside the
// folders the program reaches (where files may be, and how to add one).
TEST_F(ReturnFileJourney, FilesTheProgramCannotUseAreToldForWhatTheyAre) {
    fs::create_directories(returns());
    std::ofstream(returns() / "Letter.m06") << "Dear tax office,\nmy wages were 60450.\n";
    const auto letter = runTheProgram({"-print", "-file:C:\\Returns\\Letter.m06", "-printer:PDF995",
                                       "-output:C:\\Returns\\Letter.pdf", "-irs"});
    EXPECT_NE(letter.exitCode, 0);
    EXPECT_THAT(letter.err,
                HasSubstr("The file C:\\Returns\\Letter.m06 is not a return file of this program."));
    EXPECT_THAT(letter.err, Not(HasSubstr("well-formed")));

    char outsideFolder[] = "/tmp/mavlet-outside-XXXXXX";
    ASSERT_NE(::mkdtemp(outsideFolder), nullptr);
    fs::copy_file(installation().sampleReturn(), fs::path(outsideFolder) / "Away.m06");
    const auto away = runTheProgram({"-print", "-file:" + std::string(outsideFolder) + "/Away.m06", "-irs"});
    EXPECT_NE(away.exitCode, 0);
    EXPECT_THAT(away.err, HasSubstr("/Away.m06 lies outside the folders this program works in."));
    EXPECT_THAT(away.err, HasSubstr("C: is the folder " + installation().driveC().string()));
    EXPECT_THAT(away.err, HasSubstr("under [Drives] in " +
                                    (installation().root() / "config" / "mavlet" / "platform.ini").string()));
    EXPECT_THAT(away.err, HasSubstr("and name the file as D:\\Away.m06."));
    // Opened in the window rather than printed, the same words.
    const auto opened = runTheProgram({"-file:" + std::string(outsideFolder) + "/Away.m06"});
    fs::remove_all(outsideFolder);
    EXPECT_EQ(opened.exitCode, 2);
    EXPECT_THAT(opened.err, HasSubstr("/Away.m06 lies outside the folders this program works in."));
    EXPECT_THAT(opened.err, Not(HasSubstr("[Drives] of platform.ini")));

    // At start-up: a return that cannot be found, and (where permissions
    // bind, not for the superuser) one the person may not read.
    std::ofstream(returns() / "Private.m06") << sample();
    fs::permissions(returns() / "Private.m06", fs::perms::none);
    struct AtStart {
        const char* file;
        const char* error;
    } atStart[] = {
        {"Gone.m06", "The return file C:\\Returns\\Gone.m06 cannot be found: it may have been moved, renamed "
                     "or deleted."},
        {"Private.m06", "The return file C:\\Returns\\Private.m06 cannot be read: you have no permission to "
                        "read it."},
        {"Letter.m06", "The file C:\\Returns\\Letter.m06 is not a return file of this program."},
    };
    for (const AtStart& c : atStart) {
        if (std::string(c.file) == "Private.m06" && ::geteuid() == 0)
            continue;
        SCOPED_TRACE(c.file);
        std::string startMessage;
        whileStarting([&] {
            if (!startMessage.empty())
                return;
            if (const auto box = x().waitForWindow("Mavlet", 0, true)) {
                const auto text = waitForShown(
                    [](const Shown& s) { return s.isClass("Static") && s.text.size() > 20; }, *box);
                startMessage = text ? text->text : "?";
                screenshot(std::string("at-start-") + c.file);
                key("Return");
            }
        });
        start({std::string("-file:C:\\Returns\\") + c.file});
        EXPECT_THAT(startMessage, HasSubstr(shown(std::string("to the following error:\n\n") + c.error)));
        EXPECT_THAT(startMessage, HasSubstr("A new return is opened in its place."));
        EXPECT_THAT(startMessage, Not(HasSubstr("update")));
        EXPECT_TRUE(waitForWindow("Untitled - Mavlet 2006"));
        expectAnswering();
    }
    fs::permissions(returns() / "Private.m06", fs::perms::owner_all);
}

} // namespace
} // namespace journeys
