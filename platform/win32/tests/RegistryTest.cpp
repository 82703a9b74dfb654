/*
 * Exercises the Windows registry calls and the text file in which the platform keeps their keys
 * and values. Most tests go through the calls: a key is created or opened, used by its handle and
 * closed again. Two of them also look at the store file itself, to see that a change reaches it,
 * that it is read back after a reload, and that it is left alone when nothing changed. The last
 * test needs no fixture, since it hands text straight to the parser and the formatter.
 */
#include "KernelTestRoot.h"

#include "platform/win32/advapi/Registry.h"
#include "platform/win32/advapi/RegistryFile.h"

#include <cstring>

#include <sys/stat.h>

namespace {

// Held without its root, so it serves both the calls, which take the root as a handle, and the
// parser, which wants the root's name in front.
constexpr char kSettingsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// A string value's bytes as stored: the text and its terminating zero.
std::string withZero(const std::string& text) {
    return text + '\0';
}

// Helpers that check the result of each write themselves. A key from create is open and must be
// closed by the test.
class RegistryTest : public KernelTestRoot {
protected:
    // Opens the key when it exists already, and makes the missing keys above it otherwise. A
    // failure is noted but does not stop the test, which then gets a null handle.
    HKEY create(HKEY root, const char* path) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition), 0);
        return key;
    }
    // The size counts the terminating zero, so the value is stored with it.
    void setString(HKEY key, const char* name, const std::string& value) {
        EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)),
                  0);
    }
    // The value as RegQueryValueExA gives it, "" with the error otherwise.
    static std::string query(HKEY key, const char* name, LONG* error = nullptr, DWORD room = 256) {
        // Filled with AA bytes, so that a byte counted in the size but never written shows in a
        // comparison.
        std::string buffer(room, '\xAA');
        // Goes in as the room there is and comes back as the bytes stored, the zero included; that
        // is why the expected texts are built with withZero.
        DWORD size = room;
        DWORD type = 0;
        LONG result =
            RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (error != nullptr)
            *error = result;
        // A failed call also gives an empty text, so a test that has to tell the two apart passes
        // error.
        return result == 0 ? buffer.substr(0, size) : "";
    }
};

TEST_F(RegistryTest, StoresStringsWithTheirZeroAndNumbers) {
    HKEY key = create(HKEY_CURRENT_USER, kSettingsKey);
    setString(key, "ProxyServer", "proxy:8080");
    DWORD enabled = 1;
    ASSERT_EQ(RegSetValueExA(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enabled), 4),
              0);
    // A string set without its zero comes back with one.
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), 0);

    EXPECT_EQ(query(key, "PROXYSERVER"), withZero("proxy:8080"));
    // A null name, used to set the value, and an empty one both mean the key's default value.
    EXPECT_EQ(query(key, ""), withZero("abc"));
    DWORD read = 0;
    DWORD size = sizeof read;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "ProxyEnable", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), 0);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(read, 1u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ASmallBufferGetsTheSizeNeeded) {
    HKEY key = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norwent\\2005");
    setString(key, "02", std::string(100, 'v'));
    DWORD size = 0;
    // Without a buffer the call succeeds and only reports the size: 100 characters and the zero,
    // 101.
    EXPECT_EQ(RegQueryValueExA(key, "02", nullptr, nullptr, nullptr, &size), 0);
    EXPECT_EQ(size, 101u);
    LONG error = 0;
    // Room for 65 bytes is too little for 101, so the call fails instead of giving a cut value.
    EXPECT_EQ(query(key, "02", &error, 65), "");
    EXPECT_EQ(error, ERROR_MORE_DATA);
    RegCloseKey(key);
}

TEST_F(RegistryTest, MissingKeysAndValuesAndBadHandlesFail) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    key = create(HKEY_CURRENT_USER, "Software\\Something");
    LONG error = 0;
    query(key, "absent", &error);
    EXPECT_EQ(error, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegCloseKey(key), 0);
    // The first close ends the handle, so a second close and a query through it both fail as
    // invalid.
    EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_INVALID_HANDLE));
    query(key, "absent", &error);
    EXPECT_EQ(error, static_cast<LONG>(ERROR_INVALID_HANDLE));
}

TEST_F(RegistryTest, KeysAreFoundWithoutRegardToCase) {
    RegCloseKey(create(HKEY_CLASSES_ROOT, ".htm"));
    // One call makes the whole chain of keys, which is why htmlfile can be opened by itself below.
    HKEY classKey = create(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command");
    setString(classKey, nullptr, "\"browser\" \"%1\"");
    RegCloseKey(classKey);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "HTMLFILE\\Shell\\Open\\Command", 0, KEY_READ, &key), 0);
    EXPECT_EQ(query(key, nullptr), withZero("\"browser\" \"%1\""));
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "htmlfile", 0, KEY_READ, &key), 0);
    HKEY child = nullptr;
    // A path may also start from an open key instead of a root.
    EXPECT_EQ(RegOpenKeyExA(key, "shell\\open", 0, KEY_READ, &child), 0);
    RegCloseKey(child);
    RegCloseKey(key);
}

