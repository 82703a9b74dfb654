#include "datatier/model/TaxDataStoreID.h"

#include "datatier/filenames/FileNameDictionary.h"

namespace DataMgmt {

std::string TaxDataStoreTemporaryID::getDisplayName(int width) const {
    if (m_name.empty())
        return "Untitled";
    return IOMgmt::FileName(m_name).getDisplayName(width);
}

IOMgmt::FileNamePtr TaxDataStoreTemporaryID::getFileName() const {
    if (m_name.empty())
        return FileNameMgmt::FileNameDictionaryMgr::getInstance()
            .getFileNameDictionary()
            .getUntitledReturnFile();
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(m_name));
}

} // namespace DataMgmt
