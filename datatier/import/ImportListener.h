#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace ImportMgmt {

// Told of the progress of one import: which source, what kind of data, when
// reading starts (status 0) and ends (status 4).
class ImportListener {
public:
    virtual ~ImportListener() = default;

    virtual void setImportSource(const std::string& fullName) = 0;
    virtual void setImportDescription(const std::string& description) = 0;
    virtual void setImportStatus(int status) = 0;
    // After the last record, before status 4.
    virtual void endImport() = 0;
    // An item the user chose in the preview was posted into the return.
    virtual void itemImported(const std::string& valueText, int formId, int copy, int fieldId,
                              const std::string& description, int flagA, int keepSign, int refNumber,
                              int unused) {}
    // The preview's posting pass is over.
    virtual void importClosed() {}
    // The full name of the source file the import reads, as it was set; empty
    // when none was.
    virtual std::string getImportSource() const { return std::string(); }
};

SMARTPOINTERS_DECLARE_PTR(ImportListenerPtr, ImportListener);

} // namespace ImportMgmt
