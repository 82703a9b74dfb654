// A return is figured again as it is opened, before anything shows or
// prints it: the calculated lines of a file are the program's own, and a
// file changed outside the program (or saved by a version that figured a
// line otherwise) may hold others. What came out otherwise is told once:
// to the person in the window, or kept for the command-line print to say.
// A text longer than its field is cut to the field's width as the field's
// editor cuts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/io/FileName.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"

namespace refiguringtest {

using namespace DataMgmt;
using namespace DataMgmt::FormLines;
using datatiertest::MessageRecorder;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Edited.m06";
const Primitives::MVImmutableFormIdentifier kInfo(TaxpayerForm, false), k1040(Form1040, false);

class ReturnRefiguringTest : public datatiertest::StoreTest {
protected:
    // The shipped sample: John Sample, single, W-2 box 1 60,450, box 2
    // 10,000; its lines as the program figured them.
    std::string sample() const {
        const std::string saved = readFile(std::string(kInstallation) + "\\samples\\sample.m06");
        return saved.substr(0, saved.rfind("<?mavlet-digest"));
    }
    // The sample with texts replaced, given a fresh check value as a hand
    // that knows how would.
    std::string edited(const std::vector<std::pair<std::string, std::string>>& replacements) const {
        std::string text = sample();
        for (const auto& [was, now] : replacements) {
            const std::size_t at = text.find(was);
            EXPECT_NE(at, std::string::npos) << was;
            if (at != std::string::npos)
                text.replace(at, was.size(), now);
        }
        return PersistanceMgmt::ReturnFile::withDigest(text);
    }

    // Opened in the window: the store, and what the person was told.
    TaxDataStoreHandle openInTheWindow(const std::string& file) {
        writeFile(kPath, file);
        ui.shown.clear();
        MessageRecorder opened({1191});
        manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
        EXPECT_EQ(opened.seen.size(), 1u);
        return opened.seen.empty() ? TaxDataStoreHandle() : opened.seen[0].store;
    }
    // Opened for a print from the command line, where nobody is asked.
    TaxDataStoreHandle openToPrint(const std::string& file) {
        writeFile(kPath, file);
        ui.shown.clear();
        MavletConfiguration::getInstance().addMRUTaxDataStore(IOMgmt::FileName(kPath));
        MessageRecorder opened({1234});
        manager().openRecentTaxDataStoreCmd(TaxDataStoreHandle(), 0, false);
        EXPECT_EQ(opened.seen.size(), 1u);
        EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];
        return opened.seen.empty() ? TaxDataStoreHandle() : opened.seen[0].store;
    }

    static std::string line(TaxDataStoreHandle& store, int field) {
        return store.getTaxReturn(kFederalReturn).getFieldAsString(k1040, 1, field);
    }
};

// Worked by hand from the sample's other entries (single, one exemption,
// the standard deduction) and the 2006 tax table:
//   W-2 box 1 70,000: line 7 70,000; line 38 70,000; line 41 70,000 - 5,150
//     = 64,850; line 43 64,850 - 3,300 = 61,550; line 44 row 61,550-61,600,
//     4,220 + 25% of (61,575 - 30,650) = 11,951.25 -> 11,951; line 64
//     10,000: owed 1,951
//   calculated lines typed over by hand (6d -1, line 44 1, refund -436):
//     the sample's own figures again: 6d 1, line 44 9,564, refund 436
TEST_F(ReturnRefiguringTest, AnOpenedReturnIsFiguredAgainAndSaysOnceWhatChanged) {
    const struct Case {
        const char* what;
        std::string file;
        std::vector<std::pair<int, std::string>> lines;
        std::vector<std::string> told;
    } cases[] = {
        {"W-2 box 1 changed",
         edited({{"id=\"10\" value=\"60450\"", "id=\"10\" value=\"70000\""}}),
         {{F1040::Wages, "70,000"},
          {F1040::TaxableIncome, "61,550"},
          {F1040::Tax, "11,951"},
          {F1040::AmountOwed, "1,951"},
          {F1040::Overpaid, ""}},
         {"Form 1040, line 7, Wages, salaries, tips: 60,450, now 70,000",
          "Form 1040, line 43, Taxable income: 52,000, now 61,550",
          "Form 1040, line 44, Tax: 9,564, now 11,951",
          "Form 1040, line 76, Amount you owe: empty, now 1,951"}},
        {"calculated lines typed over",
         edited({{"id=\"2064\" value=\"1\"", "id=\"2064\" value=\"-1\""},
                 {"id=\"597\" value=\"9564\"", "id=\"597\" value=\"1\""},
                 {"id=\"183\" value=\"436\"", "id=\"183\" value=\"-436\""}}),
         {{F1040::Exemptions, "1"}, {F1040::Tax, "9,564"}, {F1040::Overpaid, "436"}},
         {": -1, now 1", "Form 1040, line 44, Tax: 1, now 9,564", ": -436, now 436"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaxDataStoreHandle window = openInTheWindow(c.file);
        ASSERT_FALSE(window.isEmpty());
        ASSERT_EQ(ui.shown.size(), 1u) << "told once";
        for (const std::string& part : c.told)
            EXPECT_NE(ui.shown[0].find(part), std::string::npos) << part << "\n" << ui.shown[0];
        EXPECT_NE(ui.shown[0].find("was figured again as it was opened"), std::string::npos);
        for (const auto& [field, shown] : c.lines)
            EXPECT_EQ(line(window, field), shown) << "field " << field;
        EXPECT_TRUE(window.isSaveNeeded()) << "the file still holds the old figures";
        EXPECT_FALSE(window.isCalcNeeded());
        EXPECT_EQ(window.getOpeningNotice(), "") << "the person was told";
        // Figuring it again finds nothing more to tell.
        ui.shown.clear();
        window.recalc(false, true);
        EXPECT_TRUE(ui.shown.empty());

        TaxDataStoreHandle printed = openToPrint(c.file);
        ASSERT_FALSE(printed.isEmpty());
        for (const auto& [field, shown] : c.lines)
            EXPECT_EQ(line(printed, field), shown) << "field " << field;
        for (const std::string& part : c.told)
            EXPECT_NE(printed.getOpeningNotice().find(part), std::string::npos) << part;
        EXPECT_EQ(readFile(kPath), c.file) << "opening writes nothing";
    }

    // The sample as the program saved it opens without a word, unchanged.
    const std::string sampleFile = PersistanceMgmt::ReturnFile::withDigest(sample());
    TaxDataStoreHandle unchanged = openInTheWindow(sampleFile);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];
    EXPECT_FALSE(unchanged.isSaveNeeded());
    EXPECT_EQ(openToPrint(sampleFile).getOpeningNotice(), "");
}

// A new return starts with the figures its empty entries give, worked by
// hand from the 2006 Form 1040 and its instructions: no filing status
// chosen yet is figured as single, so line 40 is the standard deduction of
// 5,150 and line 42 one exemption of 3,300. They are no change of the
// person's; saved before anything is typed, the file opens without a word.
TEST_F(ReturnRefiguringTest, ANewReturnSavedBeforeAnythingIsTypedOpensWithoutAWord) {
    manager().newTaxDataStore(TaxDataStoreHandle());
    TaxDataStoreHandle fresh = openStore();
    fresh.createTaxReturn(kFederalReturn);
    fresh.populationComplete();
    EXPECT_FALSE(fresh.isSaveNeeded());
    EXPECT_FALSE(fresh.isCalcNeeded());
    EXPECT_EQ(line(fresh, F1040::Deduction), "5,150");
    EXPECT_EQ(line(fresh, F1040::ExemptionDeduction), "3,300");

    ui.fileToSaveAs = kPath;
    ASSERT_TRUE(fresh.saveAs());
    TaxDataStoreHandle opened = openInTheWindow(readFile(kPath));
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];
    EXPECT_FALSE(opened.isSaveNeeded());
}

