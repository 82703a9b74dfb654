// Return files opened from the File menu as a person opens them: the shipped
// sample opens without a word; a copy with one figure changed on the disk is
// refused as damaged; last year's return is refused with the way to start
// this year's from it; a file without a check value opens only after the
// person was told and said Yes (Enter says No). Each refusal leaves the open
// return as it was.

#include "journeys/Journey.h"

#include <fstream>
#include <iterator>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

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
        const auto box = waitForWindow("Mavlet", 20000, true);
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
        EXPECT_TRUE(waitForWindowGone("Mavlet", 20000, true));
        return text ? text->text : describe(*box).texts();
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

} // namespace
} // namespace journeys
