// A save of a named return that was ended from outside between writing the
// new return and moving it into the file's place left it beside the file,
// under its temporary name, whole or cut short. Opening the return offers
// the newest whole copy newer than the file; a copy cut short, or older than
// the file, goes without a question; after either answer nothing is left
// beside the return.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnCipher.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/StoreFiles.h"
#include "platform/testdriver/FileSystem.h"

namespace leftcopiestest {
namespace {

using namespace DataMgmt;
using datatiertest::fileId;
using datatiertest::filesBeside;
using datatiertest::MessageRecorder;
using PersistanceMgmt::ReturnKey;
namespace fs = std::filesystem;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Named.m06";
const Primitives::MVImmutableFormIdentifier kInfoWorksheet(92, false);
constexpr unsigned char kYes = 1, kNo = 7;
const char* const kPassword = "secret words";

std::string leftCopy(const char* digits) {
    return std::string(kPath) + ".~" + digits + ".tmp";
}

// The temporary files beside the return.
std::vector<std::string> leftCopies() {
    std::vector<std::string> names = filesBeside(kPath);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) { return !name.ends_with(".tmp"); }),
                names.end());
    return names;
}

std::string firstName(TaxDataStoreHandle store) {
    return store.getTaxReturn(kFederalReturn)
        .getFieldAsString(kInfoWorksheet, 1, Primitives::MVImmutableIdentifier(1));
}

// A file of the returns folder, last written `age` before now.
void place(const std::string& path, const std::string& bytes, std::chrono::seconds age) {
    testdriver::writeFile(path, bytes);
    fs::last_write_time(testdriver::posixPath(path), fs::file_time_type::clock::now() - age);
}

class LeftCopiesTest : public datatiertest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        m_key = ReturnKey::fromNewPassword(kPassword, 100000);
    }

    // A return file's bytes as the program writes them, with the first name
    // typed; sealed with the key when one is given.
    static std::string returnBytes(const std::string& firstName, const ReturnKey* key = nullptr) {
        TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        store.createTaxReturn(kFederalReturn).setFieldValue(kInfoWorksheet, 1, 1, firstName, false);
        const std::string document = PersistanceMgmt::ReturnFile::writeDocument(*store.getBody());
        return key == nullptr ? document : PersistanceMgmt::SealedFile::seal(document, *key);
    }

    // Opens the return as a person does; the first name of the return opened
    // ("" when none opened).
    std::string opened() {
        MessageRecorder open({1191});
        manager().openTaxDataStore(openStore(), kPath);
        return open.seen.empty() ? "" : firstName(open.seen[0].store);
    }

    std::vector<std::string> questions() const {
        std::vector<std::string> asked;
        for (const std::string& text : ui.shown)
            if (text.starts_with("Mavlet was ended while it was saving the return "))
                asked.push_back(text);
        return asked;
    }

    // What the file holds, opened with the password when it is protected.
    static std::string savedFirstName() {
        const TaxDataStorePtr read =
            PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
        if (PersistanceMgmt::StoreFiles::isLocked(*read))
            PersistanceMgmt::StoreFiles::unlock(*read, kPassword);
        return firstName(TaxDataStoreHandle(read));
    }

    ReturnKey m_key;
};