TEST_F(RegistryTest, TheStoreIsAFileThatOutlivesTheProcessState) {
    HKEY key = create(HKEY_CURRENT_USER, kSettingsKey);
    setString(key, "AutoConfigURL", "file:///etc/proxy.pac");
    RegCloseKey(key);
    // What a library outside the platform finds by itself.
    EXPECT_EQ(win32::registry::defaultStoreFile(), win32::settings::path("registry.reg"));
    std::ifstream in(win32::registry::defaultStoreFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(win32::registry::stringValue(win32::registry::parseStore(text),
                                           std::string("HKEY_CURRENT_USER\\") + kSettingsKey,
                                           "autoconfigurl"),
              "file:///etc/proxy.pac");
    // After the reload the value must still be found through the calls.
    win32::settings::reload();
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), 0);
    EXPECT_EQ(query(key, "AutoConfigURL"), withZero("file:///etc/proxy.pac"));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AValueSetAsItIsLeavesTheStoreFileAlone) {
    HKEY key = create(HKEY_CURRENT_USER, kSettingsKey);
    setString(key, "ProxyServer", "proxy:8080");
    const std::string file = win32::registry::defaultStoreFile();
    // The inode tells whether the file was replaced. The test relies on the store putting a new
    // file in the old one's place; a store that wrote into the same file would keep the number and
    // fail the check after the change.
    const auto inode = [&file] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    const auto written = inode();
    setString(key, "ProxyServer", "proxy:8080");
    // Creating a key that is there already must not write the file either.
    RegCloseKey(create(HKEY_CURRENT_USER, kSettingsKey));
    EXPECT_EQ(inode(), written) << "nothing changed, nothing written";
    setString(key, "ProxyServer", "proxy:8081");
    EXPECT_NE(inode(), written);
    RegCloseKey(key);
    win32::settings::reload();
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), 0);
    EXPECT_EQ(query(key, "ProxyServer"), withZero("proxy:8081"));
    RegCloseKey(key);
}

// Making B makes A as well. A can be deleted only once B is gone, so keys have to be removed from
// the bottom up.
TEST_F(RegistryTest, KeysWithSubKeysAreNotDeleted) {
    RegCloseKey(create(HKEY_LOCAL_MACHINE, "Software\\A\\B"));
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\A"), static_cast<LONG>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\A\\B"), 0);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\A"), 0);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\A", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    key = create(HKEY_LOCAL_MACHINE, "Software\\C");
    setString(key, "v", "x");
    EXPECT_EQ(RegDeleteValueA(key, "V"), 0);
    // The value went with the first call, whose name differed only in case, so now there is
    // nothing to delete.
    EXPECT_EQ(RegDeleteValueA(key, "V"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    RegCloseKey(key);
}

TEST(RegistryFileTest, ReadsAndWritesEachKindOfValue) {
    // Covers the default value written as @, escaped quotes and backslashes, a number, and bytes
    // that run on to a second line after a backslash. The number with digits that are not
    // hexadecimal is left out without harm to the lines around it.
    std::string text = "REGEDIT4\r\n\r\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Test]\r\n"
                       "@=\"default\"\r\n"
                       "\"Quoted\"=\"say \\\"hi\\\" at C:\\\\x\"\r\n"
                       "\"Number\"=dword:0000002a\r\n"
                       "\"Bytes\"=hex:01,02,\\\r\n"
                       "  ff\r\n"
                       "\"Expand\"=hex(2):25,00\r\n"
                       "\"Broken\"=dword:zz\r\n"
                       "; a comment\r\n";
    win32::registry::Hive hive = win32::registry::parseStore(text);
    const win32::registry::StoredKey* key = hive.find("hkey_local_machine\\software\\test");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->findValue("")->data, withZero("default"));
    EXPECT_EQ(key->findValue("quoted")->data, withZero("say \"hi\" at C:\\x"));
    EXPECT_EQ(key->findValue("Number")->type, 4u);
    // The number is kept as four bytes, lowest first: 0000002a becomes 2a 00 00 00. The length is
    // given because the text would otherwise end at its first zero.
    EXPECT_EQ(key->findValue("Number")->data, std::string("\x2a\0\0\0", 4));
    EXPECT_EQ(key->findValue("Bytes")->type, 3u);
    // Bytes are kept as listed, with no zero added as there is for a string.
    EXPECT_EQ(key->findValue("Bytes")->data, "\x01\x02\xff");
    // The 2 in hex(2) is the type itself, REG_EXPAND_SZ; plain hex is 3, REG_BINARY.
    EXPECT_EQ(key->findValue("Expand")->type, 2u);
    EXPECT_EQ(key->findValue("Broken"), nullptr);
    EXPECT_NE(hive.find("HKEY_LOCAL_MACHINE\\Software"), nullptr); // parents exist

    // What was written is read and written again and must give the same text, so that repeated
    // saving does not change the store. The quoted value shows that escaping and its removal
    // match.
    win32::registry::Hive again = win32::registry::parseStore(win32::registry::formatStore(hive));
    EXPECT_EQ(win32::registry::formatStore(again), win32::registry::formatStore(hive));
    EXPECT_EQ(again.find("HKEY_LOCAL_MACHINE\\Software\\Test")->findValue("Quoted")->data,
              key->findValue("Quoted")->data);
}

} // namespace
