#include "datatier/import/TxfTokenTable.h"

namespace ImportMgmt {

void TxfTokenTable::addToken(std::int16_t refnum, std::int16_t format, const TxfToken& token) {
    std::uint16_t& place = m_places[slot(refnum)];
    if (place != 0) {
        m_entries[place - 1u] = Entry{format, token};
        return;
    }
    m_entries.push_back(Entry{format, token});
    place = static_cast<std::uint16_t>(m_entries.size());
}

} // namespace ImportMgmt
