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
};

SMARTPOINTERS_DECLARE_PTR(ImportListenerPtr, ImportListener);

} // namespace ImportMgmt
