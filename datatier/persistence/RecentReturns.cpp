// The recent-returns list of the program settings: the full names of the
// four most recent return files under "ui_prop_mru_0" to "ui_prop_mru_3".

#include <string>
#include <vector>

#include "datatier/persistence/RecentReturns.h"

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "datatier/utils/UtilitiesMgr.h"

namespace DataMgmt {

namespace {

constexpr int kRecentReturns = 4;

std::string keyOf(int entry) {
    return "ui_prop_mru_" + std::to_string(entry);
}

} // namespace

TaxDataStoreIDIter MavletConfiguration::getMRUTaxDataStoreIDs() {
    if (!m_startupFileTaken) {
        m_startupFileTaken = true;
        if (Utils::theUtilitiesMgr != nullptr) {
            const Primitives::StringPtr file =
                Utils::theUtilitiesMgr->getCommandline().getOptionValue("file");
            if (!file.isNull() && !file->empty())
                addMRUTaxDataStore(IOMgmt::FileName(*file));
        }
    }
    std::vector<Primitives::TaxDataStoreIDPtr> ids;
    for (int entry = 0; entry < kRecentReturns; ++entry) {
        const std::string name = getStringProperty(keyOf(entry), "");
        if (!name.empty())
            ids.emplace_back(new PersistanceMgmt::TaxDataStoreFileID(
                IOMgmt::FileNamePtr(new IOMgmt::FileName(name)), Primitives::kOwnReturnFile));
    }
    return TaxDataStoreIDIter(std::move(ids));
}

void MavletConfiguration::addMRUTaxDataStore(const IOMgmt::FileName& file) {
    const std::string first = file.getDisplayName(-1);
    std::vector<std::string> names{first};
    for (int entry = 0; entry < kRecentReturns; ++entry) {
        const std::string name = getStringProperty(keyOf(entry), "");
        if (!name.empty() && name != first)
            names.push_back(name);
    }
    names.resize(kRecentReturns);
    for (int entry = 0; entry < kRecentReturns; ++entry)
        setStringProperty(keyOf(entry), names[static_cast<std::size_t>(entry)]);
}

MavletConfiguration* findConfiguration() {
    if (MavletConfiguration* configuration = TaxDataMgr::getInstance().getMavletConfiguration())
        return configuration;
    try {
        return &MavletConfiguration::getInstance();
    } catch (const Exceptions::MavletException&) {
        return nullptr;
    }
}

void rememberRecentReturn(const IOMgmt::FileName& file) {
    if (MavletConfiguration* configuration = findConfiguration())
        configuration->addMRUTaxDataStore(file);
}

} // namespace DataMgmt
