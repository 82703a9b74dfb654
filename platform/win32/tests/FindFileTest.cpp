/*
 * Checks file searches by listing one small folder through many masks and comparing the names
 * found with those expected. list drives a whole search: first entry, following entries, the
 * reason it stopped, then the close. Tests that look at errors, entry data or handles call the
 * search functions themselves. Listings are compared as sets, so a change in their order breaks
 * nothing.
 */
#include "KernelTestRoot.h"

#include "platform/win32/kernel/Files.h"

#include <set>

namespace {

class FindFileTest : public KernelTestRoot {
protected:
    void SetUp() override {
        KernelTestRoot::SetUp();
        for (const char* name : {"a.txt", "B.TXT", "c.log", "noext", "d.tar.gz", "e.t05", "x.html", "t"})
            makeFile(std::string("F/") + name, name);
        makeFolder("F/Sub.dir");
        makeFolder("F/plain");
    }

    // The names a search lists, in a set since their order is not promised.
    static std::set<std::string> list(const std::string& pattern) {
        std::set<std::string> names;
        WIN32_FIND_DATAA data{};
        HANDLE search = FindFirstFileA(pattern.c_str(), &data);
        // Nothing found and a failed search both give an empty set; tests that need the difference
        // read the last error themselves.
        if (search == INVALID_HANDLE_VALUE)
            return names;
        // FindFirstFileA already delivers the first entry, so it is stored before asking for the
        // next.
        do
            names.insert(data.cFileName);
        while (FindNextFileA(search, &data));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(search));
        return names;
    }
};

TEST_F(FindFileTest, WindowsWildcardRules) {
    using Names = std::set<std::string>;
    const Names files = {"a.txt", "B.TXT",  "c.log", "noext",   "d.tar.gz",
                         "e.t05", "x.html", "t",     "Sub.dir", "plain"};
    Names everything = files;
    everything.insert({".", ".."});
    struct Case {
        const char* mask;
        Names names;
    };
    // A star runs across dots, so *.t* takes d.tar.gz, while a question mark stands for one
    // character, so ? takes . but not .. here. A final dot asks for a name without extension: *.
    // lists noext and t but not a.txt.
    const Case cases[] = {
        {"*", everything},
        {"*.*", everything},
        {"*.", {".", "..", "noext", "t", "plain"}},
        {"*.txt", {"a.txt", "B.TXT"}},
        {"*.TXT", {"a.txt", "B.TXT"}},
        {"*.t*", {"a.txt", "B.TXT", "d.tar.gz", "e.t05"}},
        {"?.txt", {"a.txt", "B.TXT"}},
        {"?", {".", "t"}},
        {"??????", {"x.html"}},
        {"*.gz", {"d.tar.gz"}},
        {"*.htm", {}},
        {"b.txt", {"B.TXT"}},
        {"SUB.DIR", {"Sub.dir"}},
        {"noext.", {"noext"}},
        {"*x*", {"a.txt", "B.TXT", "noext", "x.html"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list("C:\\F\\" + std::string(c.mask)), c.names) << c.mask;
}

TEST_F(FindFileTest, DotEntriesAreNotListedAtADriveRoot) {
    makeFile("top.txt");
    const std::set<std::string> root = list("C:\\*.*");
    EXPECT_EQ(root.count("."), 0u);
    EXPECT_EQ(root.count(".."), 0u);
    EXPECT_EQ(root.count("top.txt"), 1u);
    EXPECT_EQ(root.count("F"), 1u);
}

TEST_F(FindFileTest, FindDataDescribesTheEntry) {
    makeFile("F/sized.bin", std::string(1234, 'x'));
    ASSERT_EQ(SetFileAttributesA("C:\\F\\sized.bin", FILE_ATTRIBUTE_READONLY), TRUE);
    WIN32_FIND_DATAA data{};
    HANDLE search = FindFirstFileA("c:/f/SIZED.BIN", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "sized.bin");
    EXPECT_EQ(data.nFileSizeLow, 1234u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_READONLY);
    // A FILETIME counts 100-nanosecond ticks from 1601 in two halves. Ten million ticks make a
    // second, and 11644473600 seconds lie between 1601 and 1970: 116444736000000000 ticks come out
    // as 0.
    const auto ticks = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                       data.ftLastWriteTime.dwLowDateTime;
    const auto seconds = static_cast<std::int64_t>(ticks / 10000000) - 11644473600LL;
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 60.0);
    FindClose(search);

    search = FindFirstFileA("C:\\F\\Sub.dir", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(search);
}

TEST_F(FindFileTest, RelativePatternsSearchTheCurrentDirectory) {
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\F"));
    EXPECT_EQ(list("*.log"), std::set<std::string>{"c.log"});
    // Without a backslash after the colon the path starts at the current folder of C, here F, and
    // not at the root.
    EXPECT_EQ(list("C:*.log"), std::set<std::string>{"c.log"});
    EXPECT_EQ(list("..\\F\\*.gz"), std::set<std::string>{"d.tar.gz"});
}

TEST_F(FindFileTest, FailuresReportWhatWasMissing) {
    WIN32_FIND_DATAA data{};
    struct Case {
        const char* pattern;
        DWORD error;
    };
    const Case cases[] = {
        {"C:\\F\\*.none", ERROR_FILE_NOT_FOUND},
        {"C:\\F\\", ERROR_FILE_NOT_FOUND},
        {"C:\\Nowhere\\*.*", ERROR_PATH_NOT_FOUND},
        {"Q:\\*.*", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(FindFirstFileA(c.pattern, &data), INVALID_HANDLE_VALUE) << c.pattern;
        EXPECT_EQ(GetLastError(), c.error) << c.pattern;
    }
}

TEST_F(FindFileTest, SearchHandlesAreClosedOnceAndOnlyByFindClose) {
    WIN32_FIND_DATAA data{};
    HANDLE search = FindFirstFileA("C:\\F\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The refused CloseHandle must leave the search open, or the FindClose after it would fail.
    EXPECT_FALSE(CloseHandle(search));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
