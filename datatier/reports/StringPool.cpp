#include "datatier/reports/StringPool.h"

#include <map>
#include <utility>

#include "datatier/model/TaxDataStoreHandle.h"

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

namespace DataMgmt {

namespace {

struct PooledStore {
    TaxDataStorePtr store;
    Utils::StringPool pool;
};

std::map<const TaxDataStore*, PooledStore>& pools() {
    static std::map<const TaxDataStore*, PooledStore> instance;
    return instance;
}

} // namespace

Utils::StringPool& getStringPool(const TaxDataStoreHandle& store) {
    const TaxDataStorePtr& body = store.getBody();
    PooledStore& entry = pools()[body.get()];
    if (entry.store.isNull())
        entry.store = body;
    return entry.pool;
}

void releaseStringPool(const TaxDataStoreHandle& store) {
    pools().erase(store.getBody().get());
}

std::string idToString(const TaxDataStoreHandle& store, int stringId) {
    const auto found = pools().find(store.getBody().get());
    if (found == pools().end())
        return std::string();
    return found->second.pool.findString(stringId);
}

} // namespace DataMgmt
