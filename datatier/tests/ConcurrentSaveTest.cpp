// Two writers of one return at the same moment (two copies of the program,
// or AutoSave beside Save): every save is whole, the file always opens as
// one of them, and no temporary file is left behind.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/io/FileLock.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/StoreFiles.h"

namespace {

using namespace DataMgmt;
using datatiertest::fileId;
using datatiertest::filesBeside;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Pat's Taxes.m06";

class ConcurrentSaveTest : public datatiertest::StoreTest {
protected:
    void TearDown() override {
        IOMgmt::FileLock::setPatience(std::chrono::milliseconds(3000));
        StoreTest::TearDown();
    }

    // A filled store whose taxpayer has the first name given.
    static TaxDataStoreHandle storeOf(const std::string& firstName) {
        TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        datatiertest::fillSampleReturn(store);
        store.getTaxReturn(kFederalReturn)
            .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, firstName, false);
        return store;
    }

    // A process that saves the store to the file the given number of times
    // and ends with 0 when every save succeeded. Each writes over what the
    // other saved (as a person answers Replace Theirs).
    static pid_t saver(TaxDataStoreHandle store, int saves) {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        int status = 0;
        try {
            for (int i = 0; i < saves; ++i)
                PersistanceMgmt::StoreFiles::save(*store.getBody(), IOMgmt::FileName(kPath),
                                                  PersistanceMgmt::StoreFiles::IfChanged::Replace);
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }

    static std::string opened() {
        const TaxDataStorePtr store =
            PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
        return PersistanceMgmt::ReturnFile::writeDocument(*store);
    }
};

TEST_F(ConcurrentSaveTest, TwoProcessesSavingOneReturnAtOnceLeaveOneWholeSaveAndNothingElse) {
    const TaxDataStoreHandle alice = storeOf("Alice");
    const TaxDataStoreHandle bob = storeOf("Bob");
    const std::string aliceSaved = PersistanceMgmt::ReturnFile::writeDocument(*alice.getBody());
    const std::string bobSaved = PersistanceMgmt::ReturnFile::writeDocument(*bob.getBody());
    PersistanceMgmt::StoreFiles::save(*alice.getBody(), IOMgmt::FileName(kPath));

    // Each saver takes the lock again as soon as it let it go, so on a busy
    // machine the other may wait for it through many saves: what is tested
    // here is that every save is whole, not how long a writer waits.
    IOMgmt::FileLock::setPatience(std::chrono::milliseconds(120000));
    const pid_t first = saver(alice, 200);
    const pid_t second = saver(bob, 200);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    // While they save, the file is read again and again.
    const pid_t savers[2] = {first, second};
    int statuses[2] = {0, 0};
    bool ended[2] = {false, false};
    for (int reads = 1; !(ended[0] && ended[1]); ++reads) {
        const std::string document = opened();
        ASSERT_TRUE(document == aliceSaved || document == bobSaved) << "read " << reads;
        for (int i = 0; i < 2; ++i)
            ended[i] = ended[i] || ::waitpid(savers[i], &statuses[i], WNOHANG) == savers[i];
    }
    for (int status : statuses) {
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "every save succeeded";
    }
    const std::string last = opened();
    EXPECT_TRUE(last == aliceSaved || last == bobSaved);
    EXPECT_EQ(filesBeside(kPath), std::vector<std::string>{"Pat's Taxes.m06"});
}

TEST_F(ConcurrentSaveTest, AWriterThatCannotGetTheLockReportsTheFileBusyAndChangesNothing) {
    TaxDataStoreHandle store = storeOf("Alice");
    store.getBody()->getFile().id = fileId(kPath);
    store.save(false);
    const std::string saved = readFile(kPath);
    store.getTaxReturn(kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, "Chris", false);

    IOMgmt::FileLock::setPatience(std::chrono::milliseconds(50));
    {
        const IOMgmt::FileLock otherWriter(kPath);
        ASSERT_TRUE(otherWriter.isHeld());
        try {
            store.save(false);
            ADD_FAILURE() << "saved while another writer held the file";
        } catch (const Exceptions::MavletException& busy) {
            EXPECT_EQ(busy.getErrorText(),
                      "The return file " + std::string(kPath) +
                          " is busy: another copy of the program is saving it. The return was not saved; try "
                          "again in a moment.");
        }
        EXPECT_TRUE(store.isSaveNeeded());
        EXPECT_EQ(readFile(kPath), saved);
    }
    store.save(false);
    EXPECT_FALSE(store.isSaveNeeded());
    EXPECT_NE(readFile(kPath), saved);
    EXPECT_EQ(filesBeside(kPath), std::vector<std::string>{"Pat's Taxes.m06"});
}

} // namespace