// A date of birth entered without its box of being 65 or older ticked (a
// file of another program, or one edited by hand) ticks it as typing the
// date does; a box ticked against the date stays the person's. Line 39a
// already followed the date: the figures are the same, nothing is told.
TEST_F(ReturnRefiguringTest, DatesOfBirthTickTheirBoxesOfBeing65OrOlder) {
    TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
    TaxReturnHandle federal = store.createTaxReturn(kFederalReturn);
    const std::pair<int, const char*> entries[] = {
        {Taxpayer::FirstName, "Walter"},           {Taxpayer::FilingStatus, "2"},
        {Taxpayer::SpouseFirstName, "Ruth"},       {Taxpayer::BirthDate, "03/04/1939"},
        {Taxpayer::SpouseBirthDate, "07/22/1950"}, {Taxpayer::SpouseOld, "X"}};
    for (const auto& [field, value] : entries)
        federal.setFieldValue(kInfo, field, 1, std::string(value), false);
    TaxDataMgr::getInstance().figure(store, false);
    ASSERT_EQ(federal.getFieldAsString(k1040, 1, F1040::BoxTotal), "1") << "line 39a follows the dates";
    const std::string file = PersistanceMgmt::ReturnFile::writeDocument(*store.getBody());

    TaxDataStoreHandle opened = openInTheWindow(file);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];
    const TaxReturnHandle& info = opened.getTaxReturn(kFederalReturn);
    EXPECT_TRUE(info.getFieldBool(kInfo, 1, Taxpayer::YouOld));
    EXPECT_TRUE(info.getFieldBool(kInfo, 1, Taxpayer::SpouseOld)) << "the person's own tick";
    EXPECT_EQ(line(opened, F1040::BoxTotal), "1");
}

// A first name of a megabyte in a field of 20 is cut to its 20 characters
// as the field's editor cuts what is typed or pasted into it, and the
// person told; the other kinds of value keep their forms through their
// validators (an over-long number is refused, as before).
TEST_F(ReturnRefiguringTest, ATextLongerThanItsFieldIsCutToItsWidth) {
    const std::string name(1 << 20, 'J');
    const std::string file =
        edited({{"<field id=\"1\" value=\"John\"/>", "<field id=\"1\" value=\"" + name + "\"/>"}});
    TaxDataStoreHandle window = openInTheWindow(file);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].find("Some entries in the return file " + std::string(kPath) +
                               " are longer than their fields hold, and were cut to fit:"),
              std::string::npos)
        << ui.shown[0];
    EXPECT_NE(ui.shown[0].find("Taxpayer Information, line 1, Your first name: \"JJJJ"), std::string::npos);
    EXPECT_NE(ui.shown[0].find("1048576 characters, cut to the 20 the field holds."), std::string::npos);
    EXPECT_LT(ui.shown[0].size(), 2000u);
    const std::string cut(20, 'J');
    EXPECT_EQ(window.getTaxReturn(kFederalReturn).getFieldAsString(kInfo, 1, Taxpayer::FirstName), cut);
    EXPECT_EQ(line(window, 1), cut) << "Form 1040 takes the name as it now is";
    EXPECT_TRUE(window.isSaveNeeded());

    TaxDataStoreHandle printed = openToPrint(file);
    EXPECT_EQ(printed.getTaxReturn(kFederalReturn).getFieldAsString(kInfo, 1, Taxpayer::FirstName), cut);
    EXPECT_NE(printed.getOpeningNotice().find("cut to the 20 the field holds."), std::string::npos);
}

} // namespace refiguringtest
