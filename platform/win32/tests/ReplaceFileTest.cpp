// Files the platform keeps are replaced whole: the INI files written through
// the profile functions and the registry's store. A reader that opened the
// old file reads all of it, nothing is left beside the file, a file keeps
// its permissions and its link, and a write that cannot be done leaves the
// file as it was and says so.

#include "KernelTestRoot.h"

#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/kernel/ReplaceFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readWhole(std::istream& in) {
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ReplaceFileTest : public KernelTestRoot {};

TEST_F(ReplaceFileTest, AReaderOfTheOldFileReadsItWholeAndNothingIsLeftBeside) {
    const std::string old = "[Parameters]\r\nOutput File=" + std::string(4000, 'o') + "\r\n";
    makeFile("pdf/pdf995.ini", old);
    const fs::path file = fs::path(driveC) / "pdf" / "pdf995.ini";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::ifstream reader(file, std::ios::binary);
    ASSERT_TRUE(reader);

    ASSERT_TRUE(WritePrivateProfileStringA("Parameters", "Output File", "new.pdf", "C:\\pdf\\pdf995.ini"));
    EXPECT_EQ(readWhole(reader), old) << "the old file is not cut short under its reader";
    EXPECT_EQ(contents("pdf/pdf995.ini"), "[Parameters]\r\nOutput File=new.pdf\r\n");
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"pdf995.ini"});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ReplaceFileTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    makeFile("real/quicken.ini", "[RecentFiles]\n1=old.qdf\n");
    const fs::path link = fs::path(driveC) / "QUICKEN.INI";
    fs::create_symlink(fs::path(driveC) / "real" / "quicken.ini", link);
    ASSERT_TRUE(WritePrivateProfileStringA("RecentFiles", "1", "new.qdf", "C:\\QUICKEN.INI"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents("real/quicken.ini"), "[RecentFiles]\n1=new.qdf\n");
}

TEST_F(ReplaceFileTest, WhatCannotBeReplacedIsLeftAsItWas) {
    makeFile("keep.ini", "[S]\nk=old\n");
    fs::create_directories(fs::path(driveC) / "folder.ini");
    // A folder is not replaced by a file.
    EXPECT_FALSE(win32::files::replaceFile((fs::path(driveC) / "folder.ini").string(), "x"));
    EXPECT_TRUE(fs::is_directory(fs::path(driveC) / "folder.ini"));
    if (geteuid() != 0) {
        // A folder nobody may write to takes no new file (permissions do not bind the superuser).
        fs::permissions(driveC, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "new", "C:\\keep.ini"));
        fs::permissions(driveC, fs::perms::owner_all);
        EXPECT_EQ(contents("keep.ini"), "[S]\nk=old\n");
    }
    EXPECT_EQ(namesIn(driveC), (std::vector<std::string>{"folder.ini", "keep.ini"}));
}

class RegistryStoreTest : public KernelTestRoot {
protected:
    static LONG setValue(const char* path, const char* value) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                      &disposition);
        if (result != 0)
            return result;
        result = RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                static_cast<DWORD>(std::strlen(value) + 1));
        RegCloseKey(key);
        return result;
    }
    static bool exists(const char* path) {
        HKEY key = nullptr;
        const bool found = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == 0;
        if (found)
            RegCloseKey(key);
        return found;
    }
};

TEST_F(RegistryStoreTest, TheStoreIsReplacedWholeOrTheChangeFails) {
    ASSERT_EQ(setValue("Software\\First", "one"), 0);
    const fs::path store = win32::settings::path("registry.reg");
    std::ifstream reader(store, std::ios::binary);
    const std::string before = readWhole(reader);
    reader.clear();
    reader.seekg(0);
    ASSERT_EQ(setValue("Software\\Second", "two"), 0);
    EXPECT_EQ(readWhole(reader), before) << "the old store is not cut short under its reader";
    EXPECT_EQ(namesIn(store.parent_path()), (std::vector<std::string>{"platform.ini", "registry.reg"}));

    // A store that cannot be written: the change fails, and the registry
    // holds what the file holds.
    std::ifstream whole(store, std::ios::binary);
    const std::string saved = readWhole(whole);
    fs::remove(store);
    fs::create_directories(store); // the store's name taken by a folder
    EXPECT_EQ(setValue("Software\\Third", "three"), static_cast<LONG>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(exists("Software\\Third"));
    fs::remove(store);
    std::ofstream(store, std::ios::binary) << saved;
    win32::settings::reload();
    EXPECT_TRUE(exists("Software\\Second"));
    EXPECT_FALSE(exists("Software\\Third"));
}

} // namespace
