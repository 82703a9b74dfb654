#pragma once

#include <cstdint>
#include <vector>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/import/TxfToken.h"

namespace ImportMgmt {

// The refnum table of TXF imports: for each known refnum its TXF format
// number (1 to 6) and the token naming where its value goes. All of it is
// in this header, so that a reader of TXF needs nothing else of the data
// tier's code.
class TxfTokenTable {
public:
    TxfTokenTable() = default;
    virtual ~TxfTokenTable() = default;

    // Adds or replaces the entry of a refnum.
    void addToken(std::int16_t refnum, std::int16_t format, const TxfToken& token) {
        std::uint16_t& place = m_places[slot(refnum)];
        if (place != 0) {
            m_entries[place - 1u] = Entry{format, token};
            return;
        }
        m_entries.push_back(Entry{format, token});
        place = static_cast<std::uint16_t>(m_entries.size());
    }

    // The format number; 0 for an unknown refnum.
    std::int16_t getTxfFormat(std::int16_t refnum) const {
        const std::uint16_t place = m_places[slot(refnum)];
        return place == 0 ? std::int16_t(0) : m_entries[place - 1u].format;
    }
    // Fills token and answers true when the refnum is known.
    bool findToken(std::int16_t refnum, TxfToken& token) const {
        const std::uint16_t place = m_places[slot(refnum)];
        if (place == 0)
            return false;
        token = m_entries[place - 1u].token;
        return true;
    }

private:
    struct Entry {
        std::int16_t format;
        TxfToken token;
    };
    // The entries, and for each refnum the place of its entry (0 for none,
    // else the place plus 1): the reader looks two refnums up for every
    // record.
    std::vector<Entry> m_entries;
    std::vector<std::uint16_t> m_places = std::vector<std::uint16_t>(65536, 0);
    static std::size_t slot(std::int16_t refnum) { return static_cast<std::uint16_t>(refnum); }
};

SMARTPOINTERS_DECLARE_PTR(TxfTokenTablePtr, TxfTokenTable);

} // namespace ImportMgmt
