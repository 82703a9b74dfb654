// The TXF import's reading of a whole file: what it keeps of the file, the
// order in which it hands that on, the most it takes, and its progress.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ImportTestSupport.h"
#include "import/importers/TxfFileImport.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"

namespace {

using ImportMgmt::TxfFileImport;
using Outcome = ImportMgmt::TxfFileImport::Outcome;

// A complete header, closed by its own "^" line, so that whatever a test appends begins with the
// first record.
const std::string kTxfHeader = "V042\nAFinance Program\nD02/10/2007\n^\n";

// What the mapper was handed: refnum, copy, the amount and whom it is from.
struct Handed {
    int refnum;
    int copy;
    std::string amount;
    std::string payer;
    // Comparing vectors of Handed needs this; all four members must match.
    bool operator==(const Handed&) const = default;
};

// gtest finds this through the argument's namespace and prints a mismatch as, for example, "287 C1
// 0.30 First Bank".
std::ostream& operator<<(std::ostream& out, const Handed& handed) {
    return out << handed.refnum << " C" << handed.copy << " " << handed.amount << " " << handed.payer;
}

class TxfFileImportTest : public testdriver::SessionTest {
protected:
    TxfFileImportTest() {
        // Interest and dividends add up on Schedule B (form 7); wages and
        // withholding go to the W-2's boxes (form 52).
        mapper.table->addToken(287, 3, ImportMgmt::TxfToken(7, 39, 1));
        mapper.table->addToken(286, 3, ImportMgmt::TxfToken(7, 57, 1));
        mapper.table->addToken(460, 1, ImportMgmt::TxfToken(52, 10, 1));
        mapper.table->addToken(461, 1, ImportMgmt::TxfToken(52, 11, 1));
    }

    // Keeps the order in which the mapper received the records, so the comparisons check order as
    // well as content. Skipped refnums are not in this list; the mapper keeps those separately.
    std::vector<Handed> handed() const {
        std::vector<Handed> result;
        for (const TxfRecord& record : mapper.records)
            result.push_back({record.refnum, record.copy, record.values[0], record.values[1]});
        return result;
    }

    // Builds one detail record. An empty payer leaves out the P line altogether: detail(460, 1,
    // "5.00") gives the lines TD, N460, C1, L1, $5.00 and ^.
    static std::string detail(int refnum, int copy, const std::string& amount,
                              const std::string& payer = "") {
        return "TD\nN" + std::to_string(refnum) + "\nC" + std::to_string(copy) + "\nL1\n$" + amount + "\n" +
               (payer.empty() ? "" : "P" + payer + "\n") + "^\n";
    }

