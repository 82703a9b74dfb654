/*
 * Keeps texts in the order they are added and uses each one's position plus one as its id, without
 * merging equal texts.
 */
#include "datatier/reports/StringPool.h"

namespace Utils {

int StringPool::addString(const std::string& text) {
    m_strings.push_back(text);
    return static_cast<int>(m_strings.size());
}

std::string StringPool::findString(int id) const {
    if (id < 1 || static_cast<std::size_t>(id) > m_strings.size())
        return std::string();
    return m_strings[static_cast<std::size_t>(id) - 1];
}

} // namespace Utils
