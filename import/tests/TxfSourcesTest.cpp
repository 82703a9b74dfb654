// TXF files imported one after another into one return, as the TXF import
// hands them on: each file is a source of its own, whatever payer or
// employer it names, and a file imported again replaces what it brought
// before. The installation's own token table says where each record goes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "datatier/import/ImportRecord.h"
#include "datatier/import/TxfImportMapper.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "import/importers/BroughtBackForms.h"
#include "import/importers/ImportQuestions.h"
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
    // The file imported as the finance-program and Quicken imports do it:
    // its items collected for the preview, then those the preview lists
    // with a check box posted, one after another, as Import posts them.
    bool importPreviewed(const std::string& path, const std::string& records) {
        ImportMgmt::ImportListenerPtr listener(new ImportMgmt::ImportEntryListener(store));
        auto* writer = new ImportMgmt::ImportWriter();
        ImportMgmt::TxfImportMapper mapper(store, writer, listener);
        ImportMgmt::TxfFileImport file(&mapper);
        if (file.surveyBytes(kHeader + records) != ImportMgmt::TxfFileImport::Outcome::Importable)
            return false;
        listener->setImportDescription("Money Financial Data");
        listener->setImportSource(path);
        writer->clearItems();
        file.preview();
        const std::vector<ImportMgmt::ImportItem> items = writer->getItems();
        writer->setPosting(true);
        for (const ImportMgmt::ImportItem& item : items) {
            if (!item.entry.getFormId().isValid() || !item.entry.getFieldId().isValid())
                continue;
            std::int16_t copy = static_cast<std::int16_t>(item.entry.getCopyNumber());
            writer->postItem(store.getBody(), item.valueText.c_str(), item.entry.getFormId(), copy,
                             item.entry.getFieldId(), item.description.c_str(), item.flagA, item.keepSign,
                             item.refNumber, item.flagB);
            listener->itemImported(item.valueText, item.entry.getFormId().getImmutableID(), copy,
                                   item.entry.getFieldId().getImmutableID(), item.description, item.flagA,
                                   item.keepSign, item.refNumber, 0);
        }
        writer->setPosting(false);
        listener->importClosed();
        writer->clearItems();
        return true;
    }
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
    // What importing the file would write, collected as an import does
    // before it asks whether to go on; nothing is written.
    std::vector<ImportMgmt::ImportItem> collected(const std::string& path, const std::string& records) {
        ImportMgmt::ImportListenerPtr listener(new ImportMgmt::ImportEntryListener(store));
        auto* writer = new ImportMgmt::ImportWriter();
        ImportMgmt::TxfImportMapper mapper(store, writer, listener);
        ImportMgmt::TxfFileImport file(&mapper);
        if (file.surveyBytes(kHeader + records) != ImportMgmt::TxfFileImport::Outcome::Importable)
            return {};
        listener->setImportSource(path);
        file.preview();
        return writer->getItems();
    }
    // A line's itemized list, "title=cents" an item.
    std::vector<std::string> listOf(const MVImmutableFormIdentifier& form, int field) {
        std::vector<std::string> items;
        for (const DataMgmt::ItemizedItem& item :
             federal.getTaxForm(form, 1).getFormField(MVImmutableIdentifier(field)).body("test").items)
            items.push_back(item.getTitle() + "=" + std::to_string(item.getValue()));
        return items;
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
    // Schedule B's first interest rows, "payer amount" each ("" for an
    // empty row).
    std::vector<std::string> interestRows(int count) {
        std::vector<std::string> rows;
        for (int row = 1; row <= count; ++row) {
            const std::string name = text(kScheduleB, 1, 1100 + row);
            const long paid = amount(kScheduleB, 1, row == 1 ? 39 : 1200 + row);
            rows.push_back(name.empty() && paid == 0 ? "" : name + " " + std::to_string(paid));
        }
        return rows;
    }
    // Schedule B line 2, the return figured.
    long interestTotal() {
        store.recalc(true, false);
        return amount(kScheduleB, 1, 1220);
    }
    // The sources the import record names, in its order.
    std::vector<std::string> recordedSources() {
        std::vector<std::string> sources;
        DataMgmt::TaxDataStore& body = *store.getBody();
        for (const ImportMgmt::ImportRecord::Section& section : ImportMgmt::ImportRecord::sectionsOf(
                 body.getEntryList(DataMgmt::kEntryListImport), body.getStringPool()))
            sources.push_back(section.source);
        return sources;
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
    // The same file, its path in capitals, is the same source: the path
    // finds the file, whose name is spelt in small letters.
    std::filesystem::create_directories(testdriver::posixPath("C:\\Downloads"));
    std::ofstream(testdriver::posixPath("C:\\Downloads") + "/checking.txf", std::ios::binary)
        << kHeader << checking;
    ASSERT_TRUE(import("C:\\DOWNLOADS\\CHECKING.TXF", checking));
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

// One bank's statement imported through the finance program's preview,
// then a TXF file whose records name the same bank (a certificate there),
// then the statement again: each file keeps its own row, and the statement
// again changes nothing and leaves one record of it.
TEST_F(TxfSourcesTest, AStatementsRowStaysItsOwnWhenAFileNamingTheSameBankComesAndItComesAgain) {
    const std::string statement = "TS\r\nN287\r\nC1\r\nL1\r\n$60.00\r\nPRiverside Bank\r\n^\r\n"
                                  "TS\r\nN287\r\nC1\r\nL2\r\n$60.00\r\nPRiverside Bank\r\n^\r\n";
    const std::string certificate = "TS\r\nN287\r\nC1\r\nL1\r\n$300.00\r\nPRiverside Bank\r\n^\r\n";
    const struct {
        const char* step;
        const char* path;
        bool previewed;
        const std::string& records;
        std::vector<std::string> rows;
        long line2;
        std::vector<std::string> sources;
    } steps[] = {
        {"the statement",
         "C:\\Statements\\Riverside.ofx",
         true,
         statement,
         {"Riverside Bank 120", "", ""},
         120,
         {"C:\\Statements\\Riverside.ofx"}},
        // 120 + 300 = 420
        {"the certificate's file",
         "C:\\Imports\\bank.txf",
         false,
         certificate,
         {"Riverside Bank 120", "Riverside Bank 300", ""},
         420,
         {"C:\\Statements\\Riverside.ofx", "C:\\Imports\\bank.txf"}},
        {"the statement again",
         "C:\\Statements\\Riverside.ofx",
         true,
         statement,
         {"Riverside Bank 120", "Riverside Bank 300", ""},
         420,
         {"C:\\Imports\\bank.txf", "C:\\Statements\\Riverside.ofx"}},
        {"the certificate's file again",
         "C:\\Imports\\bank.txf",
         false,
         certificate,
         {"Riverside Bank 120", "Riverside Bank 300", ""},
         420,
         {"C:\\Statements\\Riverside.ofx", "C:\\Imports\\bank.txf"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        ASSERT_TRUE(step.previewed ? importPreviewed(step.path, step.records)
                                   : import(step.path, step.records));
        EXPECT_EQ(interestRows(3), step.rows);
        EXPECT_EQ(interestTotal(), step.line2);
        EXPECT_EQ(recordedSources(), step.sources);
    }
}

// A statement file of two accounts at one bank (their records carry the
// account's number as their copy) beside another statement of that bank:
// each account keeps its own row and the other file's row stays.
TEST_F(TxfSourcesTest, AFileOfTwoStatementsKeepsEachAccountApartAndLeavesAnotherFilesRowAlone) {
    const std::string savings = "TS\r\nN287\r\nC1\r\nL1\r\n$120.00\r\nPRiverside Bank\r\n^\r\n";
    const std::string both = "TS\r\nN287\r\nC1\r\nL1\r\n$200.00\r\nPRiverside Bank\r\n^\r\n"
                             "TS\r\nN287\r\nC2\r\nL2\r\n$355.00\r\nPRiverside Bank\r\n^\r\n";
    const std::vector<std::string> rows = {"Riverside Bank 120", "Riverside Bank 200", "Riverside Bank 355",
                                           ""};
    for (const char* step : {"first", "again"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(importPreviewed("C:\\Statements\\savings.ofx", savings));
        ASSERT_TRUE(importPreviewed("C:\\Statements\\accounts.ofx", both));
        EXPECT_EQ(interestRows(4), rows);
        // 120 + 200 + 355 = 675
        EXPECT_EQ(interestTotal(), 675);
    }
}

// Two files of one name, each downloaded into a folder of its own (a
// bank's checking and savings accounts): two sources, each on its row, and
// the import record names each by its path.
TEST_F(TxfSourcesTest, TwoFilesOfOneNameInTwoFoldersAreTwoSources) {
    const std::string checking = "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n";
    const std::string savings = "TS\r\nN287\r\nC1\r\nL1\r\n$60.00\r\nPFirst Bank\r\n^\r\n";
    for (const char* step : {"first", "again"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(import("C:\\Checking\\download.txf", checking));
        ASSERT_TRUE(import("C:\\Savings\\download.txf", savings));
        EXPECT_EQ(interestRows(3), (std::vector<std::string>{"First Bank 140", "First Bank 60", ""}));
        EXPECT_EQ(interestTotal(), 200);
        EXPECT_EQ(recordedSources(),
                  (std::vector<std::string>{"C:\\Checking\\download.txf", "C:\\Savings\\download.txf"}));
    }
}

// A file is known by the file itself: imported again through a link to it,
// it replaces its own row; two files of one folder whose names differ only
// in the case of their letters are two files, each on its row.
TEST_F(TxfSourcesTest, AFileAndALinkToItAreOneSourceAndNamesDifferingInCaseAreTwo) {
    const struct {
        const char* path;
        const char* records;
    } files[] = {
        {"C:\\Imports\\bank.txf", "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n"},
        {"C:\\Imports\\Download.txf", "TS\r\nN287\r\nC1\r\nL1\r\n$60.00\r\nPHarbor Savings\r\n^\r\n"},
        {"C:\\Imports\\download.txf", "TS\r\nN287\r\nC1\r\nL1\r\n$25.00\r\nPHarbor Savings\r\n^\r\n"},
    };
    // Each file by its own name: the folder is looked up, the name kept as
    // it is spelt (the program's paths find a name in another case).
    std::filesystem::create_directories(testdriver::posixPath("C:\\Imports"));
    for (const auto& file : files) {
        const std::string name = std::string(file.path).substr(std::string("C:\\Imports\\").size());
        std::ofstream(testdriver::posixPath("C:\\Imports") + "/" + name, std::ios::binary)
            << kHeader << file.records;
    }
    std::filesystem::create_directories(testdriver::posixPath("C:\\Links"));
    std::filesystem::create_symlink(testdriver::posixPath("C:\\Imports\\bank.txf"),
                                    testdriver::posixPath("C:\\Links\\bank-link.txf"));

    ASSERT_TRUE(import("C:\\Imports\\bank.txf", files[0].records));
    ASSERT_TRUE(import("C:\\Links\\bank-link.txf", files[0].records));
    ASSERT_TRUE(import("C:\\Imports\\Download.txf", files[1].records));
    ASSERT_TRUE(import("C:\\Imports\\download.txf", files[2].records));
    EXPECT_EQ(interestRows(4),
              (std::vector<std::string>{"First Bank 140", "Harbor Savings 60", "Harbor Savings 25", ""}));
    // 140 + 60 + 25 = 225
    EXPECT_EQ(interestTotal(), 225);
    EXPECT_EQ(recordedSources(),
              (std::vector<std::string>{"C:\\Imports\\bank.txf", "C:\\Imports\\Download.txf",
                                        "C:\\Imports\\download.txf"}));
}

// A return saved before rows remembered their source: the statement's row
// remembers nothing, and the import record names the statement by its
// name alone. A TXF file naming the same bank takes a row of its own (the
// record says whose the row is); the statement again, from its folder,
// takes its row back and its record replaces the one kept by name.
TEST_F(TxfSourcesTest, AStatementsRowOfAnOlderReturnIsKnownByTheImportRecord) {
    for (const auto& [field, value] : {std::pair{1101, "Riverside Bank"}, std::pair{39, "120"}}) {
        federal.setFieldValue(kScheduleB, MVImmutableIdentifier(field), 1, value, false);
        federal.getTaxForm(kScheduleB, 1).getFormField(MVImmutableIdentifier(field)).body("test").imported =
            true;
    }
    DataMgmt::TaxDataStore& body = *store.getBody();
    Utils::StringPool& strings = body.getStringPool();
    DataMgmt::EntryList& record = body.getEntryList(DataMgmt::kEntryListImport);
    for (const char* heading : {"Money Financial Data", "Source: Statements2006.ofx"})
        record.addItem(strings.addString(heading), MVImmutableFormIdentifier(0, false), 0,
                       MVImmutableIdentifier(0), 0, DataMgmt::kEntryItemHeading);
    record.addItem(strings.addString("120"), kScheduleB, 1, MVImmutableIdentifier(39),
                   strings.addString("Riverside Bank"), DataMgmt::kEntryItemAccumulated);

    ASSERT_TRUE(
        import("C:\\Imports\\bank.txf", "TS\r\nN287\r\nC1\r\nL1\r\n$300.00\r\nPRiverside Bank\r\n^\r\n"));
    EXPECT_EQ(interestRows(3), (std::vector<std::string>{"Riverside Bank 120", "Riverside Bank 300", ""}));
    ASSERT_TRUE(importPreviewed("C:\\Samples\\Statements2006.ofx",
                                "TS\r\nN287\r\nC1\r\nL1\r\n$125.00\r\nPRiverside Bank\r\n^\r\n"));
    EXPECT_EQ(interestRows(3), (std::vector<std::string>{"Riverside Bank 125", "Riverside Bank 300", ""}));
    EXPECT_EQ(recordedSources(),
              (std::vector<std::string>{"C:\\Imports\\bank.txf", "C:\\Samples\\Statements2006.ofx"}));
}

// The record of imports stays the size of one import however often the
// same file comes again.
TEST_F(TxfSourcesTest, TheSameFileImportedAgainAndAgainLeavesOneRecordOfIt) {
    const std::string records = "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n"
                                "TS\r\nN460\r\nC1\r\nL1\r\n$1000.00\r\nPMaple Foods\r\n^\r\n"
                                "TS\r\nN999\r\nC1\r\nL1\r\n$5.00\r\nPNo Line\r\n^\r\n";
    ASSERT_TRUE(import("C:\\Imports\\year.txf", records));
    const std::vector<std::string> once = importLines();
    for (int again = 2; again <= 25; ++again)
        ASSERT_TRUE(import("C:\\Imports\\year.txf", records));
    EXPECT_EQ(importLines(), once);
    EXPECT_EQ(interestRows(2), (std::vector<std::string>{"First Bank 140", ""}));
    EXPECT_EQ(federal.getFormCount(kW2), 1);
}

// A W-2 the file brought in, deleted since: the import record names its
// lines as of a deleted copy, the later W-2's lines follow that W-2 to its
// new number, and the file imported again would bring the deleted one back.
TEST_F(TxfSourcesTest, AW2DeletedSinceItsImportIsNamedAsDeletedAndImportingAgainWouldBringItBack) {
    const std::string jobs = "TS\r\nN460\r\nC1\r\nL1\r\n$30000.00\r\nPMaple Foods\r\n^\r\n"
                             "TS\r\nN460\r\nC2\r\nL1\r\n$12000.00\r\nPCedar Clinic\r\n^\r\n";
    ASSERT_TRUE(import("C:\\Imports\\jobs.txf", jobs));
    ASSERT_EQ(federal.getFormCount(kW2), 2);
    DataMgmt::TaxDataMgrHandle::getInstance().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), 1);
    ASSERT_EQ(federal.getFormCount(kW2), 1);

    DataMgmt::TaxDataStore& body = *store.getBody();
    std::vector<std::string> wages;
    const DataMgmt::EntryList now = ImportMgmt::ImportRecord::current(body);
    for (auto it = now.getIterator(); !it.atEOL(); it.next())
        if (it.getEntryItem()->getFieldId().getImmutableID() == kWages)
            wages.push_back(std::to_string(it.getEntryItem()->getFormatCode()) + " copy " +
                            std::to_string(it.getEntryItem()->getCopyNumber()) + " " +
                            body.getStringPool().findString(it.getEntryItem()->getEntryStringId()));
    EXPECT_EQ(wages, (std::vector<std::string>{"5 copy 1 30000", "1 copy 1 12000"}));

    // What the file would write, collected as the import does before it asks.
    ImportMgmt::ImportListenerPtr listener(new ImportMgmt::ImportEntryListener(store));
    auto* writer = new ImportMgmt::ImportWriter();
    ImportMgmt::TxfImportMapper mapper(store, writer, listener);
    ImportMgmt::TxfFileImport file(&mapper);
    ASSERT_EQ(file.surveyBytes(kHeader + jobs), ImportMgmt::TxfFileImport::Outcome::Importable);
    listener->setImportSource("C:\\Imports\\jobs.txf");
    file.preview();
    const std::vector<ImportMgmt::ImportRecord::DeletedCopy> back =
        ImportMgmt::formsBroughtBack(body, "C:\\Imports\\jobs.txf", writer->getItems());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(ImportMgmt::ImportRecord::describe(body, back[0]), "W-2 of Maple Foods (copy 1)");
    // Another file brings back nothing of this one's.
    EXPECT_TRUE(ImportMgmt::formsBroughtBack(body, "C:\\Imports\\other.txf", writer->getItems()).empty());
}

// A return saved before the import record followed its copies: Cedar
// Clinic's W-2 (copy 2 of 3) deleted, the record kept the numbers the W-2s
// had at the import. Opened, the record finds Birch Books' W-2 at its
// number now, and names Cedar Clinic's as deleted.
TEST_F(TxfSourcesTest, AnOlderReturnsRecordFindsAW2MovedDownByADeletionAndNamesTheDeletedOne) {
    ASSERT_TRUE(import("C:\\Imports\\jobs.txf",
                       "TS\r\nN460\r\nC1\r\nL1\r\n$30000.00\r\nPMaple Foods\r\n^\r\n"
                       "TS\r\nN460\r\nC2\r\nL1\r\n$12000.00\r\nPCedar Clinic\r\n^\r\n"
                       "TS\r\nN460\r\nC3\r\nL1\r\n$3000.00\r\nPBirch Books\r\n^\r\n"));
    ASSERT_EQ(federal.getFormCount(kW2), 3);
    // The record as such a return kept it: each line with its copy's number at the import.
    DataMgmt::TaxDataStore& body = *store.getBody();
    DataMgmt::EntryList& record = body.getEntryList(DataMgmt::kEntryListImport);
    DataMgmt::EntryList kept(DataMgmt::kEntryListImport, record.getName());
    for (auto it = record.getIterator(); !it.atEOL(); it.next())
        kept.addItem(DataMgmt::EntryItemPtr(new DataMgmt::EntryItem(*it.getEntryItem())));
    record = kept;
    DataMgmt::TaxDataMgrHandle::getInstance().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), 2);
    ImportMgmt::ImportRecord::attachCopies(body);

    std::vector<std::string> wages;
    const DataMgmt::EntryList now = ImportMgmt::ImportRecord::current(body);
    for (auto it = now.getIterator(); !it.atEOL(); it.next())
        if (it.getEntryItem()->getFieldId().getImmutableID() == kWages)
            wages.push_back(std::to_string(it.getEntryItem()->getFormatCode()) + " copy " +
                            std::to_string(it.getEntryItem()->getCopyNumber()) + " " +
                            body.getStringPool().findString(it.getEntryItem()->getEntryStringId()));
    EXPECT_EQ(wages, (std::vector<std::string>{"1 copy 1 30000", "5 copy 2 12000", "1 copy 2 3000"}));
}

// A form the return keeps once, deleted since a file's import (Schedule B,
// whose rows the file filled), comes back with any of the file's items for it.
TEST_F(TxfSourcesTest, AFormKeptOnceDeletedSinceItsImportWouldComeBackWithTheFile) {
    const std::string bank = "TS\r\nN287\r\nC1\r\nL1\r\n$75.00\r\nPHarbor Savings\r\n^\r\n";
    ASSERT_TRUE(import("C:\\Imports\\bank.txf", bank));
    DataMgmt::TaxDataMgrHandle::getInstance().deleteFormCopy(federal,
                                                             federal.getTaxFormDescriptor(kScheduleB), 1);
    ImportMgmt::ImportListenerPtr listener(new ImportMgmt::ImportEntryListener(store));
    auto* writer = new ImportMgmt::ImportWriter();
    ImportMgmt::TxfImportMapper mapper(store, writer, listener);
    ImportMgmt::TxfFileImport file(&mapper);
    ASSERT_EQ(file.surveyBytes(kHeader + bank), ImportMgmt::TxfFileImport::Outcome::Importable);
    listener->setImportSource("C:\\Imports\\bank.txf");
    file.preview();
    DataMgmt::TaxDataStore& body = *store.getBody();
    const std::vector<ImportMgmt::ImportRecord::DeletedCopy> back =
        ImportMgmt::formsBroughtBack(body, "C:\\Imports\\bank.txf", writer->getItems());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(ImportMgmt::ImportRecord::describe(body, back[0]), "Schedule B");
}

// A finance program's year of gifts to charity, each a transaction (a detail
// record with its date, payee and account), as the Quicken converter and
// finance programs' TXF exports write them; and a W-2.
const std::string kGiftsAndPay = "TD\r\nN280\r\nC1\r\nL1\r\nD11/20/2006\r\n$250.00\r\n"
                                 "X11/20/2006 Red Cross (Checking)\r\n^\r\n"
                                 "TD\r\nN280\r\nC1\r\nL1\r\nD12/05/2006\r\n$150.00\r\n"
                                 "X12/05/2006 Food Bank (Visa Card)\r\n^\r\n"
                                 "TS\r\nN460\r\nC1\r\nL1\r\n$52,000.00\r\nPHarbor Freight Lines\r\n^\r\n"
                                 "TS\r\nN461\r\nC1\r\nL1\r\n$6,000.00\r\nPHarbor Freight Lines\r\n^\r\n";
const MVImmutableFormIdentifier kScheduleA(2, false);
constexpr int kGifts = 2152;

// Each transaction of a line the return has once is an item of its own of
// the line's list, which the person sees and can change or remove by itself;
// beside what the person typed, and replaced (not added to) when the file
// comes again.
TEST_F(TxfSourcesTest, EachTransactionOfALineIsAnItemOfItsListByItsDateAndPayee) {
    federal.setFieldValue(kScheduleA, MVImmutableIdentifier(kGifts), 1, "75", false);
    for (const char* step : {"first", "again"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(import("C:\\Imports\\gifts.txf", kGiftsAndPay));
        EXPECT_EQ(listOf(kScheduleA, kGifts),
                  (std::vector<std::string>{"Your entry=7500", "11/20/2006 Red Cross (Checking)=25000",
                                            "12/05/2006 Food Bank (Visa Card)=15000"}));
        // 75 + 250 + 150 = 475
        EXPECT_EQ(amount(kScheduleA, 1, kGifts), 475);
    }
}

// What the person changed since a file's last import is named before the
// file comes again: an item of a line's list changed or removed, an amount
// of a form typed over. Another file's import changes nothing of theirs;
// the file imported again puts back what it holds.
TEST_F(TxfSourcesTest, WhatThePersonChangedSinceAFilesImportIsNamedBeforeItComesAgain) {
    const std::string gifts = "C:\\Imports\\gifts.txf";
    ASSERT_TRUE(import(gifts, kGiftsAndPay));
    EXPECT_TRUE(
        ImportMgmt::amountsChangedSince(*store.getBody(), gifts, collected(gifts, kGiftsAndPay)).empty());
    // What the import wrote is kept with the return: saved and opened again.
    testdriver::writeFile("C:\\Returns\\gifts.m06", "");
    PersistanceMgmt::StoreFiles::save(*store.getBody(), IOMgmt::FileName("C:\\Returns\\gifts.m06"));
    store = DataMgmt::TaxDataStoreHandle(PersistanceMgmt::StoreFiles::load(
        Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
            IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\Returns\\gifts.m06")), Primitives::kOwnReturnFile)),
        DataMgmt::TaxDataMgr::getInstance().getCatalog()));
    federal = store.getTaxReturn(DataMgmt::kFederalReturn);
    DataMgmt::TaxDataStore& body = *store.getBody();
    EXPECT_TRUE(ImportMgmt::amountsChangedSince(body, gifts, collected(gifts, kGiftsAndPay)).empty());

    // The Red Cross gift was 100.00 deductible; the food bank's is removed;
    // the wages were 50,000.
    DataMgmt::FormField& line =
        federal.getTaxForm(kScheduleA, 1).getFormField(MVImmutableIdentifier(kGifts)).body("test");
    line.items = {DataMgmt::ItemizedItem("11/20/2006 Red Cross (Checking)", 10000)};
    line.setValue("100");
    federal.setFieldValue(kW2, MVImmutableIdentifier(kWages), 1, "50000", false);
    EXPECT_EQ(
        ImportMgmt::amountsChangedSince(body, gifts, collected(gifts, kGiftsAndPay)),
        (std::vector<std::string>{
            "Schedule A line 15b, Other gifts by cash or check: 11/20/2006 Red Cross (Checking) 250.00, "
            "which you "
            "changed to 100.00",
            "Schedule A line 15b, Other gifts by cash or check: 12/05/2006 Food Bank (Visa Card) 150.00, "
            "which you "
            "removed",
            "W-2 of Harbor Freight Lines (copy 1) line 1, Wages, tips, other compensation: 52,000, which you "
            "changed to 50,000"}));
    EXPECT_TRUE(ImportMgmt::amountsChangedSince(body, "C:\\Imports\\other.txf",
                                                collected("C:\\Imports\\other.txf", kGiftsAndPay))
                    .empty());

    ASSERT_TRUE(import(gifts, kGiftsAndPay));
    EXPECT_EQ(amount(kScheduleA, 1, kGifts), 400);
    EXPECT_EQ(amount(kW2, 1, kWages), 52000);
    EXPECT_TRUE(ImportMgmt::amountsChangedSince(body, gifts, collected(gifts, kGiftsAndPay)).empty());
}

// The same W-2 in a second file (a download saved again under another
// name) would count the wages twice: it is named, with the file the return
// has it from; one of other amounts, or the same file again, is not.
TEST_F(TxfSourcesTest, AW2TheReturnHasFromAnotherFileIsNamedBeforeASecondOneIsAdded) {
    const std::string payroll = "TS\r\nN460\r\nC1\r\nL1\r\n$52,000.00\r\nPHarbor Freight Lines\r\n^\r\n"
                                "TS\r\nN461\r\nC1\r\nL1\r\n$6,000.00\r\nPHarbor Freight Lines\r\n^\r\n";
    ASSERT_TRUE(import("C:\\Imports\\payroll.txf", payroll));
    DataMgmt::TaxDataStore& body = *store.getBody();
    const std::string again = "C:\\Imports\\payroll (1).txf";
    EXPECT_EQ(
        ImportMgmt::formsAlreadyHeld(body, again, collected(again, payroll)),
        (std::vector<std::string>{"W-2 of Harbor Freight Lines (copy 1): wages 52,000, federal income tax "
                                  "withheld 6,000, imported from C:\\Imports\\payroll.txf"}));
    EXPECT_TRUE(ImportMgmt::formsAlreadyHeld(body, "C:\\Imports\\payroll.txf",
                                             collected("C:\\Imports\\payroll.txf", payroll))
                    .empty());
    const std::string raise = "TS\r\nN460\r\nC1\r\nL1\r\n$54,000.00\r\nPHarbor Freight Lines\r\n^\r\n"
                              "TS\r\nN461\r\nC1\r\nL1\r\n$6,000.00\r\nPHarbor Freight Lines\r\n^\r\n";
    EXPECT_TRUE(ImportMgmt::formsAlreadyHeld(body, again, collected(again, raise)).empty());
}

// A payer's name longer than Schedule B's 30 characters is cut to fit, and
// the import report says so.
TEST_F(TxfSourcesTest, APayersNameCutToTheFormsWidthIsNamedInTheImportReport) {
    ASSERT_TRUE(
        import("C:\\Imports\\bank.txf",
               "TS\r\nN287\r\nC1\r\nL1\r\n$75.00\r\nPRiverside Community Savings Bank of Ohio\r\n^\r\n"));
    EXPECT_EQ(text(kScheduleB, 1, 1101), "Riverside Community Savings Ba");
    EXPECT_THAT(
        importLines(),
        ::testing::Contains("3:Cut to the form's width: Interest payer 1 \"Riverside Community Savings "
                            "Bank of Ohio\" is longer than the 30 characters the form holds; it is "
                            "entered as \"Riverside Community Savings Ba\"."));
}

} // namespace txfsources
