#pragma once

#include <string>
#include <vector>

namespace Utils {

// The texts of a data store that its entry lists name by number: what an
// import read and what the reports about it show. Each store holds one
// (TaxDataStore::getStringPool). Ids count from 1; id 0 is the empty text.
class StringPool {
public:
    int addString(const std::string& text);
    // "" for an id the pool never gave.
    std::string findString(int id) const;

private:
    std::vector<std::string> m_strings;
};

} // namespace Utils
