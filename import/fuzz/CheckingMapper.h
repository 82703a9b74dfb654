#pragma once

// The mapper of the TXF fuzz targets: a token table that knows refnums of
// every format (some of them of lines that add up in the return, some of
// lines that do not), and a check of every record it is handed.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/ImportMapper.h"

namespace fuzztest {

class CheckingMapper : public ImportMgmt::ImportMapper {
public:
    // The table is made once for the whole run: it holds a place for every
    // refnum, and making it for every input would cost more than reading it.
    CheckingMapper() : m_table(sharedTable()) {}

    ImportMgmt::TxfTokenTablePtr getTxfTokenTable() override { return m_table; }

    // Every text of a record handed on must be terminated inside its field.
    bool mapTxfRecord(TxfRecord& record, ImportMgmt::TxfToken&) override {
        if (std::memchr(record.detail, 0, sizeof record.detail) == nullptr)
            __builtin_trap();
        for (const auto& value : record.values)
            if (std::memchr(value, 0, sizeof value) == nullptr)
                __builtin_trap();
        return true;
    }
    // A refused record is never mapped: the reader says which it was.
    void recordRefused(const TxfRecord&, long recordNumber, unsigned char byte) override {
        if (recordNumber < 1 || byte >= 32 || byte == '\n' || byte == '\r')
            __builtin_trap();
    }

private:
    static ImportMgmt::TxfTokenTablePtr sharedTable() {
        static const ImportMgmt::TxfTokenTablePtr table = [] {
            ImportMgmt::TxfTokenTablePtr made(new ImportMgmt::TxfTokenTable());
            const std::int16_t refnums[] = {287, 286, 460, 461, 288, 289, 321, 682, 0, -1};
            for (std::size_t i = 0; i < sizeof refnums / sizeof refnums[0]; ++i)
                made->addToken(refnums[i], static_cast<std::int16_t>(i % 7),
                               i % 2 == 0 ? ImportMgmt::TxfToken(7, 39, 1)
                                          : ImportMgmt::TxfToken(52, 10, 1, false));
            return made;
        }();
        return table;
    }

    ImportMgmt::TxfTokenTablePtr m_table;
};

} // namespace fuzztest
