#pragma once

#include "datatier/import/TxfTokenTable.h"

struct TxfRecord;

namespace ImportMgmt {

// Writes TXF records into the return: the token of a record's refnum names
// the form and field its value goes to.
class ImportMapper {
public:
    virtual ~ImportMapper() = default;

    virtual TxfTokenTablePtr getTxfTokenTable() = 0;
    // Writes the record's data where the token says; true when written.
    virtual bool mapTxfRecord(TxfRecord& record, TxfToken& token) = 0;
};

SMARTPOINTERS_DECLARE_PTR(ImportMapperPtr, ImportMapper);

} // namespace ImportMgmt
