#pragma once

#include <string>

#include "datatier/io/FileName.h"
#include "datatier/model/SequenceIter.h"

namespace DataMgmt {

// The identity of a data store: the file it is kept in, or, while it was
// never saved, a temporary name.
class TaxDataStoreID {
public:
    virtual ~TaxDataStoreID() = default;

    // -1 the whole name; otherwise at most width characters.
    virtual std::string getDisplayName(int width) const = 0;
    virtual bool isTemporary() const = 0;
    virtual IOMgmt::FileNamePtr getFileName() const = 0;
};

} // namespace DataMgmt

namespace Primitives {
SMARTPOINTERS_DECLARE_PTR(TaxDataStoreIDPtr, DataMgmt::TaxDataStoreID);
} // namespace Primitives

namespace DataMgmt {

// The identity of a store that has never been saved. Its name is the file
// the user was offered last (empty at first, when it shows "Untitled").
class TaxDataStoreTemporaryID : public TaxDataStoreID {
public:
    TaxDataStoreTemporaryID() = default;

    std::string getDisplayName(int width) const override;
    bool isTemporary() const override { return true; }
    // The named file, or the installation's untitled return file while there is no name.
    IOMgmt::FileNamePtr getFileName() const override;

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    std::string m_name;
};

// Data-store identities, as the recent-returns list gives them.
class TaxDataStoreIDIter : public SequenceIter<Primitives::TaxDataStoreIDPtr> {
public:
    using SequenceIter::SequenceIter;
    const Primitives::TaxDataStoreIDPtr& getTaxDataStoreID() const {
        return current("TaxDataStoreIDIter", "getTaxDataStoreID");
    }
};

} // namespace DataMgmt
