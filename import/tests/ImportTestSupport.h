#pragma once

// Test doubles of the data tier's import collaborators: a mapper that
// records what the TXF reader hands it (and the refnums it skips), over a
// token table the test fills,
// and a listener that records its calls.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Session.h"

namespace importtest {

class RecordingMapper : public ImportMgmt::ImportMapper {
public:
    RecordingMapper() : table(new ImportMgmt::TxfTokenTable()) {}

    ImportMgmt::TxfTokenTablePtr getTxfTokenTable() override { return table; }
    bool mapTxfRecord(TxfRecord& record, ImportMgmt::TxfToken& token) override {
        records.push_back(record);
        tokens.push_back(token);
        return true;
    }
    void recordSkipped(const TxfRecord& record) override { skipped.push_back(record.refnum); }
    void recordRefused(const TxfRecord&, long recordNumber, unsigned char) override {
        refused.push_back(recordNumber);
    }

    // Makes a refnum known with a format; its token names form 7 and the refnum as field.
    void know(std::int16_t refnum, std::int16_t format) {
        table->addToken(refnum, format, ImportMgmt::TxfToken(7, refnum, 1));
    }

    ImportMgmt::TxfTokenTablePtr table;
    std::vector<TxfRecord> records;
    std::vector<ImportMgmt::TxfToken> tokens;
    std::vector<int> skipped;
    std::vector<long> refused;
};

class RecordingListener : public ImportMgmt::ImportListener {
public:
    void setImportSource(const std::string& fullName) override { calls.push_back("source " + fullName); }
    void setImportDescription(const std::string& text) override { calls.push_back("description " + text); }
    void setImportStatus(int status) override { calls.push_back("status " + std::to_string(status)); }
    void endImport() override { calls.push_back("end"); }

    std::vector<std::string> calls;
};

// A store holding a new federal return of the installation's forms, the
// installation copied to where the program finds it.
class InstalledStoreTest : public ::testing::Test {
protected:
    InstalledStoreTest() {
        testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    }
    ~InstalledStoreTest() override { DataMgmt::TaxDataMgr::freeInstance(); }

    testdriver::Session session;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

} // namespace importtest
