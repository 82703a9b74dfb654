// The TXF reader on its own, as a tool that links nothing else of the
// program uses it: files named in the system's own path space.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/ImportMapper.h"
#include "import/txf/TxfReader.h"

namespace {

namespace fs = std::filesystem;

// Keeps what the reader hands on: the records it maps, with their tokens'
// fields, and the refnums it skips.
class KeepingMapper : public ImportMgmt::ImportMapper {
public:
    KeepingMapper() : m_table(new ImportMgmt::TxfTokenTable()) {
        m_table->addToken(287, 3, ImportMgmt::TxfToken(7, 39, 1));
        m_table->addToken(460, 1, ImportMgmt::TxfToken(52, 10, 1, false));
    }
    ImportMgmt::TxfTokenTablePtr getTxfTokenTable() override { return m_table; }
    bool mapTxfRecord(TxfRecord& record, ImportMgmt::TxfToken& token) override {
        mapped.push_back(record);
        fields.push_back(token.getFieldId());
        return true;
    }
    void recordSkipped(const TxfRecord& record) override { skipped.push_back(record.refnum); }

    std::vector<TxfRecord> mapped;
    std::vector<int> fields;
    std::vector<int> skipped;

private:
    ImportMgmt::TxfTokenTablePtr m_table;
};

class TxfFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // The record again and again, past the reader's first chunk of 128 KB,
    // after as many blank lines as the record has bytes, so that the chunk
    // ends at each of the record's bytes in one of the files: each record
    // read from a file and from memory goes to `check` (with the record's
    // number, from 1). Answers whether every file held as many records.
    bool readWhereverChunksEnd(const std::string& record,
                               const std::function<void(TxfFileReader&, TxfRecord&, std::size_t)>& check) {
        const std::size_t count = 128 * 1024 / record.size() + 2;
        std::string records;
        for (std::size_t n = 0; n < count; ++n)
            records += record;
        bool whole = true;
        for (std::size_t shift = 0; shift < record.size(); ++shift) {
            SCOPED_TRACE(std::to_string(shift) + " blank lines before");
            const std::string text = "V042\n^\n" + std::string(shift, '\n') + records;
            const std::string file = write("shifted.txf", text);
            TxfFileReader fromFile(&mapper);
            TxfFileReader fromMemory(&mapper);
            if (!fromFile.openFile(file) || !fromMemory.open(text.data(), text.size()))
                return false;
            for (TxfFileReader* reader : {&fromFile, &fromMemory}) {
                std::size_t read = 0;
                while (TxfRecord* next = reader->nextRecord()) {
                    check(*reader, *next, ++read);
                    if (::testing::Test::HasFatalFailure())
                        return false;
                }
                whole = whole && read == count;
            }
        }
        return whole;
    }

    const fs::path folder = fs::temp_directory_path() / ("txf-reader-" + std::to_string(::getpid()));
    KeepingMapper mapper;
};

TEST_F(TxfFileReaderTest, AFileOfTheSystemsPathSpaceIsReadAndHandedOnByTheTokenTable) {
    const std::string file =
        write("finance.txf", "V042\r\nAFinance program\r\nD 02/10/2007\r\n^\r\n"
                             "TS\r\nN287\r\nC1\r\nL1\r\n$321.00\r\nPFirst Savings Bank\r\n^\r\n"
                             "TS\r\nN460\r\nC2\r\nL1\r\n$1500.00\r\n^\r\n"
                             "TS\r\nN999\r\nC1\r\nL1\r\n$7.00\r\n^\r\n"
                             "TD\r\nN287\r\nC1\r\nL1\r\n$5.00\r\n^\r\n");
    TxfFileReader reader(&mapper);
    ASSERT_TRUE(reader.openFile(file));
    EXPECT_EQ(reader.getApplication(), "Finance program");
    while (TxfRecord* record = reader.nextRecord())
        reader.processRecord(record);

    // The detail record of interest is filtered out; the unknown refnum is skipped.
    ASSERT_EQ(mapper.mapped.size(), 2u);
    EXPECT_EQ(mapper.mapped[0].refnum, 287);
    EXPECT_STREQ(mapper.mapped[0].values[0], "321.00");
    EXPECT_STREQ(mapper.mapped[0].values[1], "First Savings Bank");
    EXPECT_EQ(mapper.mapped[1].copy, 2);
    EXPECT_STREQ(mapper.mapped[1].values[0], "1500.00");
    EXPECT_EQ(mapper.fields, (std::vector<int>{39, 10}));
    EXPECT_EQ(mapper.skipped, std::vector<int>{999});
}

