#include "datatier/persistence/TaxDataStoreFileID.h"

#include <utility>

#include "datatier/base/MavletException.h"

namespace PersistanceMgmt {

TaxDataStoreFileID::TaxDataStoreFileID(IOMgmt::FileNamePtr file, Primitives::TaxDataStoreType type)
    : m_file(std::move(file)), m_type(type) {
    if (m_file.isNull())
        throw Exceptions::MavletException("A store identity needs a file name.", "TaxDataStoreFileID",
                                          "TaxDataStoreFileID");
}

std::string TaxDataStoreFileID::getDisplayName(int width) const {
    return m_file->getDisplayName(width);
}

} // namespace PersistanceMgmt
