#pragma once

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxDataStoreID.h"

namespace PersistanceMgmt {

// The identity of a store kept in a file: a return file of this program, or
// another vendor's prior-year file.
class TaxDataStoreFileID : public DataMgmt::TaxDataStoreID {
public:
    TaxDataStoreFileID(IOMgmt::FileNamePtr file, Primitives::TaxDataStoreType type);

    std::string getDisplayName(int width) const override;
    bool isTemporary() const override { return false; }
    IOMgmt::FileNamePtr getFileName() const override { return m_file; }
    Primitives::TaxDataStoreType getStoreType() const { return m_type; }

private:
    IOMgmt::FileNamePtr m_file;
    Primitives::TaxDataStoreType m_type;
};

} // namespace PersistanceMgmt
