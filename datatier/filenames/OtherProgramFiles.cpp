/*
 * Keeps a path by type number as text and builds a new FileName at each look-up, so the stored
 * path does not depend on the caller's object.
 */
#include "datatier/filenames/FileNameDictionary.h"

namespace FileNameMgmt {

IOMgmt::FileNamePtr FileNameDictionary::getFileForType(int type) const {
    const auto known = m_filesByType.find(type);
    if (known == m_filesByType.end())
        return IOMgmt::FileNamePtr();
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(known->second));
}

void FileNameDictionary::setFileForType(int type, const IOMgmt::FileNamePtr& file) {
    if (file.isNull())
        m_filesByType.erase(type);
    else
        m_filesByType[type] = file->getDisplayName(-1);
}

} // namespace FileNameMgmt
