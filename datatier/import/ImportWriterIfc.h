#pragma once

#include <cstdint>
#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/model/DataBodies.h"

namespace ImportMgmt {

// What the data tier's import mapper asks of the program's import writer:
// each imported item is posted to it; while collecting, the writer only
// keeps the item for the preview, while posting it writes the value into
// the return set. The program installs the factory that makes writers
// (ImportMgr::setImportWriterFactory).
class ImportWriterIfc {
public:
    virtual ~ImportWriterIfc() = default;

    // Flag B of an item that is one transaction of its source (a dated
    // payment): on a line the return has once, it is an item of the line's
    // itemized list of its own, titled by its description, which the person
    // can see, change or remove by itself.
    static constexpr std::uint8_t kTransactionItem = 1;

    // The copy number may be changed by the writer (to the form's last
    // copy when the asked-for one cannot be had). Value and description
    // are cut to 80 characters.
    virtual void postItem(DataMgmt::TaxDataStorePtr store, const char* valueText,
                          const Primitives::MVImmutableFormIdentifier& formId, std::int16_t& copyNumber,
                          const Primitives::MVImmutableIdentifier& fieldId, const char* description,
                          std::uint8_t flagA, std::uint8_t keepSign, std::int16_t refNumber,
                          std::uint8_t flagB) = 0;
    // false: collecting; true: posting.
    virtual void setPosting(bool posting) = 0;
    virtual bool isPosting() const = 0;
    virtual void clearItems() = 0;
    virtual DataMgmt::TaxDataStorePtr getTaxDataStore() = 0;
    // Something the source holds that the return cannot take: while
    // collecting, a row the preview lists without a check box ("Not
    // imported" and the reason, beside the description); while posting, a
    // note of the import report naming the description and the reason.
    virtual void postNotImported(DataMgmt::TaxDataStorePtr store, const std::string& description,
                                 const std::string& reason, std::int16_t refNumber) = 0;
    // The pass the writer is in: a new one starts with each switch to
    // posting and with each emptying of the item list (a new collecting
    // pass), so that what a mapper settled for one pass is not carried
    // into the next.
    virtual int getPass() const = 0;
    // The name of the source the items come from (a file's full path), kept
    // until another is named. An amount for a line the return has once is
    // kept as that source's item of the line's itemized list, beside what
    // other sources brought in and what the user typed; with no name, the
    // amount replaces the line's.
    virtual void setSource(const std::string& name) = 0;
    // What a copy of a form keeps of the source of its entries: when an item
    // of that field of the copy (any field for fieldId 0) is posted, the
    // copy takes the client property. Kept until the item list is emptied,
    // so that items collected for a preview and posted from it later take
    // what their collecting named.
    virtual void setPostedProperty(int formId, int copy, int fieldId, const std::string& key,
                                   const std::string& value) = 0;
};

} // namespace ImportMgmt
