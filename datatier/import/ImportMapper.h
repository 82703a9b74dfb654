#pragma once

#include "datatier/import/ImportListener.h"
#include "datatier/import/TxfTokenTable.h"

struct TxfRecord;

namespace ImportMgmt {

class ImportWriterIfc;

// Writes TXF records into the return: the token of a record's refnum names
// the form and field its value goes to.
class ImportMapper {
public:
    virtual ~ImportMapper() = default;

    virtual TxfTokenTablePtr getTxfTokenTable() = 0;
    // Writes the record's data where the token says; true when written.
    virtual bool mapTxfRecord(TxfRecord& record, TxfToken& token) = 0;
    // A record the reader accepted but the token table has no place for:
    // the import leaves it out and may say so.
    virtual void recordSkipped(const TxfRecord&) {}
    // A record the reader refused: one of its lines holds a byte a TXF line
    // may not hold (a control character other than CR and LF), which would
    // have cut it short. Its number in its source (from 1) and the byte say
    // which it is; what it holds is not to be trusted.
    virtual void recordRefused(const TxfRecord&, long /*recordNumber*/, unsigned char /*byte*/) {}
    // Whether the token's line keeps a source's transactions one by one (a
    // line the return has once, whose itemized list lists each): a file's
    // detail records of it are handed on each as it is, not added up.
    virtual bool keepsTransactions(const TxfToken&) { return false; }
    // The writer the records are posted to (owned by the mapper) and the
    // listener told of each posted item; null when the mapper has none.
    virtual ImportWriterIfc* getImportWriter() { return nullptr; }
    virtual ImportListenerPtr getImportListener() { return ImportListenerPtr(); }
};

SMARTPOINTERS_DECLARE_PTR(ImportMapperPtr, ImportMapper);

} // namespace ImportMgmt