    // Shared by all the imports of a test, so its records pile up until a test clears them.
    importtest::RecordingMapper mapper;
};

TEST_F(TxfFileImportTest, DetailsAreAddedUpAPayerAtATimeWhereTheLineAddsUpAndACopyAtATimeElsewhere) {
    TxfFileImport file(&mapper);
    // First Bank's copy 1 comes to 0.10 + 0.10 + 0.10 = 0.30 and Credit Union's to 0.05 + 5.00 -
    // 1.00 = 4.05. Refnum 460 is summed by copy instead: 1,000.00 - 250.50 = 749.50 for copy 1,
    // with 99.99 apart for copy 2. The 7.00 detail of 286 gives way to its summary of 12.00.
    ASSERT_EQ(
        file.surveyBytes(kTxfHeader + detail(287, 1, "0.10", "First Bank") + detail(460, 1, "1,000.00") +
                         detail(287, 1, "0.05", "Credit Union") + detail(287, 1, "0.10", "First Bank") +
                         detail(460, 2, "99.99") + detail(287, 2, "3.00", "First Bank") +
                         detail(460, 1, "-250.50") + detail(287, 1, "5.00", "Credit Union") +
                         detail(287, 1, "-1.00", "Credit Union") + detail(286, 1, "7.00", "Index Fund") +
                         "TS\nN286\nC1\nL1\n$12.00\nPIndex Fund\n^\n" + detail(287, 1, "0.10", "First Bank")),
        Outcome::Importable);
    EXPECT_EQ(file.getEntryCount(), 6u);
    // Outcome and entry count are known from the survey; this call is what passes the sums to the
    // mapper.
    file.post();
    // In the order of the file, each sum where its first detail stood; the
    // sums of lines that do not add up last. The details of a line the file
    // also summarizes are not imported.
    EXPECT_EQ(handed(), (std::vector<Handed>{
                            {287, 1, "0.30", "First Bank"},
                            {287, 1, "4.05", "Credit Union"},
                            {287, 2, "3.00", "First Bank"},
                            {286, 1, "12.00", "Index Fund"},
                            {460, 1, "749.50", ""},
                            {460, 2, "99.99", ""},
                        }));
}

TEST_F(TxfFileImportTest, WhatIsNoPlainAmountAndWhatTheReturnHasNoEntryForIsHandedOnAsRead) {
    TxfFileImport file(&mapper);
    // "12a" cannot be added to 1.00, so Odd Bank yields two entries instead of one sum.
    ASSERT_EQ(file.surveyBytes(kTxfHeader + detail(287, 1, "12a", "Odd Bank") + detail(9999, 1, "1.00") +
                               detail(287, 1, "1.00", "Odd Bank") + detail(9999, 3, "2.00") +
                               "TS\nN8888\n$3\n^\n"),
              Outcome::Importable);
    // The unknown refnums once each, to be said in the report.
    EXPECT_EQ(file.getEntryCount(), 4u);
    // The two unknown refnums, 9999 and 8888, make up the rest of the four entries; 9999 counts
    // once although two records carry it.
    EXPECT_EQ(file.getImportableCount(), 2);
    file.post();
    EXPECT_EQ(handed(), (std::vector<Handed>{{287, 1, "12a", "Odd Bank"}, {287, 1, "1.00", "Odd Bank"}}));
    EXPECT_EQ(mapper.skipped, (std::vector<int>{9999, 8888}));

    // A valid file whose records are all unknown gets an outcome of its own, distinct from a file
    // that is not TXF.
    TxfFileImport unknownOnly(&mapper);
    EXPECT_EQ(unknownOnly.surveyBytes(kTxfHeader + detail(9999, 1, "1.00")), Outcome::NothingImportable);
}

TEST_F(TxfFileImportTest, AFileOfMoreEntriesThanTheProgramTakesIsRefusedWithNothingHandedOn) {
    const std::size_t most = TxfFileImport::kMaxEntries;
    const struct {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer. Each
        // call must add one entry: a new payer, a further summary or a new copy number.
        std::string (*record)(std::size_t);
    } kinds[] = {
        {"payers", [](std::size_t n) { return detail(287, 1, "1.00", "Bank " + std::to_string(n)); }},
        {"summaries", [](std::size_t) { return std::string("TS\nN460\nC1\nL1\n$1.00\n^\n"); }},
        {"copies", [](std::size_t n) { return detail(460, static_cast<int>(n) + 1, "1.00"); }},
    };
    for (const auto& kind : kinds) {
        std::string text = kTxfHeader;
        for (std::size_t n = 0; n < most; ++n)
            text += kind.record(n);
        TxfFileImport atTheMost(&mapper);
        EXPECT_EQ(atTheMost.surveyBytes(text), Outcome::Importable) << kind.what;
        EXPECT_EQ(atTheMost.getEntryCount(), most) << kind.what;

        // The loop used the numbers 0 to most - 1, so record(most) is a new payer or copy and
        // takes the file exactly one entry over the limit.
        TxfFileImport beyond(&mapper);
        EXPECT_EQ(beyond.surveyBytes(text + kind.record(most)), Outcome::TooLarge) << kind.what;
        beyond.post();
        // atTheMost was not posted, so a record found here could only have come from the refused
        // import.
        EXPECT_TRUE(mapper.records.empty()) << kind.what;
    }
}

TEST_F(TxfFileImportTest, TheReadingSaysHowFarItHasComeAndStopsWhenToldWithNothingHandedOn) {
    std::string text = kTxfHeader;
    // 40,000 records of 34 bytes make about 1.36 million bytes, enough for several progress
    // reports, and 40,000 times 0.01 gives the 400.00 expected below.
    for (int n = 0; n < 40000; ++n)
        text += detail(287, 1, "0.01", "First Bank");
    testdriver::writeFile("C:\\Imports\\large.txf", text);

    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    TxfFileImport file(&mapper);
    ASSERT_EQ(file.survey("C:\\Imports\\large.txf",
                          [&](std::uint64_t read, std::uint64_t size) {
                              reports.emplace_back(read, size);
                              // True lets the reading go on; false stops it.
                              return true;
                          }),
              Outcome::Importable);
    ASSERT_GE(reports.size(), 2u);
    // The size stays the same in every report, and the position may repeat but not go back.
    for (std::size_t n = 0; n < reports.size(); ++n) {
        EXPECT_EQ(reports[n].second, text.size());
        if (n > 0)
            EXPECT_GE(reports[n].first, reports[n - 1].first);
    }
    EXPECT_LT(reports.front().first, text.size());
    EXPECT_EQ(reports.back().first, text.size());
    file.post();
    EXPECT_EQ(handed(), (std::vector<Handed>{{287, 1, "400.00", "First Bank"}}));

    // Drops what the complete import handed on, so that the check for emptiness speaks for the
    // stopped one alone.
    mapper.records.clear();
    int told = 0;
    TxfFileImport stopped(&mapper);
    EXPECT_EQ(
        stopped.survey("C:\\Imports\\large.txf", [&](std::uint64_t, std::uint64_t) { return ++told < 2; }),
        Outcome::Stopped);
    // The first call returned true and the second false; a third would mean that reading went on
    // after being told to stop.
    EXPECT_EQ(told, 2);
    stopped.post();
    EXPECT_TRUE(mapper.records.empty());

    // Told between the file's pieces whatever the records look like: here
    // one record that never ends, after a header that never ends either.
    std::string endless = "V042\n";
    for (int n = 0; n < 40000; ++n)
        endless += "N287\nC1\n$0.01\n";
    // The text contains no "^" line at all, so a reader that reported only between records would
    // not call back here.
    testdriver::writeFile("C:\\Imports\\endless.txf", endless);
    int reportsOfEndless = 0;
    TxfFileImport unending(&mapper);
    EXPECT_EQ(unending.survey("C:\\Imports\\endless.txf",
                              [&](std::uint64_t, std::uint64_t) { return ++reportsOfEndless < 3; }),
              Outcome::Stopped);
    EXPECT_EQ(reportsOfEndless, 3);

    // One import object serves for three surveys in turn, and each outcome must reflect only the
    // path it was given. The folder exists by now, because files were written into it.
    TxfFileImport missing(&mapper);
    EXPECT_EQ(missing.survey("C:\\Imports\\missing.txf"), Outcome::Unreadable);
    EXPECT_EQ(missing.survey("C:\\Imports"), Outcome::Unreadable);
    testdriver::writeFile("C:\\Imports\\notes.txt", "Dear diary\n");
    EXPECT_EQ(missing.survey("C:\\Imports\\notes.txt"), Outcome::NotTxf);
}

} // namespace
