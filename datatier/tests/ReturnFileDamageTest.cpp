// A saved return damaged in every way a disk, a copy or a hand can damage
// it: each damaged file is refused as damaged, or opens exactly as it was
// saved; it never opens different.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/DamagedFile.h"
#include "datatier/persistence/ReturnCipher.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/StoreFiles.h"

namespace {

using namespace DataMgmt;
using datatiertest::fileId;
using datatiertest::MessageRecorder;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Pat's Taxes.m06";
const char* const kBackupFolder = "C:\\Users\\Pat\\Backups";
const char* const kBackup = "C:\\Users\\Pat\\Backups\\Pat's Taxes.m06";

class ReturnFileDamageTest : public datatiertest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        datatiertest::fillSampleReturn(store);
        store.getBody()->getFile().id = fileId(kPath);
        store.save(false);
        saved = readFile(kPath);
        document = PersistanceMgmt::ReturnFile::writeDocument(*store.getBody());
    }

    // What opening the bytes as a return file gives: "" when they open as
    // the store that was saved, "refused" when refused as damaged, and what
    // went wrong otherwise.
    std::string outcome(const std::string& bytes) {
        writeFile(kPath, bytes);
        try {
            const TaxDataStorePtr opened =
                PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
            return PersistanceMgmt::ReturnFile::writeDocument(*opened) == document ? "" : "opened different";
        } catch (const PersistanceMgmt::DamagedFile& damage) {
            return damage.getErrorText().find(" is damaged") != std::string::npos ? "refused"
                                                                                  : damage.getErrorText();
        } catch (const Exceptions::MavletException& failure) {
            return "refused without naming it damaged: " + failure.getErrorText();
        }
    }

    // The bytes with one byte changed by the mask.
    static std::string flipped(std::string bytes, std::size_t at, unsigned char mask) {
        bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ mask);
        return bytes;
    }

    // A few hundred positions over the file, and every byte of its end (the digest).
    static std::vector<std::size_t> positions(const std::string& bytes, std::size_t tail) {
        std::vector<std::size_t> at;
        const std::size_t stride = std::max<std::size_t>(1, bytes.size() / 300);
        for (std::size_t i = 0; i + tail < bytes.size(); i += stride)
            at.push_back(i);
        for (std::size_t i = bytes.size() - std::min(tail, bytes.size()); i < bytes.size(); ++i)
            at.push_back(i);
        return at;
    }

    // Garbage a copy or a download might leave after the end.
    static std::vector<std::string> garbage(const std::string& bytes) {
        std::string random(1000, '\0');
        RAND_bytes(reinterpret_cast<unsigned char*>(random.data()), static_cast<int>(random.size()));
        return {"x", std::string(1, '\0'), "\n", "<return type=\"1\"/>\n", bytes, random};
    }

    TaxDataStoreHandle store;
    std::string saved;
    std::string document; // the store as written, without the file's own digest
};

TEST_F(ReturnFileDamageTest, APlainReturnDamagedAnyWayIsRefusedOrOpensAsSaved) {
    ASSERT_GT(saved.size(), 1000u);
    struct Damage {
        std::string what;
        std::string bytes;
    };
    std::vector<Damage> damages;
    for (std::size_t at : positions(saved, 100))
        for (unsigned char mask : {0x01, 0x20, 0x80})
            damages.push_back(
                {"byte " + std::to_string(at) + " ^ " + std::to_string(mask), flipped(saved, at, mask)});
    for (std::size_t length = 0; length < saved.size(); length += 64)
        damages.push_back({"cut to " + std::to_string(length), saved.substr(0, length)});
    for (const std::string& tail : garbage(saved))
        damages.push_back({"appended " + std::to_string(tail.size()) + " bytes", saved + tail});
    // An element given twice: a field with its value, and an item of a list.
    for (const char* element : {"<field id=\"10\" value=\"52000\"", "<item title=\"April\""}) {
        const std::size_t start = saved.find(element);
        ASSERT_NE(start, std::string::npos) << element;
        const std::size_t end = saved.find('\n', start) + 1;
        damages.push_back({std::string("twice: ") + element,
                           saved.substr(0, end) + saved.substr(start, end - start) + saved.substr(end)});
    }

    for (const Damage& damage : damages) {
        const std::string result = outcome(damage.bytes);
        EXPECT_TRUE(result.empty() || result == "refused") << damage.what << ": " << result;
    }
    EXPECT_EQ(outcome(saved), "") << "the undamaged file opens";
}

