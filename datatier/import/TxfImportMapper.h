#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
    // A negative amount for a line that takes none is left out, with a note
    // while the writer posts.
    bool mapTxfRecord(TxfRecord& record, TxfToken& token) override;
    // A note in the store's import entry list while the writer posts, once
    // for each refnum the return has no entry for.
    void recordSkipped(const TxfRecord& record) override;
    ImportWriterIfc* getImportWriter() override { return m_writer.get(); }
    ImportListenerPtr getImportListener() override { return m_listener; }

    // The table of the installation, read once per process. Lines are
    // "refnum|format|form|field|sign[|negative]"; "#" starts a comment. A
    // negative of 0 marks a line that takes no negative amount.
    static TxfTokenTablePtr loadTokenTable();

private:
    void note(const std::string& text);
    // The return's copy that the source's copy of a form goes to. Of a form
    // the return keeps several copies of (the W-2s), the source's copies
    // go, in order, to the copies that hold nothing the user typed (empty,
    // or filled by an earlier import), then to new ones: one employer's W-2
    // never lands on another's the user entered, and importing a file again
    // lands on the copies it filled before.
    int targetCopy(int formId, int sourceCopy);

    DataMgmt::TaxDataStoreHandle m_store;
    std::unique_ptr<ImportWriterIfc> m_writer;
    ImportListenerPtr m_listener;
    TxfTokenTablePtr m_table;
    std::set<int> m_skippedRefnums;
    // By form: the copies open to this import, found at its first record.
    std::map<int, std::vector<int>> m_openCopies;
};

// Records each import's description and source as notes of the store's
// import entry list, above what the import brought in. The notes are kept
// back until the import posts something: an import that is cancelled or
// fails leaves the list as it was.
class ImportEntryListener : public ImportListener {
public:
    explicit ImportEntryListener(const DataMgmt::TaxDataStoreHandle& store) : m_store(store) {}

    void setImportSource(const std::string& fullName) override;
    void setImportDescription(const std::string& description) override;
    void setImportStatus(int status) override { m_status = status; }
    void endImport() override { flush(); }
    void itemImported(const std::string&, int, int, int, const std::string&, int, int, int, int) override {
        flush();
    }
    void importClosed() override { flush(); }
    int getImportStatus() const { return m_status; }

private:
    // Where the notes go: the end of the list when the first one came.
    void markPlace();
    // Writes the notes kept back when the list grew past their place.
    void flush();

    DataMgmt::TaxDataStoreHandle m_store;
    int m_status = -1;
    std::string m_description;
    std::string m_source;
    bool m_pending = false;
    std::size_t m_place = 0;
};

} // namespace ImportMgmt
