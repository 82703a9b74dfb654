#pragma once

// Writes the print-data file of a return for the review service: every page
// that would be printed for filing, with the printed value and position of
// each field on it (record format in datatier/printing/KVDRender.h).

#include <string>

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace KVDMgmt {

class KVDMgr {
public:
    // The one writer, made on the first call and kept until the process ends.
    static KVDMgr* getInstance();

    virtual ~KVDMgr() = default;

    // Writes the pages for filing of the store's federal return to path, or,
    // when path is empty, to "<returns folder>\<store's base name>.kvd";
    // the two GUIDs go into the header unchanged. The file is written under
    // a unique temporary name, owner-only, and renamed into place, so a
    // failure never leaves a partial file. On success the user is told where
    // the file is. False
    // when the return has no page to write or the file could not be written.
    bool writeFile(DataMgmt::TaxDataStoreHandle& store, std::string userGuid, std::string passwordGuid,
                   std::string path);

private:
    KVDMgr() = default;
};

} // namespace KVDMgmt