TEST_F(ReturnFileDamageTest, AFileWrittenBeforeDigestsOpensAndIsReadStrictly) {
    const std::size_t digest = saved.rfind("<?mavlet-digest");
    ASSERT_NE(digest, std::string::npos);
    const std::string old = saved.substr(0, digest);
    EXPECT_EQ(outcome(old), "");

    // Without a digest only the strict reading guards it: an element given
    // twice, or anything out of place, is still refused.
    const std::size_t field = old.find("<field id=\"10\" value=\"52000\"");
    const std::size_t end = old.find('\n', field) + 1;
    EXPECT_EQ(outcome(old.substr(0, end) + old.substr(field, end - field) + old.substr(end)), "refused");
    EXPECT_EQ(outcome(old.substr(0, field) + "52000" + old.substr(field)), "refused");

    // Saved again, it carries its digest.
    writeFile(kPath, old);
    const TaxDataStorePtr opened =
        PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
    PersistanceMgmt::StoreFiles::save(*opened, IOMgmt::FileName(kPath));
    EXPECT_EQ(readFile(kPath), saved);
}

// The format-1 layout of a sealed file, as earlier versions wrote it: the
// 42-byte header (no key check, no header digest) authenticated with the
// document.
std::string sealAsFormatOne(const std::string& document, const PersistanceMgmt::ReturnKey& key) {
    std::string out("MVRETSEC\x01\x01", 10);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((key.getIterations() >> shift) & 0xFF);
    out.append(reinterpret_cast<const char*>(key.getSalt().data()), key.getSalt().size());
    unsigned char nonce[12];
    RAND_bytes(nonce, sizeof nonce);
    out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    const std::size_t header = out.size();
    out.resize(header + document.size() + 16);
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                       EVP_CIPHER_CTX_free);
    int length = 0;
    EXPECT_EQ(EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce), 1);
    EXPECT_EQ(EVP_EncryptUpdate(context.get(), nullptr, &length, bytes, static_cast<int>(header)), 1);
    EXPECT_EQ(EVP_EncryptUpdate(context.get(), bytes + header, &length,
                                reinterpret_cast<const unsigned char*>(document.data()),
                                static_cast<int>(document.size())),
              1);
    EXPECT_EQ(EVP_EncryptFinal_ex(context.get(), bytes + header + length, &length), 1);
    EXPECT_EQ(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, 16, bytes + header + document.size()),
              1);
    return out;
}

class ProtectedReturnDamageTest : public ReturnFileDamageTest {
protected:
    void SetUp() override {
        ReturnFileDamageTest::SetUp();
        key = PersistanceMgmt::ReturnKey::fromNewPassword("right words", 100000);
        wrongKey =
            PersistanceMgmt::ReturnKey::fromPassword("wrong words", key.getSalt(), key.getIterations());
        sealed = PersistanceMgmt::SealedFile::seal(saved, key);
    }

    // What opening sealed bytes with a key gives: "opened" (as saved),
    // "wrong key", "damaged", or what went wrong otherwise.
    std::string opening(const std::string& bytes, const PersistanceMgmt::ReturnKey& with) {
        std::string plain;
        try {
            switch (PersistanceMgmt::SealedFile::open(bytes, with, plain, kPath)) {
            case PersistanceMgmt::SealedFile::Opening::Opened:
                return plain == saved ? "opened" : "opened different";
            case PersistanceMgmt::SealedFile::Opening::WrongKey:
                return "wrong key";
            case PersistanceMgmt::SealedFile::Opening::Damaged:
                return "damaged";
            }
        } catch (const PersistanceMgmt::DamagedFile& damage) {
            if (damage.getErrorText().find(" is damaged") != std::string::npos)
                return "damaged";
            return damage.getErrorText();
        } catch (const Exceptions::MavletException& failure) {
            return "refused without naming it damaged: " + failure.getErrorText();
        }
        return "?";
    }

    PersistanceMgmt::ReturnKey key;
    PersistanceMgmt::ReturnKey wrongKey;
    std::string sealed;
};

TEST_F(ProtectedReturnDamageTest, TheRightPasswordTellsDamageAndAWrongOneIsOnlyEverAWrongPassword) {
    EXPECT_EQ(opening(sealed, key), "opened");
    EXPECT_EQ(opening(sealed, wrongKey), "wrong key");

    std::vector<std::pair<std::string, std::string>> damages;
    for (std::size_t at = 0; at < 106; ++at) // the whole header
        damages.emplace_back("header byte " + std::to_string(at), flipped(sealed, at, 0x01));
    for (std::size_t at : positions(sealed, 16))
        if (at >= 106)
            damages.emplace_back("byte " + std::to_string(at), flipped(sealed, at, 0x01));
    for (std::size_t length = 0; length < sealed.size(); length += 64)
        damages.emplace_back("cut to " + std::to_string(length), sealed.substr(0, length));
    for (const std::string& tail : garbage(sealed))
        damages.emplace_back("appended " + std::to_string(tail.size()) + " bytes", sealed + tail);

    for (const auto& [what, bytes] : damages) {
        // The first eight bytes make it a protected file; changed, it is read
        // as a plain one and refused as such.
        const bool stillSealed = bytes.compare(0, 8, "MVRETSEC") == 0;
        if (!stillSealed) {
            EXPECT_EQ(outcome(bytes), "refused") << what;
            continue;
        }
        EXPECT_EQ(opening(bytes, key), "damaged") << what;
        // A wrong password on a damaged file is damage when the header shows
        // it, else a wrong password: never opened.
        const std::string wrong = opening(bytes, wrongKey);
        EXPECT_TRUE(wrong == "damaged" || wrong == "wrong key") << what << ": " << wrong;
    }
}

