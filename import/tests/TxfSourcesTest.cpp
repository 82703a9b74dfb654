// TXF files imported one after another into one return, as the TXF import
// hands them on: each file is a source of its own, whatever payer or
// employer it names, and a file imported again replaces what it brought
// before. The installation's own token table says where each record goes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "datatier/import/TxfImportMapper.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "import/importers/TxfFileImport.h"
#include "import/writer/ImportWriter.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Session.h"

namespace txfsources {

using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kScheduleB(7, false);
const MVImmutableFormIdentifier kW2(52, false);
constexpr int kWages = 10, kWithheld = 11, kEmployer = 62;

const std::string kHeader = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n";

class TxfSourcesTest : public importtest::InstalledStoreTest {
protected:
    // The file imported as the TXF import does it: read through, then
    // posted in one pass. Whether it had anything to import.
    bool import(const std::string& path, const std::string& records) {
        ImportMgmt::ImportListenerPtr listener(new ImportMgmt::ImportEntryListener(store));
        ImportMgmt::TxfImportMapper mapper(store, new ImportMgmt::ImportWriter(), listener);
        ImportMgmt::TxfFileImport file(&mapper);
        if (file.surveyBytes(kHeader + records) != ImportMgmt::TxfFileImport::Outcome::Importable)
            return false;
        listener->setImportDescription("TXF Financial Data");
        listener->setImportSource(path);
        mapper.getImportWriter()->setPosting(true);
        file.post();
        mapper.getImportWriter()->setPosting(false);
        listener->endImport();
        return true;
    }
    std::string text(const MVImmutableFormIdentifier& form, int copy, int field) {
        return federal.formExists(form, copy)
                   ? federal.getFieldAsString(form, copy, MVImmutableIdentifier(field))
                   : "";
    }
    long amount(const MVImmutableFormIdentifier& form, int copy, int field) {
        return federal.formExists(form, copy)
                   ? federal.getFieldValue(form, copy, MVImmutableIdentifier(field))
                   : 0;
    }
    // The store's import entry list, one "format:text" a line; a value's
    // line is followed by its description.
    std::vector<std::string> importLines() {
        std::vector<std::string> lines;
        DataMgmt::TaxDataStore& body = *store.getBody();
        for (auto it = body.getEntryList(DataMgmt::kEntryListImport).getIterator(); !it.atEOL(); it.next()) {
            const DataMgmt::EntryItemPtr entry = it.getEntryItem();
            std::string line = std::to_string(entry->getFormatCode()) + ":" +
                               body.getStringPool().findString(entry->getEntryStringId());
            if (entry->getDescriptionStringId() != 0)
                line += " (" + body.getStringPool().findString(entry->getDescriptionStringId()) + ")";
            lines.push_back(line);
        }
        return lines;
    }
};

// Two accounts at one bank, each downloaded as a file of its own naming the
// bank, and two files that name one employer: both amounts stay, and
// importing either file again changes nothing.
TEST_F(TxfSourcesTest, TwoFilesNamingOnePayerOrEmployerKeepBothAmountsAndEitherAgainChangesNothing) {
    const std::string savings = "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n"
                                "TS\r\nN460\r\nC1\r\nL1\r\n$1000.00\r\nPMaple Foods\r\n^\r\n";
    const std::string checking = "TD\r\nN287\r\nC1\r\nL1\r\n$200.00\r\nPFirst Bank\r\n^\r\n"
                                 "TD\r\nN287\r\nC1\r\nL1\r\n$60.00\r\nPFirst Bank\r\n^\r\n"
                                 "TS\r\nN460\r\nC1\r\nL1\r\n$2500.00\r\nPMaple Foods\r\n^\r\n";
    const auto expectBoth = [&](const char* when) {
        SCOPED_TRACE(when);
        // A row for each account: the bank's name on both.
        EXPECT_EQ(text(kScheduleB, 1, 1101), "First Bank");
        EXPECT_EQ(amount(kScheduleB, 1, 39), 140);
        EXPECT_EQ(text(kScheduleB, 1, 1102), "First Bank");
        EXPECT_EQ(amount(kScheduleB, 1, 1202), 260);
        EXPECT_EQ(text(kScheduleB, 1, 1103), "");
        ASSERT_EQ(federal.getFormCount(kW2), 2);
        for (int copy : {1, 2})
            EXPECT_EQ(text(kW2, copy, kEmployer), "Maple Foods");
        EXPECT_EQ(amount(kW2, 1, kWages), 1000);
        EXPECT_EQ(amount(kW2, 2, kWages), 2500);
    };
    ASSERT_TRUE(import("C:\\Downloads\\savings.txf", savings));
    ASSERT_TRUE(import("C:\\Downloads\\checking.txf", checking));
    ASSERT_NO_FATAL_FAILURE(expectBoth("both files"));
    ASSERT_TRUE(import("C:\\Downloads\\savings.txf", savings));
    ASSERT_NO_FATAL_FAILURE(expectBoth("the first again"));
    // The same file from another folder, its name in capitals, is the same source.
    ASSERT_TRUE(import("D:\\Old\\CHECKING.TXF", checking));
    ASSERT_NO_FATAL_FAILURE(expectBoth("the second again"));
    // A later day's savings file: its own amounts take the new figures.
    ASSERT_TRUE(
        import("C:\\Downloads\\savings.txf", "TS\r\nN287\r\nC1\r\nL1\r\n$150.00\r\nPFirst Bank\r\n^\r\n"));
    EXPECT_EQ(amount(kScheduleB, 1, 39), 150);
    EXPECT_EQ(amount(kScheduleB, 1, 1202), 260);
}

// A return saved before imports remembered their files: a payer's row and
// an employer's W-2 an import brought in are taken for the file's that names
// them again (whose they were cannot be told, and the same file imported
// again must not add its amounts twice); from then on they remember it.
TEST_F(TxfSourcesTest, APayersRowAndAW2ImportedBeforeFilesWereRememberedAreTheNextFileNamingThem) {
    const std::string bank = "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n"
                             "TS\r\nN460\r\nC1\r\nL1\r\n$1000.00\r\nPMaple Foods\r\n^\r\n";
    // What such a return holds: the imported row and W-2, neither naming a file.
    const auto imported = [&](const MVImmutableFormIdentifier& form, int field, const std::string& value) {
        federal.getOrCreateForm(form, 1);
        federal.setFieldValue(form, MVImmutableIdentifier(field), 1, value, false);
        federal.getTaxForm(form, 1).getFormField(MVImmutableIdentifier(field)).body("test").imported = true;
    };
    imported(kScheduleB, 1101, "First Bank");
    imported(kScheduleB, 39, "140");
    imported(kW2, 1, "X");
    imported(kW2, kEmployer, "Maple Foods");
    imported(kW2, kWages, "1000");
    for (int again = 1; again <= 2; ++again) {
        ASSERT_TRUE(import("C:\\Downloads\\savings.txf", bank));
        EXPECT_EQ(amount(kScheduleB, 1, 39), 140);
        EXPECT_EQ(text(kScheduleB, 1, 1102), "");
        EXPECT_EQ(federal.getFormCount(kW2), 1);
    }
    // Remembered now: another file naming the bank takes a row of its own.
    ASSERT_TRUE(
        import("C:\\Downloads\\checking.txf", "TS\r\nN287\r\nC1\r\nL1\r\n$260.00\r\nPFirst Bank\r\n^\r\n"));
    EXPECT_EQ(amount(kScheduleB, 1, 39), 140);
    EXPECT_EQ(amount(kScheduleB, 1, 1202), 260);
}

// Each W-2 record names its employer in a payer line (as it names a bank):
// box c takes the name, and the import report says whose W-2 each amount is.
TEST_F(TxfSourcesTest, AW2sEmployerNamedInItsRecordsPayerLineIsItsBoxC) {
    ASSERT_TRUE(import("C:\\Imports\\jobs.txf",
                       "TS\r\nN460\r\nC1\r\nL1\r\n$30000.00\r\nPMaple Foods\r\n^\r\n"
                       "TS\r\nN461\r\nC1\r\nL1\r\n$3000.00\r\nPMaple Foods\r\n^\r\n"
                       "TS\r\nN460\r\nC2\r\nL1\r\n$12000.00\r\nPCedar Clinic\r\n^\r\n"
                       "TS\r\nN461\r\nC2\r\nL1\r\n$1100.00\r\nPCedar Clinic\r\n^\r\n"));
    const struct {
        const char* employer;
        long wages, withheld;
    } w2s[] = {{"Maple Foods", 30000, 3000}, {"Cedar Clinic", 12000, 1100}};
    ASSERT_EQ(federal.getFormCount(kW2), 2);
    for (int copy = 1; copy <= 2; ++copy) {
        EXPECT_EQ(text(kW2, copy, kEmployer), w2s[copy - 1].employer);
        EXPECT_EQ(amount(kW2, copy, kWages), w2s[copy - 1].wages);
        EXPECT_EQ(amount(kW2, copy, kWithheld), w2s[copy - 1].withheld);
    }
    EXPECT_THAT(importLines(),
                ::testing::IsSupersetOf({"1:Maple Foods (Employer's name)",
                                         "1:30000 (Maple Foods: Wages, tips, other compensation)",
                                         "1:Cedar Clinic (Employer's name)",
                                         "1:1100 (Cedar Clinic: Federal income tax withheld)"}));
}

// A value cut in two by a NUL byte ($10<NUL>0.00) is neither 10 nor 100:
// its record is left out, the import report names it, and the file's other
// records come in.
TEST_F(TxfSourcesTest, ARecordWithANulByteIsLeftOutWithANoteNamingItAndTheRestComesIn) {
    using namespace std::string_literals;
    ASSERT_TRUE(import("C:\\Imports\\bank.txf",
                       "TS\r\nN287\r\nC1\r\nL1\r\n$10\0"s
                       "0.00\r\nPFirst Bank\r\n^\r\n"
                       "TS\r\nN287\r\nC1\r\nL1\r\n$75.00\r\nPHarbor Savings\r\n^\r\n"));
    EXPECT_EQ(text(kScheduleB, 1, 1101), "Harbor Savings");
    EXPECT_EQ(amount(kScheduleB, 1, 39), 75);
    EXPECT_EQ(text(kScheduleB, 1, 1102), "");
    EXPECT_THAT(
        importLines(),
        ::testing::Contains("3:Not imported: First Bank (record 1 of the file, TXF reference number "
                            "287): a line of it holds a NUL byte, which a TXF line may not hold; the record "
                            "is left out rather than read cut short."));
    // A file whose only record is refused still says so.
    ASSERT_TRUE(import("C:\\Imports\\tabs.txf", "TS\r\nN287\r\nC1\r\nL1\r\n$5\r\nPFirst\tBank\r\n^\r\n"));
    EXPECT_THAT(importLines().back(),
                ::testing::HasSubstr("(record 1 of the file, TXF reference number 287): a "
                                     "line of it holds a tab"));
    EXPECT_EQ(amount(kScheduleB, 1, 39), 75);
}

} // namespace txfsources
