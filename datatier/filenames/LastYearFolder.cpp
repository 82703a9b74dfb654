// Where last year's return files are looked for.

#include "datatier/filenames/FileNameDictionary.h"

namespace FileNameMgmt {

IOMgmt::FileNamePtr FileNameDictionary::getLastYearFolder(const int*) const {
    // Both kinds of last year's file are kept with the returns.
    return getReturnFolder();
}

} // namespace FileNameMgmt