TEST_F(ProtectedReturnDamageTest, OpenedAsAUserWouldADamagedFileSaysDamagedAndAWrongPasswordAsksAgain) {
    ui.setPasswords = {"right words"};
    store.passwordProtect();
    const std::string intact = readFile(kPath);
    MessageRecorder opened({1191});

    // Wrong passwords: the password dialog asks again and nothing else is said.
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    ui.filePasswords = {"wrong", "words"};
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    EXPECT_TRUE(opened.seen.empty());
    EXPECT_TRUE(ui.shown.empty());

    // The right password on a damaged document: it is damaged, not a wrong password.
    writeFile(kPath, flipped(intact, intact.size() / 2, 0x01));
    ui.filePasswords = {"right words"};
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    EXPECT_TRUE(opened.seen.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], "The protected return file " + std::string(kPath) + " is damaged.");
    EXPECT_TRUE(ui.filePasswords.empty()) << "the right password was taken at once";

    writeFile(kPath, intact);
    ui.filePasswords = {"right words"};
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    ASSERT_EQ(opened.seen.size(), 1u);
    datatiertest::expectSameStores(store, opened.seen[0].store);
}

TEST_F(ProtectedReturnDamageTest, AFileProtectedByAnEarlierVersionStillOpens) {
    writeFile(kPath, sealAsFormatOne(saved, key));
    TaxDataStorePtr locked =
        PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
    ASSERT_TRUE(PersistanceMgmt::StoreFiles::isLocked(*locked));
    EXPECT_FALSE(PersistanceMgmt::StoreFiles::unlock(*locked, "wrong words"));
    ASSERT_TRUE(PersistanceMgmt::StoreFiles::unlock(*locked, "right words"));
    EXPECT_TRUE(locked->getFile().loadError.empty()) << locked->getFile().loadError;
    datatiertest::expectSameStores(store, TaxDataStoreHandle(locked));

    // Such a file has no key check: a damaged one cannot be told from a
    // wrong password, and is never opened.
    EXPECT_EQ(opening(flipped(readFile(kPath), 100, 0x01), key), "wrong key");

    // Saved again, it is written in the current format.
    PersistanceMgmt::StoreFiles::save(*locked, IOMgmt::FileName(kPath));
    EXPECT_EQ(readFile(kPath)[8], '\x02');
    EXPECT_EQ(opening(readFile(kPath), key), "opened");
}

// A damaged return whose backup (where Backup As puts it) is sound.
class BackupOfferTest : public ReturnFileDamageTest {
protected:
    void SetUp() override {
        ReturnFileDamageTest::SetUp();
        MavletConfiguration::getInstance().setDefaultBackupPath(
            IOMgmt::FileNamePtr(new IOMgmt::FileName(kBackupFolder)));
        PersistanceMgmt::StoreFiles::save(*store.getBody(), IOMgmt::FileName(kBackup));
        writeFile(kPath, flipped(saved, saved.size() / 2, 0x01));
    }
};

TEST_F(BackupOfferTest, TheUserIsOfferedTheBackupAndYesOpensIt) {
    MessageRecorder opened({1191});
    ui.messageAnswer = 1; // Yes
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0],
              "The return file " + std::string(kPath) +
                  " is damaged: its contents differ from what was saved.\n\nA backup of this return "
                  "is kept in " +
                  kBackup + ".\nDo you want to open the backup instead?");
    ASSERT_EQ(opened.seen.size(), 1u);
    EXPECT_EQ(opened.seen[0].store.getDisplayName(-1), kBackup);
    datatiertest::expectSameStores(store, opened.seen[0].store);
}

TEST_F(BackupOfferTest, NoOrADamagedBackupLeavesOnlyTheDamage) {
    MessageRecorder opened({1191});
    ui.messageAnswer = 2; // No: the damage is shown and nothing opens
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1], "The return file " + std::string(kPath) +
                               " is damaged: its contents differ from what was saved.");
    EXPECT_TRUE(opened.seen.empty());

    // A backup that is damaged too is not offered.
    ui.shown.clear();
    ui.messageAnswer = 1;
    const std::string backup = readFile(kBackup);
    writeFile(kBackup, backup.substr(0, backup.size() / 2));
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].find("backup"), std::string::npos) << ui.shown[0];
    EXPECT_TRUE(opened.seen.empty());
}

} // namespace
