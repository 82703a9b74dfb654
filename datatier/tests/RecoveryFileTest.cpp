// What AutoSave kept of a new return when the program was ended while it
// replaced the recovery file: the copy it was moving into place was left
// beside the file under its temporary name, whole or cut short. The next
// start offers the newest whole copy, and nothing else stays behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using namespace DataMgmt;
using datatiertest::filesBeside;
using datatiertest::MessageRecorder;
namespace fs = std::filesystem;

const Primitives::MVImmutableFormIdentifier kInfoWorksheet(92, false);

std::string recoveryFile() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance()
        .getFileNameDictionary()
        .getRecoveryFile()
        ->getDisplayName(-1);
}

// The name a writer gives its temporary file beside the recovery file.
std::string leftCopy(const char* digits = "0123456789abcdef") {
    return recoveryFile() + ".~" + digits + ".tmp";
}

// The temporary files beside the recovery file.
std::vector<std::string> leftCopies() {
    std::vector<std::string> names = filesBeside(recoveryFile());
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) { return !name.ends_with(".tmp"); }),
                names.end());
    return names;
}

class RecoveryFileTest : public datatiertest::StoreTest {
protected:
    // The bytes AutoSave keeps of a new return whose first name is typed;
    // sealed with the password when one is given. The return is left.
    std::string keptBytes(const std::string& firstName, const std::string& password = "") {
        MessageRecorder created({1190});
        manager().newTaxDataStore(openStore());
        TaxDataStoreHandle store = created.seen.at(0).store;
        store.createTaxReturn(kFederalReturn).setFieldValue(kInfoWorksheet, 1, 1, firstName, false);
        if (!password.empty()) {
            ui.setPasswords = {password};
            ui.fileToSaveAs = ""; // protected, and the first save cancelled
            store.passwordProtect();
        }
        manager().save(store, false, true);
        const std::string bytes = testdriver::readFile(recoveryFile());
        fs::remove(testdriver::posixPath(recoveryFile()));
        return bytes;
    }

    // Writes a file of the returns folder, last written `age` before now.
    static void place(const std::string& path, const std::string& bytes, std::chrono::seconds age) {
        testdriver::writeFile(path, bytes);
        fs::last_write_time(testdriver::posixPath(path), fs::file_time_type::clock::now() - age);
    }

    // The first name of the return the start offered and opened; "" when
    // none was offered.
    std::string offeredFirstName() {
        MessageRecorder opened({1191});
        if (!manager().offerRecoveredReturn(openStore()) || opened.seen.empty())
            return "";
        return opened.seen[0]
            .store.getTaxReturn(kFederalReturn)
            .getFieldAsString(kInfoWorksheet, 1, Primitives::MVImmutableIdentifier(1));
    }
};

TEST_F(RecoveryFileTest, TheNewestWholeCopyIsOfferedAndNothingElseStays) {
    const std::string robin = keptBytes("Robin");
    const std::string morgan = keptBytes("Morgan");
    const std::string sealed = keptBytes("Kim", "secret words");
    const std::string cutShort = morgan.substr(0, morgan.size() / 2);
    // The file as an AutoSave finished it, an hour ago; the copy left beside
    // it when the next AutoSave was ended.
    constexpr std::chrono::seconds kFileAge{3600}, kNewer{60}, kOlder{7200};
    struct Case {
        const char* what;
        const char* file; // the file's bytes; null: no file
        std::string left;
        std::chrono::seconds leftAge;
        const char* offered; // "" : nothing offered
    } cases[] = {
        {"a whole copy, ended before its move", robin.c_str(), morgan, kNewer, "Morgan"},
        {"a whole copy and no file yet", nullptr, morgan, kNewer, "Morgan"},
        {"a copy cut short", robin.c_str(), cutShort, kNewer, "Robin"},
        {"a copy cut short and no file yet", nullptr, cutShort, kNewer, ""},
        {"a copy older than the file", robin.c_str(), morgan, kOlder, "Robin"},
        {"a protected copy, which cannot be checked", robin.c_str(), sealed, kNewer, "Robin"},
        {"a protected copy and no file yet", nullptr, sealed, kNewer, "Kim"},
    };
    for (const Case& c : cases) {
        if (c.file != nullptr)
            place(recoveryFile(), c.file, kFileAge);
        place(leftCopy(), c.left, c.leftAge);
        ui.filePasswords = {"secret words"};
        EXPECT_EQ(offeredFirstName(), c.offered) << c.what;
        EXPECT_EQ(leftCopies(), std::vector<std::string>{}) << c.what << ": the copy stayed";
        fs::remove(testdriver::posixPath(recoveryFile()));
    }

    // Of several copies left, the newest whole one is offered.
    const std::string lee = keptBytes("Lee");
    place(recoveryFile(), robin, kFileAge);
    place(leftCopy("00000000000000aa"), morgan, std::chrono::seconds{120});
    place(leftCopy("00000000000000bb"), lee, std::chrono::seconds{90});
    place(leftCopy("00000000000000cc"), cutShort, kNewer);
    EXPECT_EQ(offeredFirstName(), "Lee");
    EXPECT_EQ(leftCopies(), std::vector<std::string>{});
}

} // namespace