TEST_F(LeftCopiesTest, TheNewestWholeCopyIsOfferedAndNothingStaysBesideTheReturnAfterEitherAnswer) {
    constexpr std::chrono::seconds kFileAge{3600}, kNewer{60}, kOlder{7200}, kNewest{30};
    const std::string robin = returnBytes("Robin"), morgan = returnBytes("Morgan");
    const std::string sealedRobin = returnBytes("Robin", &m_key),
                      sealedMorgan = returnBytes("Morgan", &m_key);
    const ReturnKey otherKey = ReturnKey::fromNewPassword(kPassword, 100000);
    const std::string sealedOtherSalt = returnBytes("Morgan", &otherKey);
    struct Left {
        const char* digits;
        std::string bytes;
        std::chrono::seconds age;
    };
    struct Case {
        const char* what;
        std::string file;
        std::vector<Left> left;
        unsigned char answer;
        bool asked;
        const char* opened;
        int passwordsAsked;
    } cases[] = {
        {"a whole newer copy, Yes", robin, {{"00000000000000a1", morgan, kNewer}}, kYes, true, "Morgan", 0},
        {"a whole newer copy, No", robin, {{"00000000000000a1", morgan, kNewer}}, kNo, true, "Robin", 0},
        {"a copy cut short",
         robin,
         {{"00000000000000a1", morgan.substr(0, morgan.size() / 2), kNewer}},
         kYes,
         false,
         "Robin",
         0},
        {"a whole copy older than the file",
         robin,
         {{"00000000000000a1", morgan, kOlder}},
         kYes,
         false,
         "Robin",
         0},
        {"the newest cut short, a whole one before it",
         robin,
         {{"00000000000000a1", morgan, kNewer}, {"00000000000000b2", robin.substr(0, 100), kNewest}},
         kYes,
         true,
         "Morgan",
         0},
        {"protected, a whole copy sealed with the file's key: its password asked once",
         sealedRobin,
         {{"00000000000000a1", sealedMorgan, kNewer}},
         kYes,
         true,
         "Morgan",
         1},
        {"protected, a copy cut short sealed with the file's key",
         sealedRobin,
         {{"00000000000000a1", sealedMorgan.substr(0, sealedMorgan.size() - 40), kNewer}},
         kYes,
         false,
         "Robin",
         1},
        {"a protected copy beside a plain file: its own password is asked",
         robin,
         {{"00000000000000a1", sealedOtherSalt, kNewer}},
         kYes,
         true,
         "Morgan",
         1},
    };
    for (const Case& c : cases) {
        place(kPath, c.file, kFileAge);
        for (const Left& left : c.left)
            place(leftCopy(left.digits), left.bytes, left.age);
        ui.shown.clear();
        ui.asked.clear();
        ui.messageAnswer = c.answer;
        ui.filePasswords = {kPassword, kPassword};

        EXPECT_EQ(opened(), c.opened) << c.what;
        EXPECT_EQ(questions().size(), c.asked ? 1u : 0u) << c.what << ::testing::PrintToString(ui.shown);
        EXPECT_EQ(std::count(ui.asked.begin(), ui.asked.end(), "verifyFilePassword"), c.passwordsAsked)
            << c.what;
        EXPECT_EQ(savedFirstName(), c.opened) << c.what << ": the file holds the return opened";
        EXPECT_EQ(leftCopies(), std::vector<std::string>{}) << c.what;
        manager().newTaxDataStore(openStore());
    }
}

TEST_F(LeftCopiesTest, TheQuestionSaysWhatHappenedAndWhatEachAnswerDoes) {
    place(kPath, returnBytes("Robin"), std::chrono::seconds(3600));
    place(leftCopy("0123456789abcdef"), returnBytes("Morgan"), std::chrono::seconds(60));
    ui.messageAnswer = kNo;
    EXPECT_EQ(opened(), "Robin");
    EXPECT_EQ(
        questions(),
        std::vector<std::string>{
            "Mavlet was ended while it was saving the return " + std::string(kPath) +
            ", and the newer return it was saving was left beside it, whole.\n\nDo you want to open the "
            "newer return?\n\nYes: the newer return opens and takes the place of the one saved before.\nNo: "
            "the return opens as it was saved before, and the newer one is deleted."});
}

TEST_F(LeftCopiesTest, OnlyTheProgramsOwnTemporaryNamesBesideTheReturnAreLookedAt) {
    place(kPath, returnBytes("Robin"), std::chrono::seconds(3600));
    const std::string morgan = returnBytes("Morgan");
    const char* const others[] = {
        "C:\\Users\\Pat\\Returns\\Named.m06.~0123456789ABCDEF.tmp", // not as the program writes its digits
        "C:\\Users\\Pat\\Returns\\Named.m06.~0123.tmp",             // too few digits
        "C:\\Users\\Pat\\Returns\\Other.m06.~0123456789abcdef.tmp", // another return's
        "C:\\Users\\Pat\\Returns\\Named.m06.bak",
    };
    for (const char* other : others)
        place(other, morgan, std::chrono::seconds(60));
    ui.messageAnswer = kYes;
    EXPECT_EQ(opened(), "Robin");
    EXPECT_EQ(questions().size(), 0u);
    for (const char* other : others)
        EXPECT_TRUE(fs::exists(testdriver::posixPath(other))) << other;
}

} // namespace
} // namespace leftcopiestest
