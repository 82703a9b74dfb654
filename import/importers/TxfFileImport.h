#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/ImportMapper.h"

class TxfFileReader;

namespace ImportMgmt {

// One TXF file imported in two steps: first the file is read through and
// what it holds for the return is kept, and only a file that holds
// something to import then has it handed to the mapper. So a file that is
// no TXF file, holds no record the return can take, holds more than the
// program takes, or whose reading the user stopped, changes nothing. A
// record the reader refuses (a line of it holds a byte a TXF line may not
// hold) is handed on as refused, in its place, so that the import says
// which it left out; it counts as something to say.
//
// Finance programs write a line's amount either as one summary record or
// as the detail records of its transactions. A refnum's details count only
// when the file has no summary of it: then they are added up, as the
// summary would have said, into one record per payer (or employer) of each
// copy; those of a line whose amounts add up in the return (interest,
// dividends) are handed on in the order of the file, the others last. The
// details of a line that keeps a source's transactions one by one (the
// mapper's keepsTransactions) are handed on each as it is, in its place. So the file is read in memory that
// does not grow with its size: what is kept grows with its payers and summaries, and at most kMaxEntries of
// them are taken.
class TxfFileImport {
public:
    enum class Outcome {
        Unreadable,        // the file cannot be opened or read
        NotTxf,            // empty, or not starting with a TXF header
        NothingImportable, // TXF, but no record the return has an entry for
        TooLarge,          // more entries to hand on than the program takes
        Stopped,           // the reading was stopped before its end
        Importable
    };

    // The most records that one file hands to the mapper (each becomes a
    // line of the import report): far above what a person's finance program
    // writes, whose records come to a few hundred once each payer's
    // transactions are added up.
    static constexpr std::size_t kMaxEntries = 20000;

    // Told how far the reading has come (bytes read of the file's size);
    // false stops it.
    using ReadProgress = std::function<bool(std::uint64_t read, std::uint64_t size)>;
    // Told how many of the records have been handed on.
    using PostProgress = std::function<void(std::size_t posted, std::size_t count)>;

    // The mapper is not owned.
    explicit TxfFileImport(ImportMapper* mapper);
    ~TxfFileImport();

    // Reads the file (of the program's path space) and keeps what it holds
    // for the return.
    Outcome survey(const std::string& path, const ReadProgress& progress = {});
    // The same on a file of the system's own path space.
    Outcome surveyPosixFile(const std::string& path, const ReadProgress& progress = {});
    // The same on bytes in memory.
    Outcome surveyBytes(std::string bytes);
    // Hands what a surveyed, importable file holds to the mapper, in the
    // order of the file, the sums of the lines that do not add up last.
    void post(const PostProgress& progress = {});
    // Hands what the file holds to the mapper as post does, and keeps it
    // for post: with the mapper's writer collecting, what the import would
    // write can be looked at before anything is.
    void preview();

    // How many records the survey of an importable file found the return
    // can take, until they are handed on.
    long getImportableCount() const { return m_importable; }
    // How many records post is to hand on (those of unknown refnums among
    // them).
    std::size_t getEntryCount() const { return m_handedOn; }
    // The reference numbers of the file's records that the return has no
    // line for.
    const std::set<int>& getUnknownRefnums() const { return m_unknown; }

private:
    enum class Kind : std::uint8_t {
        Record,   // a record the reader's filter takes: handed on as read
        Detail,   // a detail record that is no plain amount: handed on as read
        PayerSum, // the details of one payer on a copy of a line that adds up
        CopySum,  // the details of a copy of any other line, handed on last
        Unknown,  // the first record of a refnum the return has no entry for
        Refused,  // a record with a line a byte it may not hold cut in two
    };
    struct Entry {
        TxfRecord record;       // as read; for a sum, its first detail
        std::int64_t cents = 0; // a sum's total; a refused record's number in the file
        Kind kind = Kind::Record;
        unsigned char refusedByte = 0;
    };

    // Opens the reader (with open) and keeps what it reads, telling
    // progress between its chunks.
    Outcome surveyRecords(TxfFileReader& reader, std::uint64_t size, const ReadProgress& progress,
                          const std::function<bool()>& open);
    Outcome keepRecords(TxfFileReader& reader);
    // Lets go of what a survey kept.
    void forget();
    void handOn(const PostProgress& progress);
    // Keeps the record as an entry; false when the file holds more than
    // the program takes.
    bool keep(const TxfRecord& record, Kind kind);
    // Adds a plain detail to its sum; false as keep.
    bool addToSum(const TxfRecord& record, bool perPayer, std::int64_t cents);
    // Whether an entry is still to be handed on once the file is read: the
    // details of a refnum the file also summarizes are not.
    bool handsOn(const Entry& entry) const;

    // A detail record that is not about capital gains.
    static bool isPlainDetail(const TxfRecord& record);
    // Whether the token's target adds up the amounts posted to it.
    static bool addsUp(const TxfToken& token);
    // The record's amount in cents; false when it is no plain amount.
    static bool amountOf(const TxfRecord& record, std::int64_t& cents);

    ImportMapper* m_mapper;
    TxfTokenTablePtr m_table;
    long m_importable = 0;
    std::size_t m_handedOn = 0;
    // Kept in the order of the file.
    std::deque<Entry> m_entries;
    std::set<int> m_summarized;
    std::set<int> m_unknown;
    // The sums by refnum, copy and payer (or employer).
    std::unordered_map<std::string, std::size_t> m_sums;
    // The key being looked up, kept to spare an allocation a record.
    std::string m_sumKey;
};

} // namespace ImportMgmt
