#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/ImportMapper.h"

namespace ImportMgmt {

// One TXF file imported in two passes over the same bytes: first the file
// is looked through, and only a file that holds something to import is
// then handed to the mapper. So a file that is no TXF file, or holds no
// record the return can take, changes nothing.
//
// Finance programs write a line's amount either as one summary record or
// as the detail records of its transactions. A refnum's details count only
// when the file has no summary of it: then the details of a line whose
// amounts add up in the return (interest, dividends) are handed on one by
// one, and those of any other line (wages, withholding) are added up into
// one record per copy and payer, as the summary would have said.
class TxfFileImport {
public:
    enum class Outcome {
        Unreadable,        // the file cannot be opened or read
        NotTxf,            // empty, or not starting with a TXF header
        NothingImportable, // TXF, but no record the return has an entry for
        Importable
    };

    // The mapper is not owned.
    explicit TxfFileImport(ImportMapper* mapper);

    // Reads the file and looks through its records.
    Outcome survey(const std::string& path);
    // The same on bytes already read.
    Outcome surveyBytes(std::string bytes);
    // Hands the records of a surveyed, importable file to the mapper.
    void post();

    // How many records the survey found the return can take.
    long getImportableCount() const { return m_importable; }

private:
    struct Group {
        TxfRecord record;   // the first detail record of the group
        std::int64_t cents; // the amounts of all of them
    };
    // refnum, copy, and whom the records name (one employer's paychecks add
    // up; two employers' do not).
    using GroupKey = std::tuple<int, int, std::string>;

    // A detail record that is not about capital gains.
    static bool isPlainDetail(const TxfRecord& record);
    // Whether the token's target adds up the amounts posted to it.
    static bool addsUp(const TxfToken& token);
    // The record's amount in cents; false when it is no plain amount.
    static bool amountOf(const TxfRecord& record, std::int64_t& cents);

    ImportMapper* m_mapper;
    TxfTokenTablePtr m_table;
    std::string m_bytes;
    long m_importable = 0;
    std::set<int> m_summarized;
    std::vector<GroupKey> m_groupOrder;
    std::map<GroupKey, Group> m_groups;
};

} // namespace ImportMgmt
