/*
 * Checks the Windows library calls on top of shared objects: how a DLL name or path finds its
 * file, what a missing library reports, and that a function found by name can be called.
 */
#include "OnlineTest.h"

#include "platform/testdriver/FileSystem.h"
#include "platform/win32/kernel/DynamicLibrary.h"
#include "platform/win32/kernel/Errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace onlinetest {
namespace {

using PacEntryPoint = unsigned char (*)(char*, char*, int);

class DynamicLibraryTest : public OnlineTest {};

TEST_F(DynamicLibraryTest, AWindowsLibraryNameFindsTheSharedObjectOfItsBaseName) {
    HMODULE library = LoadLibraryA("ZURorOvero.DLL");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(GetProcAddress(library, "getProxyPAC"), nullptr);
    EXPECT_EQ(GetProcAddress(library, "getproxypac"), nullptr); // names are exact
    // Looking up the handle takes no extra hold on the library, so the single load is undone by
    // the first FreeLibrary and the second one fails.
    EXPECT_EQ(GetModuleHandleA("ZURorOvero.dll"), library);
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_FALSE(FreeLibrary(library)); // not held any more
}

TEST_F(DynamicLibraryTest, AMissingLibraryFailsWithModNotFound) {
    // Cleared first, so that the code read below must come from the failed load.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("NoSuchLibrary.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryA("C:\\libs\\NoSuchLibrary.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("NoSuchLibrary.dll"), nullptr);
}

TEST_F(DynamicLibraryTest, ALibraryNamedByWindowsPathIsLoadedFromThere) {
    std::ifstream in(std::string(MAVLET_PAC_STANDIN_DIR) + "/ZURorOvero.so", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The same bytes are stored under the .dll name asked for and under the .so name with the same
    // base.
    testdriver::writeFile("C:\\libs\\Copy.dll", bytes.str());
    testdriver::writeFile("C:\\libs\\Copy.so", bytes.str());
    HMODULE library = LoadLibraryExA("C:\\libs\\Copy.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(library, nullptr);
    auto entry =
        reinterpret_cast<PacEntryPoint>(reinterpret_cast<void*>(GetProcAddress(library, "getProxyPAC")));
    ASSERT_NE(entry, nullptr);
    char url[2048] = "";
    // Filled beforehand, so that an empty result shows the function wrote it.
    char out[2048] = "x";
    EXPECT_EQ(entry(url, out, sizeof out), 0); // no proxy script configured
    EXPECT_EQ(out[0], '\0');
    FreeLibrary(library);
}

TEST(DynamicLibraryProgramTest, NoNameIsTheProgramItself) {
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

} // namespace
} // namespace onlinetest
