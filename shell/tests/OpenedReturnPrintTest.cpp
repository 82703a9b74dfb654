// A return printed from the command line is figured again as it is opened:
// a file changed outside the program prints the figures its entries give,
// says on the standard error which lines came out otherwise, and an entry
// longer than its field prints cut to the field's width.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramRunSupport.h"
#include "datatier/persistence/ReturnFile.h"
#include "platform/testdriver/Printing.h"

namespace openedreturnprint {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class OpenedReturnPrintTest : public ::testing::Test {
protected:
    // The sample (single, W-2 box 1 60,450, box 2 10,000) with texts
    // replaced, given a fresh check value, in C:\Returns.
    void writeEdited(const std::vector<std::pair<std::string, std::string>>& replacements) {
        std::ifstream in(m_program.sampleReturn(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text = text.substr(0, text.rfind("<?mavlet-digest"));
        for (const auto& [was, now] : replacements) {
            const std::size_t at = text.find(was);
            ASSERT_NE(at, std::string::npos) << was;
            text.replace(at, was.size(), now);
        }
        fs::create_directories(m_program.driveC() / "Returns");
        std::ofstream(m_program.driveC() / "Returns" / "Edited.m06", std::ios::binary)
            << PersistanceMgmt::ReturnFile::withDigest(text);
    }
    testdriver::ProcessResult print() {
        return m_program.run({"-print", "-file:C:\\Returns\\Edited.m06", "-printer:PDF995",
                              "-output:C:\\Returns\\Edited.pdf", "-cover", "-irs"});
    }
    std::string printedText() {
        std::string text;
        for (const std::string& page :
             testdriver::pdfPageTexts((m_program.driveC() / "Returns" / "Edited.pdf").string()))
            text += page;
        return text;
    }

    programtest::ProgramInstallation m_program;
};

// Worked by hand from the sample's other entries (single, one exemption, the
// standard deduction of 5,150) and the 2006 tax table:
//   W-2 box 1 70,000: line 7 70,000; line 43 70,000 - 5,150 - 3,300 =
//     61,550; line 44 row 61,550-61,600: 4,220 + 25% of 30,925 = 11,951.25
//     -> 11,951; 10,000 withheld: 1,951 owed
//   calculated lines typed over (6d -1, line 44 1, refund -436): the
//     sample's own 1, 9,564 and 436 again
TEST_F(OpenedReturnPrintTest, AnEditedReturnPrintsTheFiguresOfItsEntriesAndSaysWhatChanged) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;
        std::vector<std::string> said;
        std::vector<std::string> printed, notPrinted;
    } cases[] = {
        {"W-2 box 1",
         {{"<field id=\"10\" value=\"60450\"/>", "<field id=\"10\" value=\"70000\"/>"}},
         {"Form 1040, line 7, Wages, salaries, tips: 60,450, now 70,000",
          "Form 1040, line 43, Taxable income: 52,000, now 61,550",
          "Form 1040, line 44, Tax: 9,564, now 11,951"},
         {"70,000", "61,550", "11,951", "1,951"},
         {"60,450", "52,000", "9,564"}},
        {"calculated lines",
         {{"id=\"2064\" value=\"1\"", "id=\"2064\" value=\"-1\""},
          {"id=\"597\" value=\"9564\"", "id=\"597\" value=\"1\""},
          {"id=\"183\" value=\"436\"", "id=\"183\" value=\"-436\""}},
         {"Form 1040, line 44, Tax: 1, now 9,564", ": -436, now 436"},
         {"60,450", "52,000", "9,564", "436"},
         {"(436)", "-436"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(writeEdited(c.edits));
        const auto result = print();
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.err, HasSubstr("was figured again as it was opened"));
        for (const std::string& line : c.said)
            EXPECT_THAT(result.err, HasSubstr(line));
        const std::string text = printedText();
        for (const std::string& figure : c.printed)
            EXPECT_THAT(text, HasSubstr(figure));
        for (const std::string& figure : c.notPrinted)
            EXPECT_THAT(text, Not(HasSubstr(figure)));
    }

    // The sample as saved prints without a word.
    ASSERT_NO_FATAL_FAILURE(writeEdited({}));
    const auto sample = print();
    ASSERT_EQ(sample.exitCode, 0) << sample.err;
    EXPECT_EQ(sample.err, "");
}

// A first name of a megabyte in a field of 20: printed cut to its 20
// characters, on the cover page and Form 1040 alike, and said so.
TEST_F(OpenedReturnPrintTest, AnEntryLongerThanItsFieldPrintsCutToItsWidth) {
    const std::string name(1 << 20, 'J');
    ASSERT_NO_FATAL_FAILURE(
        writeEdited({{"<field id=\"1\" value=\"John\"/>", "<field id=\"1\" value=\"" + name + "\"/>"}}));
    const auto result = print();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("Taxpayer Information, line 1, Your first name: \"JJJJ"));
    EXPECT_THAT(result.err, HasSubstr("1048576 characters, cut to the 20 the field holds."));
    EXPECT_LT(result.err.size(), 4000u);
    const std::string text = printedText();
    EXPECT_THAT(text, HasSubstr(std::string(20, 'J')));
    EXPECT_THAT(text, Not(HasSubstr(std::string(21, 'J'))));
}

} // namespace openedreturnprint
