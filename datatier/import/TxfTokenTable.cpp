#include "datatier/import/TxfTokenTable.h"

namespace ImportMgmt {

void TxfTokenTable::addToken(std::int16_t refnum, std::int16_t format, const TxfToken& token) {
    m_entries[refnum] = Entry{format, token};
}

std::int16_t TxfTokenTable::getTxfFormat(std::int16_t refnum) const {
    auto found = m_entries.find(refnum);
    return found == m_entries.end() ? std::int16_t(0) : found->second.format;
}

bool TxfTokenTable::findToken(std::int16_t refnum, TxfToken& token) const {
    auto found = m_entries.find(refnum);
    if (found == m_entries.end())
        return false;
    token = found->second.token;
    return true;
}

} // namespace ImportMgmt