TEST_F(TxfFileReaderTest, WhatIsNoReadableTxfFileIsNotOpened) {
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing", (folder / "missing.txf").string()},
        {"folder", folder.string()},
        {"empty", write("empty.txf", "")},
        {"no V line", write("text.txf", "Dear reader,\n^\n")},
    };
    for (const Case& c : cases) {
        TxfFileReader reader(&mapper);
        EXPECT_FALSE(reader.openFile(c.path)) << c.name;
    }
}

TEST_F(TxfFileReaderTest, EveryRecordReadsAsWrittenWhereverItFallsAndWhateverOrderItsLinesAreIn) {
    struct Case {
        const char* name;
        std::string record;
        char recordType;
        int refnum;
        int copy;
        int lineNumber;
        int format;
        const char* firstValue;
        const char* secondValue;
    };
    const Case cases[] = {
        {"type, refnum, copy and line first", "TS\nN287\nC2\nL3\n$5.00\nPFirst Savings Bank\n^\n", 'S', 287,
         2, 3, 3, "5.00", "First Savings Bank"},
        {"the same lines in another order", "L3\nC2\nN287\nTD\n$5.00\n^\n", 'D', 287, 2, 3, 3, "5.00", ""},
        {"a type line with no type", "T\nN460\nC12\nL1\n$52000.00\n^\n", '\0', 460, 12, 1, 1, "52000.00", ""},
        {"no line number", "TS\nN460\nC1\n$7.00\n^\n", 'S', 460, 1, 0, 1, "7.00", ""},
        {"lines ended by CR LF", "TSummary\r\nN460\r\nC30\r\nL2\r\n$1.00\r\n^\r\n", 'S', 460, 30, 2, 1,
         "1.00", ""},
        {"an empty record of one line in two bytes", "^\n", '\0', 0, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        TxfRecord expected;
        std::memset(&expected, 0, sizeof expected);
        expected.recordType = c.recordType;
        expected.refnum = c.refnum;
        expected.copy = c.copy;
        expected.lineNumber = c.lineNumber;
        expected.format = c.format;
        std::strcpy(expected.values[0], c.firstValue);
        std::strcpy(expected.values[1], c.secondValue);
        EXPECT_TRUE(readWhereverChunksEnd(c.record, [&](TxfFileReader&, TxfRecord& record, std::size_t read) {
            ASSERT_EQ(std::memcmp(&record, &expected, sizeof expected), 0) << c.name << ", record " << read;
        })) << c.name;
    }
}

// A byte a TXF line may not hold (a control character other than CR and
// LF) that cuts a line in two refuses the line's record rather than let it
// be read cut short ($10<NUL>0.00 is not 10); one that cuts nothing off (at
// a line's end, before its first character) is passed over. The same
// wherever the reader's chunks end.
TEST_F(TxfFileReaderTest, ALineCutInTwoByAByteItMayNotHoldRefusesItsRecordWhereverTheChunkEnds) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string record;
        bool refused;
        unsigned char byte;
    };
    const Case cases[] = {
        {"a NUL inside an amount",
         "TS\nN287\n$10\0"s
         "0.00\nPFirst Bank\n^\n",
         true, 0},
        {"a tab inside a payer line", "TS\nN287\nC1\nL1\nPFirst\tBank\n$5\n^\n", true, '\t'},
        {"an escape inside the refnum",
         "TS\nN2\x1b"
         "87\nC1\nL1\n$5\n^\n",
         true, 0x1b},
        {"a tab before the line end", "TS\nN287\nC1\nL1\n$5.00\t\r\n^\r\n", false, 0},
        {"NULs before the line end", "TS\nN287\n$5.00\0\0\r\n^\n"s, false, 0},
        {"a control byte before a line", "TS\nN287\n\x1a$5.00\n^\n", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(readWhereverChunksEnd(c.record, [&](TxfFileReader& reader, TxfRecord& record,
                                                        std::size_t read) {
            ASSERT_EQ(reader.isRecordRefused(), c.refused) << c.name << ", record " << read;
            ASSERT_EQ(reader.getRecordNumber(), static_cast<long>(read)) << c.name;
            if (c.refused)
                ASSERT_EQ(reader.getRefusedByte(), c.byte) << c.name;
            else
                ASSERT_STREQ(record.values[0], "5.00") << c.name;
        })) << c.name;
    }
}

} // namespace
