/*
 * Registers resources and strings in a process-wide table and reads them back through the Win32
 * resource calls. The fixture takes a snapshot of the table before a test and puts it back
 * afterwards, so what one test registers is not found by the next. Look-ups go from a name and
 * type to a handle, and from the handle to bytes and a size.
 */
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { saved = win32::saveResourceTable(); }
    void TearDown() override { win32::restoreResourceTable(saved); }

    static std::string load(HMODULE module, LPCSTR name, LPCSTR type) {
        HRSRC found = FindResourceA(module, name, type);
        if (found == nullptr)
            return "<none>";
        HGLOBAL data = LoadResource(module, found);
        const void* bytes = LockResource(data);
        return std::string(static_cast<const char*>(bytes), SizeofResource(module, found));
    }

    std::shared_ptr<const win32::ResourceTableState> saved;
};

TEST_F(ResourcesTest, LookUpByIntegerOrCaseBlindStringNames) {
    win32::registerResource(nullptr, RT_DIALOG, "EMPTY_DIALOG", "dialog", 6);
    // The size counts the zero in the middle but not the literal's own terminator: 6 + 1 + 4 = 11.
    win32::registerResource(nullptr, RT_BITMAP, MAKEINTRESOURCE(147), "bitmap\0data", 11);
    win32::registerResource(nullptr, "AVI", MAKEINTRESOURCE(221), "clip", 4);
    win32::registerResource(nullptr, "REGISTRY", MAKEINTRESOURCE(110), "script", 6);
    HMODULE program = win32::programInstance();
    struct Case {
        LPCSTR name;
        LPCSTR type;
        std::string data;
    };
    // Names and types match without regard to case, but both must match. The string "147" is not
    // the integer 147. A miss has to stay last, because the error code is read after the loop.
    const Case cases[] = {
        {"EMPTY_DIALOG", RT_DIALOG, "dialog"},
        {"empty_dialog", RT_DIALOG, "dialog"},
        {MAKEINTRESOURCE(147), RT_BITMAP, std::string("bitmap\0data", 11)},
        {MAKEINTRESOURCE(221), "avi", "clip"},
        {MAKEINTRESOURCE(110), "Registry", "script"},
        {"EMPTY_DIALOG", RT_BITMAP, "<none>"},
        {MAKEINTRESOURCE(148), RT_BITMAP, "<none>"},
        {"147", RT_BITMAP, "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(nullptr, c.name, c.type), c.data);
        EXPECT_EQ(load(program, c.name, c.type), c.data);
    }
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    // The address of a local serves as a module handle that is neither null nor the program's own.
    int otherModule = 0;
    EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(&otherModule), "EMPTY_DIALOG", RT_DIALOG), nullptr);
}

TEST_F(ResourcesTest, ALaterRegistrationReplacesAnEarlierOne) {
    win32::registerResource(nullptr, RT_MENU, MAKEINTRESOURCE(100), "first", 5);
    win32::registerResource(nullptr, RT_MENU, MAKEINTRESOURCE(100), "second!", 7);
    EXPECT_EQ(load(nullptr, MAKEINTRESOURCE(100), RT_MENU), "second!");
    // FreeResource reports success as FALSE.
    EXPECT_FALSE(FreeResource(nullptr));
}

TEST_F(ResourcesTest, BuiltInBytesAreLentNotCopied) {
    // Static, because the table keeps this address until TearDown, after the test's locals are
    // gone.
    static const char picture[] = "compiled-in bytes";
    win32::registerBuiltInResource(nullptr, RT_BITMAP, "LENT", picture, sizeof picture - 1);
    HRSRC found = FindResourceA(nullptr, "lent", RT_BITMAP);
    ASSERT_NE(found, nullptr);
    // Compares addresses, not text: a copy with equal bytes would fail.
    EXPECT_EQ(LockResource(LoadResource(nullptr, found)), picture);
    EXPECT_EQ(SizeofResource(nullptr, found), sizeof picture - 1);
    // The table saved and put back still lends the same bytes.
    win32::restoreResourceTable(win32::saveResourceTable());
    found = FindResourceA(nullptr, "LENT", RT_BITMAP);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(LockResource(LoadResource(nullptr, found)), picture);
    // Nothing to lend: an empty resource still has an address of its own.
    win32::registerBuiltInResource(nullptr, RT_BITMAP, "NOTHING", nullptr, 0);
    found = FindResourceA(nullptr, "NOTHING", RT_BITMAP);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(LoadResource(nullptr, found), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, found), 0u);
}

TEST_F(ResourcesTest, StringsAreCopiedAndTruncated) {
    win32::registerString(nullptr, 57344, "Mavlet 2006");
    char buffer[32];
    EXPECT_EQ(LoadStringA(win32::programInstance(), 57344, buffer, sizeof buffer), 11);
    EXPECT_STREQ(buffer, "Mavlet 2006");
    // Room for 7 characters holds 6 and the terminator, and the result counts only the 6.
    EXPECT_EQ(LoadStringA(nullptr, 57344, buffer, 7), 6);
    EXPECT_STREQ(buffer, "Mavlet");
    EXPECT_EQ(LoadStringA(nullptr, 61507, buffer, sizeof buffer), 0);
    // The buffer still held "Mavlet", so an unknown id must have emptied it.
    EXPECT_STREQ(buffer, "");
}

TEST_F(ResourcesTest, RestoringTheTableForgetsLaterRegistrations) {
    win32::registerString(nullptr, 1, "kept");
    const auto state = win32::saveResourceTable();
    win32::registerString(nullptr, 2, "dropped");
    win32::registerResource(nullptr, RT_RCDATA, "X", "x", 1);
    HRSRC stale = FindResourceA(nullptr, "X", RT_RCDATA);
    ASSERT_NE(stale, nullptr);
    win32::restoreResourceTable(state);
    char buffer[16];
    EXPECT_EQ(LoadStringA(nullptr, 1, buffer, sizeof buffer), 4);
    EXPECT_EQ(LoadStringA(nullptr, 2, buffer, sizeof buffer), 0);
    EXPECT_EQ(FindResourceA(nullptr, "X", RT_RCDATA), nullptr);
    // The handle was good before the restore. Once its entry is gone it gives null and size 0, not
    // the old bytes.
    EXPECT_EQ(LoadResource(nullptr, stale), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, stale), 0u);
}

} // namespace
