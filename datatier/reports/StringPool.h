#pragma once

#include <string>
#include <vector>

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace Utils {

// The texts of a data store that its entry lists name by number: what an
// import read and what the reports about it show. Ids count from 1; id 0 is
// the empty text.
class StringPool {
public:
    int addString(const std::string& text);
    // "" for an id the pool never gave.
    std::string findString(int id) const;

private:
    std::vector<std::string> m_strings;
};

} // namespace Utils

namespace DataMgmt {

// The string pool of the store. It is kept beside the store, not in it, and
// holds a share of the store until releaseStringPool, so an id never finds
// the texts of another store made later at the same place.
Utils::StringPool& getStringPool(const TaxDataStoreHandle& store);
void releaseStringPool(const TaxDataStoreHandle& store);
// A text of the store's pool ("" for an unknown id or a store without one).
std::string idToString(const TaxDataStoreHandle& store, int stringId);

} // namespace DataMgmt
