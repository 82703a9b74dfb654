#pragma once

#include <cstdint>
#include <map>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/import/TxfToken.h"

namespace ImportMgmt {

// The refnum table of TXF imports: for each known refnum its TXF format
// number (1 to 6) and the token naming where its value goes.
class TxfTokenTable {
public:
    TxfTokenTable() = default;
    virtual ~TxfTokenTable() = default;

    // Adds or replaces the entry of a refnum.
    void addToken(std::int16_t refnum, std::int16_t format, const TxfToken& token);

    // The format number; 0 for an unknown refnum.
    std::int16_t getTxfFormat(std::int16_t refnum) const;
    // Fills token and answers true when the refnum is known.
    bool findToken(std::int16_t refnum, TxfToken& token) const;

private:
    struct Entry {
        std::int16_t format;
        TxfToken token;
    };
    std::map<std::int16_t, Entry> m_entries;
};

SMARTPOINTERS_DECLARE_PTR(TxfTokenTablePtr, TxfTokenTable);

} // namespace ImportMgmt
