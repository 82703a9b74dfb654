#pragma once

#include <memory>

#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace ImportMgmt {

// The mapper of TXF imports: each record's value goes to the writer for the
// form, copy and field its refnum's token names, in the writer's current
// mode. The token table is the installation's "txftokens.txt".
class TxfImportMapper : public ImportMapper {
public:
    // The writer is owned from now on (it may be null).
    TxfImportMapper(const DataMgmt::TaxDataStoreHandle& store, ImportWriterIfc* writer,
                    const ImportListenerPtr& listener);
    ~TxfImportMapper() override;

    TxfTokenTablePtr getTxfTokenTable() override;
    bool mapTxfRecord(TxfRecord& record, TxfToken& token) override;
    // A note in the store's import entry list, while the writer posts.
    void recordSkipped(const TxfRecord& record) override;
    ImportWriterIfc* getImportWriter() override { return m_writer.get(); }
    ImportListenerPtr getImportListener() override { return m_listener; }

    // The table of the installation, read once per process. Lines are
    // "refnum|format|form|field|sign"; "#" starts a comment.
    static TxfTokenTablePtr loadTokenTable();

private:
    DataMgmt::TaxDataStoreHandle m_store;
    std::unique_ptr<ImportWriterIfc> m_writer;
    ImportListenerPtr m_listener;
    TxfTokenTablePtr m_table;
};

// Records each import's source and description as notes of the store's
// import entry list.
class ImportEntryListener : public ImportListener {
public:
    explicit ImportEntryListener(const DataMgmt::TaxDataStoreHandle& store) : m_store(store) {}

    void setImportSource(const std::string& fullName) override;
    void setImportDescription(const std::string& description) override;
    void setImportStatus(int status) override { m_status = status; }
    void endImport() override {}
    int getImportStatus() const { return m_status; }

private:
    void note(const std::string& text);

    DataMgmt::TaxDataStoreHandle m_store;
    int m_status = -1;
};

} // namespace ImportMgmt
