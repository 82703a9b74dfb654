// The window that shows an import's progress: what it says, its Cancel, and
// the window it keeps the person away from meanwhile.

#include <gtest/gtest.h>

#include <string>

#include "import/importers/ImportProgress.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"

namespace {

using ImportMgmt::ImportProgress;

class ImportProgressTest : public testdriver::SessionTest {
protected:
    ImportProgressTest() {
        // The program's window, where the import was started.
        m_program = ::CreateWindowExA(0, "Static", "Mavlet", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                      nullptr, nullptr, nullptr);
        ::SetFocus(m_program);
    }
    ~ImportProgressTest() override { ::DestroyWindow(m_program); }

    static HWND progressWindow() {
        testdriver::WindowQuery query;
        query.title = "Import Financial Data";
        query.topLevelOnly = true;
        return testdriver::findWindow(query);
    }
    static std::string line(int id) {
        return testdriver::inspect(testdriver::findControl(progressWindow(), id)).text;
    }

    HWND m_program = nullptr;
};

TEST_F(ImportProgressTest, ItSaysHowFarTheImportHasComeWhileTheProgramsWindowWaits) {
    {
        ImportProgress progress("C:\\Imports\\large.txf");
        ASSERT_NE(progressWindow(), nullptr);
        EXPECT_EQ(line(1001), "Importing large.txf");
        EXPECT_EQ(line(1002), "Reading the file");
        EXPECT_FALSE(::IsWindowEnabled(m_program));

        // The text changes at most every tenth of a second.
        EXPECT_TRUE(progress.reading(10 << 20, 50 << 20));
        EXPECT_EQ(line(1002), "Reading the file");
        session.clock().advance(100);
        EXPECT_TRUE(progress.reading(20 << 20, 50 << 20));
        EXPECT_EQ(line(1002), "40% of 50.0 MB read");

        progress.writing(0, 3);
        EXPECT_EQ(line(1002), "Writing 0 of 3 entries into your return");
        EXPECT_FALSE(testdriver::inspect(::GetDlgItem(progressWindow(), IDCANCEL)).visible);
    }
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(m_program));
}

TEST_F(ImportProgressTest, CancelOrEscapeStopsTheReadingAndSoDoesTheProgramsEnd) {
    const struct {
        const char* how;
        void (*act)(HWND progress);
    } stops[] = {
        {"Cancel", [](HWND progress) { testdriver::click(::GetDlgItem(progress, IDCANCEL)); }},
        {"Escape", [](HWND) { testdriver::pressKey(VK_ESCAPE); }},
        {"the program's end", [](HWND) { ::PostQuitMessage(0); }},
    };
    for (const auto& stop : stops) {
        ImportProgress progress("C:\\Imports\\large.txf");
        EXPECT_TRUE(progress.reading(1, 10)) << stop.how;
        stop.act(progressWindow());
        EXPECT_FALSE(progress.reading(2, 10)) << stop.how;
        // The window stays until the import is over.
        EXPECT_NE(progressWindow(), nullptr) << stop.how;
    }
    // The program's own loop sees its end again.
    MSG message;
    EXPECT_TRUE(::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(ImportProgressTest, TheTextsCountFromNothingToTheWhole) {
    const struct {
        std::uint64_t read;
        std::uint64_t size;
        const char* text;
    } readings[] = {
        {0, 0, "Reading the file"},
        {0, 1536 * 1024, "0% of 1.5 MB read"},
        {1535 * 1024, 1536 * 1024, "99% of 1.5 MB read"},
        {1536 * 1024, 1536 * 1024, "100% of 1.5 MB read"},
        {2 << 20, 1 << 20, "100% of 1.0 MB read"},
        {40ull << 30, 80ull << 30, "50% of 81920.0 MB read"},
    };
    for (const auto& reading : readings)
        EXPECT_EQ(ImportProgress::readingText(reading.read, reading.size), reading.text);
    EXPECT_EQ(ImportProgress::writingText(4, 4), "Writing 4 of 4 entries into your return");
}

} // namespace
