/*
 * Checks how TXF text becomes records, from the header through each record's fields to the filter
 * that decides what reaches the mapper. The tests write a text to one fixed path, open it with a
 * processor and call nextRecord until it returns null; some go on to processRecord or run the
 * whole importer. A recording mapper supplies the format of each refnum and notes what it
 * receives, so known refnums must be registered before a file is read. Edge cases cover line ends,
 * control bytes, overlong lines, numbers out of range and files that span many chunks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "import/importers/TXFImportProcessor.h"
#include "import/importers/TxfImporter.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"

namespace {

using importtest::RecordingMapper;

// Each write replaces the file before it, so a test can read several texts in turn.
const char kFile[] = "C:\\Data\\finance.txf";
const std::string kHeader = "V042\nAQuicken\nD02/11/2007\n^\n";

class TxfReaderTest : public testdriver::SessionTest {
protected:
    // Every record the reader answers for the file, before any filter.
    std::vector<TxfRecord> readRecords(const std::string& text) {
        testdriver::writeFile(kFile, text);
        std::unique_ptr<TXFFileImportProcessor> processor(createTxfFileProcessor(&mapper));
        std::vector<TxfRecord> records;
        // A file that does not open gives an empty list, the same as a file without records; tests
        // that care about the difference call open themselves.
        if (!processor->open(kFile))
            return records;
        // Records are copied by value, because the list outlives the processor that owns the
        // originals.
        while (TxfRecord* record = processor->nextRecord())
            records.push_back(*record);
        return records;
    }

    // The records the mapper receives when the TXF importer reads the file.
    bool importFile(const std::string& text) {
        testdriver::writeFile(kFile, text);
        ImportMgmt::TxfImporter importer;
        // The importer works on a copy of the fixture's mapper. The refnums made known beforehand
        // go along with it, but what it records does not come back to the fixture's own mapper.
        importer.setImportMapper(ImportMgmt::ImportMapperPtr(new RecordingMapper(mapper)));
        // Only borrowed: the importer keeps the mapper alive, so its records must be copied out
        // before the importer goes.
        RecordingMapper* used = static_cast<RecordingMapper*>(importer.getImportMapper().get());
        bool ok = importer.importTxfFile(kFile);
        // Assigned on failure too, so a refused file leaves no records from an earlier import
        // behind.
        mapped = used->records;
        return ok;
    }

    RecordingMapper mapper;
    std::vector<TxfRecord> mapped;
};

// The last three fields are compared only where the file opens.
struct HeaderCase {
    const char* name;
    std::string text;
    bool opens;
    const char* version;
    const char* application;
    const char* date;
};

// The first line that is not blank must be a V line, in either case, though the version is taken
// only from a capital V. Unknown letters are passed over, and a header cut off by the end of the
// file still counts, even when its last line has no line end.
TEST_F(TxfReaderTest, OpenReadsTheHeaderOrRefusesWhatIsNoTxfFile) {
    const HeaderCase cases[] = {
        {"plain header", kHeader, true, "042", "Quicken", "02/11/2007"},
        {"blank first line and CR LF", "\r\n\r\nV042\r\nAQuicken\r\n^\r\n", true, "042", "Quicken", ""},
        {"lower-case v passes but is not kept", "v042\nAQuicken\n^\n", true, "", "Quicken", ""},
        {"unknown letters in the header", "V1\n!note\nZzz\n^\n", true, "1", "", ""},
        {"header without its end line", "V042\nAQuicken", true, "042", "Quicken", ""},
        {"empty file", "", false, "", "", ""},
        {"only line ends", "\n\r\n\n", false, "", "", ""},
        {"first line is not a V line", "AQuicken\nV042\n^\n", false, "", "", ""},
    };
    for (const HeaderCase& c : cases) {
        testdriver::writeFile(kFile, c.text);
        TXFFileImportProcessor processor(&mapper);
        EXPECT_EQ(processor.open(kFile), c.opens) << c.name;
        if (!c.opens)
            continue;
        EXPECT_EQ(processor.getVersion(), c.version) << c.name;
        EXPECT_EQ(processor.getApplication(), c.application) << c.name;
        EXPECT_EQ(processor.getExportDate(), c.date) << c.name;
    }
}

// Each case must come back as false and not crash, the null path included.
TEST_F(TxfReaderTest, OpenFailsForFilesThatCannotBeReachedOrOpened) {
    TXFFileImportProcessor processor(&mapper);
    EXPECT_FALSE(processor.open("C:\\Data\\missing.txf"));
    EXPECT_FALSE(TXFFileImportProcessor(&mapper).open("\\\\server\\share\\finance.txf"));
    EXPECT_FALSE(TXFFileImportProcessor(&mapper).open("Q:\\unmapped\\finance.txf"));
    EXPECT_FALSE(TXFFileImportProcessor(&mapper).open(nullptr));
    // A folder with the right extension exists but still cannot be read as a file.
    testdriver::makeFolder("C:\\Data\\folder.txf");
    EXPECT_FALSE(TXFFileImportProcessor(&mapper).open("C:\\Data\\folder.txf"));
    // The base processor has no source of its own.
    EXPECT_FALSE(TXFImportProcessor(&mapper, 205).open(kFile));
    EXPECT_EQ(TXFImportProcessor(&mapper, 205).nextRecord(), nullptr);
}

TEST_F(TxfReaderTest, ARecordGivesItsFieldsAndPlacesItsValueByTheRefnumsFormat) {
    // Must come before the reading, since the reader asks for the format when it meets the refnum.
    mapper.know(287, 1);
    std::vector<TxfRecord> records =
        readRecords(kHeader + "TS\nN287\nC1\nL1\nXFirst detail\nXSecond detail\n$123.45\n^\n");
    ASSERT_EQ(records.size(), 1u);
    const TxfRecord& record = records[0];
    EXPECT_EQ(record.recordType, 'S');
    EXPECT_EQ(record.refnum, 287);
    EXPECT_EQ(record.copy, 1);
    EXPECT_EQ(record.lineNumber, 1);
    EXPECT_EQ(record.format, 1);
    // Of several X lines the first is kept, unlike value lines, where a later one can replace an
    // earlier one.
    EXPECT_STREQ(record.detail, "First detail");
    EXPECT_STREQ(record.values[0], "123.45");
    // Values that the format does not fill are empty strings.
    for (int i = 1; i < 6; ++i)
        EXPECT_STREQ(record.values[i], "") << i;
}

struct PlacementCase {
    std::int16_t format;
    // The digit in each line is its position in the record, so an expected value names the line it
    // came from.
    std::string lines;
    const char* values[6];
};

// Lines are placed by their letter and by how often it has occurred. In format 4 the P line goes
// first, the first D second and the last D third, then the first $ and the last $; "D3" and "$6"
// are overwritten by "D4" and "$7". Formats 0 and 9 place nothing.
TEST_F(TxfReaderTest, ValueLinesArePlacedByTheFormatTable) {
    const PlacementCase cases[] = {
        {1, "$1\nP2\nD3\n$4\n", {"4", "", "", "", "", ""}},
        {2, "P1\nD2\n$3\nP4\n", {"4", "", "", "", "", ""}},
        {3, "P1\n$2\nD3\n", {"2", "1", "", "", "", ""}},
        {4, "P1\nD2\nD3\nD4\n$5\n$6\n$7\n", {"1", "2", "4", "5", "7", ""}},
        {5, "P1\nD2\nD3\n$4\n$5\n$6\n$7\n", {"1", "2", "3", "4", "5", "7"}},
        {6, "P1\nD2\n$3\n", {"2", "3", "1", "", "", ""}},
        {0, "P1\nD2\n$3\n", {"", "", "", "", "", ""}},
        {9, "P1\nD2\n$3\n", {"", "", "", "", "", ""}},
    };
    for (const PlacementCase& c : cases) {
        // Replaces the format given to refnum 500 by the case before.
        mapper.know(500, c.format);
        std::vector<TxfRecord> records = readRecords(kHeader + "TS\nN500\n" + c.lines + "^\n");
        ASSERT_EQ(records.size(), 1u) << "format " << c.format;
        EXPECT_EQ(records[0].format, c.format);
        for (int i = 0; i < 6; ++i)
            EXPECT_STREQ(records[0].values[i], c.values[i]) << "format " << c.format << " value " << i + 1;
    }
}

TEST_F(TxfReaderTest, ValueLinesBeforeTheRefnumAreLostAndUnknownRefnumsHaveNoFormat) {
    mapper.know(287, 1);
    // The $9.99 line comes when no refnum, and so no format, is known; it is not held back for the
    // N287 that follows. Refnum 4242 has format 0, so its $5 finds no place either.
    std::vector<TxfRecord> records = readRecords(kHeader + "$9.99\nTS\nN287\n^\nTS\nN4242\n$5\n^\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0].values[0], "");
    EXPECT_EQ(records[1].refnum, 4242);
    EXPECT_EQ(records[1].format, 0);
    EXPECT_STREQ(records[1].values[0], "");
}

TEST_F(TxfReaderTest, NumbersAreReadAsTheirLeadingDigits) {
    // Leading blanks and a sign are accepted, and reading stops at the first character that is not
    // a digit: " 287abc" gives 287 and "+7x" gives 7. Without any digits the number is 0.
    std::vector<TxfRecord> records =
        readRecords(kHeader + "N 287abc\nC-2\nL+7x\n^\nNabc\nC\nL99999999999999999999\n^\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].refnum, 287);
    EXPECT_EQ(records[0].copy, -2);
    EXPECT_EQ(records[0].lineNumber, 7);
    EXPECT_EQ(records[1].refnum, 0);
    EXPECT_EQ(records[1].copy, 0);
}

TEST_F(TxfReaderTest, TheShapeOfTheFileDecidesWhereRecordsBeginAndEnd) {
    mapper.know(287, 1);
    // Two end lines in a row give an empty record.
    std::vector<TxfRecord> records = readRecords(kHeader + "TS\nN287\n^\n^\n");
    ASSERT_EQ(records.size(), 2u);
    // The empty record has refnum 0 and type 0, the values that stand for a missing N or T line.
    EXPECT_EQ(records[1].refnum, 0);
    EXPECT_EQ(records[1].recordType, 0);

    // A last record without its end line still counts; a last line without
    // a line end is dropped.
    records = readRecords(kHeader + "TS\nN287\n$1.00\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].values[0], "1.00");
    records = readRecords(kHeader + "TS\nN287\n$1.00");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].values[0], "");

    // Without the header's end line nothing becomes a record.
    EXPECT_TRUE(readRecords("V042\nTS\nN287\n$1.00\n").empty());
    // Empty lines and CR LF pairs vanish.
    records = readRecords("V042\r\n^\r\n\r\nTS\r\n\r\nN287\r\n$2.00\r\n^\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].values[0], "2.00");
}

// A control byte other than the line ends cuts its line in two: the record
// is refused and handed to the mapper as such, never read cut short, while
// accented letters stay text.
TEST_F(TxfReaderTest, ARecordWithALineCutByAControlByteIsRefusedWhileAccentedLettersStayText) {
    using namespace std::string_literals;
    // Format 6 puts the D line in values[0], the $ line in values[1] and the P line in values[2],
    // which is why the payer is looked up last.
    mapper.know(287, 6);
    std::vector<TxfRecord> records =
        readRecords(kHeader + "TS\nN287\nPCaf\xe9 Ren\xe9\nD12/31/2006\n$5\n^\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].values[2], "Caf\xe9 Ren\xe9");
    EXPECT_STREQ(records[0].values[0], "12/31/2006");
    EXPECT_STREQ(records[0].values[1], "5");

    mapper.know(460, 1);
    const struct {
        const char* name;
        // The texts with a NUL need the s suffix, which keeps the literal's full length; built
        // from a plain character pointer, the string would end at the NUL. One literal is split
        // after \0, because a digit directly behind it would be read as part of the escape.
        std::string file;
        // One flag for each record in file order. The header has none, so a tab inside it refuses
        // nothing.
        std::vector<bool> refused;
    } cases[] = {
        {"a tab inside a line",
         kHeader + "TS\nN287\nPCaf\xe9\tD12/31/2006\n$5\n^\nTS\nN460\n$1\n^\n",
         {true, false}},
        {"a NUL in the last line, whose rest the file ends without a line end",
         kHeader + "TS\nN460\n$1\n^\nTS\nN460\n$10\0"s
                   "0.00",
         {false, true}},
        {"a NUL at the end of the file", kHeader + "TS\nN460\n$10\0"s, {false}},
        {"a tab in the header", "V042\nAFinance\tProgram\n^\nTS\nN460\n$1\n^\n", {false}},
        {"a NUL after the header's end on its line",
         "V042\n^\0"s
         "TS\nN460\n$1\n^\nTS\nN460\n$1\n^\n",
         {true, false}},
    };
    for (const auto& c : cases) {
        testdriver::writeFile(kFile, c.file);
        TXFFileImportProcessor processor(&mapper);
        ASSERT_TRUE(processor.open(kFile)) << c.name;
        std::vector<bool> refused;
        while (TxfRecord* record = processor.nextRecord()) {
            // Speaks of the record just returned, so it has to be asked before nextRecord moves
            // on.
            refused.push_back(processor.isRecordRefused());
            // Called for refused records as well, since this is the step that tells the mapper of
            // them.
            processor.processRecord(record);
        }
        EXPECT_EQ(refused, c.refused) << c.name;
        // The mapper hears of each refused record, by its number in the file.
        std::vector<long> told;
        for (std::size_t n = 0; n < refused.size(); ++n)
            if (refused[n])
                told.push_back(static_cast<long>(n) + 1);
        EXPECT_EQ(mapper.refused, told) << c.name;
        // The mapper serves all the cases, and its list would otherwise carry over into the next
        // comparison.
        mapper.refused.clear();
    }
}

TEST_F(TxfReaderTest, VeryLongLinesAreCutAndTheRestOfTheLineIsDropped) {
    mapper.know(287, 2);
    const std::string longText(5000, 'p');
    std::vector<TxfRecord> records =
        readRecords(kHeader + "TS\nN287\nP" + longText + "\nX" + std::string(200, 'x') + "\n$7\n^\n");
    ASSERT_EQ(records.size(), 1u);
    // 78 characters are kept. Format 2 takes its value from the P line, so the $7 line has no
    // effect here.
    EXPECT_EQ(std::string(records[0].values[0]), std::string(78, 'p'));
    EXPECT_EQ(std::string(records[0].detail), std::string(78, 'x'));
    EXPECT_EQ(records[0].refnum, 287); // the next lines are read as lines
}

struct FilterCase {
    std::int16_t refnum;
    // 0 stands for a record without a T line.
    char recordType;
    bool fromFile;
    bool fromMoneyExport;
};

// Plain refnums such as 287 are taken unless they are details. For capital gains such as 321 and
// 682 the file reader wants details only and also refuses a missing type, while the Money export
// takes them whatever their type. Refnum 320, just below the range, is treated as plain.
TEST_F(TxfReaderTest, TheFilterTakesDetailRecordsOnlyForCapitalGains) {
    const FilterCase cases[] = {
        {287, 'S', true, true},  {287, 'D', false, false}, {287, 0, true, true},    {321, 'D', true, true},
        {321, 'S', false, true}, {322, 'D', true, true},   {323, 'S', false, true}, {324, 'D', true, true},
        {682, 'D', true, true},  {682, 'S', false, true},  {682, 0, false, true},   {320, 'D', false, false},
        {0, 0, true, true},
    };
    TXFFileImportProcessor fileReader(&mapper);
    TXFImportProcessor moneyExport(&mapper, 205);
    for (const FilterCase& c : cases) {
        EXPECT_EQ(fileReader.isRecordAccepted(c.refnum, c.recordType), c.fromFile)
            << c.refnum << c.recordType;
        EXPECT_EQ(moneyExport.isRecordAccepted(c.refnum, c.recordType), c.fromMoneyExport)
            << c.refnum << c.recordType;
    }
}

TEST_F(TxfReaderTest, TheImporterHandsAcceptedRecordsOfKnownRefnumsToTheMapper) {
    mapper.know(287, 1);
    mapper.know(321, 5);
    // Without this the empty record at the end would be dropped as unknown, as 9999 is.
    mapper.know(0, 1);
    ASSERT_TRUE(importFile(kHeader + "TS\nN287\n$100.00\n^\n" // handed on
                                     "TD\nN287\n$1.00\n^\n"   // detail of a plain refnum: dropped
                                     "TD\nN321\nPStock\nD01/02/2006\nD06/30/2006\n$10\n$12\n^\n" // handed on
                                     "TS\nN321\n$5\n^\n"  // capital-gain summary: dropped
                                     "TS\nN9999\n$3\n^\n" // unknown refnum: dropped
                                     "^\n"));             // empty record, refnum 0 known here
    // Three of the six records get through: the 287 summary, the 321 detail and the empty one.
    ASSERT_EQ(mapped.size(), 3u);
    EXPECT_EQ(mapped[0].refnum, 287);
    EXPECT_STREQ(mapped[0].values[0], "100.00");
    EXPECT_EQ(mapped[1].refnum, 321);
    // Format 5 fills the values with the payer, two dates and then the amounts, so the sale date
    // stands in values[2] and the second amount, 12, in values[4].
    EXPECT_STREQ(mapped[1].values[0], "Stock");
    EXPECT_STREQ(mapped[1].values[2], "06/30/2006");
    EXPECT_STREQ(mapped[1].values[4], "12");
    EXPECT_EQ(mapped[2].refnum, 0);

    EXPECT_FALSE(importFile("Not a TXF file\n"));
    // Shows that the three records of the import before are gone, not merely that nothing was
    // added.
    EXPECT_TRUE(mapped.empty());
}

TEST_F(TxfReaderTest, TheMoneyExportHandsOnCapitalGainSummaries) {
    mapper.know(321, 1);
    TXFImportProcessor moneyExport(&mapper, 205);
    // The braces zero the whole record, so the fields not set below are empty strings or 0.
    TxfRecord record{};
    record.recordType = 'S';
    record.refnum = 321;
    std::strcpy(record.values[0], "42.00");
    // Works on a record built by hand; no source has to be opened first.
    moneyExport.processRecord(&record);
    ASSERT_EQ(mapper.records.size(), 1u);
    EXPECT_STREQ(mapper.records[0].values[0], "42.00");
    EXPECT_EQ(mapper.tokens[0].getFieldId(), 321);

    TXFFileImportProcessor fileReader(&mapper);
    fileReader.processRecord(&record);
    // Still one record: the file reader's filter refused the very summary that the Money export
    // passed on.
    EXPECT_EQ(mapper.records.size(), 1u);
}

TEST_F(TxfReaderTest, AReaderWithoutMapperReadsAndHandsOnNothing) {
    testdriver::writeFile(kFile, kHeader + "TS\nN287\n$1\n^\n");
    TXFFileImportProcessor processor(nullptr);
    ASSERT_TRUE(processor.open(kFile));
    TxfRecord* record = processor.nextRecord();
    ASSERT_NE(record, nullptr);
    // With no mapper to ask, the refnum has no format, so the amount is not placed.
    EXPECT_EQ(record->format, 0);
    // Has to do nothing when there is no mapper, rather than call through the null pointer.
    processor.processRecord(record);
    EXPECT_EQ(processor.nextRecord(), nullptr);
}

TEST_F(TxfReaderTest, NumbersBeyondTheirRangeWrapAsTheLibraryReadsThem) {
    struct Case {
        const char* text;
        std::int32_t copy;
    };
    // Past the 64-bit limit the number is held at that limit and then cut
    // to its low 32 bits; within it, only the low 32 bits are kept.
    const Case cases[] = {
        {"  12", 12},
        {"+0", 0},
        {"-", 0},
        {"4294967297", 1},
        {"-4294967295", 1},
        {"9223372036854775807", -1},
        {"99999999999999999999", -1},
        {"-9223372036854775808", 0},
        {"-99999999999999999999", 0},
        {"- 5", 0},
    };
    std::string text = kHeader;
    for (const Case& c : cases)
        text += "TS\nC" + std::string(c.text) + "\n^\n";
    std::vector<TxfRecord> records = readRecords(text);
    // Asserted, because the loop below indexes the records by case.
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(records[i].copy, cases[i].copy) << cases[i].text;
}

TEST_F(TxfReaderTest, EveryRecordStartsClearedWhateverTheOneBeforeHeld) {
    mapper.know(287, 6);
    mapper.know(288, 1);
    // The first record fills every kind of field and the second has only a refnum, so anything
    // else found in the second would be left over from the first.
    std::vector<TxfRecord> records =
        readRecords(kHeader + "TD\nN287\nC3\nL9\nXa detail\nPpayer\nD01/02/2006\n$12.50\n^\nN288\n^\n");
    ASSERT_EQ(records.size(), 2u);
    TxfRecord expected;
    // The comparison below covers every byte, padding and the space behind string ends included,
    // so the expected record must be zeroed as a whole and not just field by field.
    std::memset(&expected, 0, sizeof expected);
    expected.refnum = 288;
    expected.format = 1;
    EXPECT_EQ(std::memcmp(&records[1], &expected, sizeof expected), 0);
}

TEST_F(TxfReaderTest, AFileOfManyRecordsReadsTheSameWhereverItsLinesFall) {
    // Lines of every length land on every position of the reader's chunks,
    // and a long line crosses from one chunk into the next.
    mapper.know(287, 2);
    std::string text = kHeader;
    const int count = 20000;
    // The payer's length runs from 0 to 96 and then starts over, which shifts the line ends from
    // record to record. The copy number identifies each record, so a lost or doubled one shows at
    // once.
    for (int n = 0; n < count; ++n)
        text += "TS\r\nN287\r\nC" + std::to_string(n) + "\r\nP" +
                std::string(static_cast<std::size_t>(n % 97), 'p') + "\r\n^\r\n";
    // Read from the file, and from the same bytes in memory (whose last
    // line ends where the bytes do).
    std::vector<TxfRecord> fromMemory;
    {
        TXFFileImportProcessor processor(&mapper);
        // The length is passed along, so the end comes from the size and not from a terminator.
        // The processor is closed off in its own block, while the text outlives it.
        ASSERT_TRUE(processor.open(text.data(), text.size()));
        while (TxfRecord* record = processor.nextRecord())
            fromMemory.push_back(*record);
    }
    // Both sources go through the same checks, so file and memory must agree record for record.
    for (const std::vector<TxfRecord>& records : {readRecords(text), fromMemory}) {
        ASSERT_EQ(records.size(), static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            ASSERT_EQ(records[static_cast<std::size_t>(n)].copy, n);
            // Payers longer than 78 characters arrive cut: for n = 96 the expected length is 78,
            // and for n = 97 it is 0 again.
            ASSERT_EQ(std::string(records[static_cast<std::size_t>(n)].values[0]),
                      std::string(static_cast<std::size_t>(std::min(n % 97, 78)), 'p'))
                << n;
        }
    }
}

} // namespace
