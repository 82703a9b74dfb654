// The clipboard's rules: one opener at a time, emptying and setting only
// while open, the blocks it owns, and text read up to its zero byte.

#include "platform/win32/user/Clipboard.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The size is given apart from the text so that a test can put a zero byte inside the block or
// leave the closing one out. A moveable block's handle is not its address, hence the lock around
// the copy.
HGLOBAL textBlock(const char* text, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    return block;
}

class ClipboardTest : public ::testing::Test {
protected:
    // The clipboard is shared by the whole process. The first test ends with opening made to fail
    // and the others need it to work, so the state is reset on both sides of each test.
    void SetUp() override { win32::user::resetClipboard(); }
    void TearDown() override { win32::user::resetClipboard(); }
};

TEST_F(ClipboardTest, OneOpenerAtATimeAndChangesOnlyWhileOpen) {
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetLastError(), 1418U); // ERROR_CLIPBOARD_NOT_OPEN
    HGLOBAL refused = textBlock("x", 2);
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr); // and stays the caller's
    // GlobalFree answers null on success, which shows that the refused block still belonged to the
    // caller.
    EXPECT_EQ(GlobalFree(refused), nullptr);
    EXPECT_FALSE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(nullptr));
    // A second opening is refused even though it names the same null window as the first.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(win32::user::isClipboardOpen());
    EXPECT_TRUE(CloseClipboard());

    win32::user::setOpenClipboardFails(true);
    // The text helpers open the clipboard themselves, so the forced failure reaches them too: the
    // reader answers nothing and the writer false.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(win32::user::readClipboardText(nullptr), std::nullopt);
    EXPECT_FALSE(win32::user::writeClipboardText(nullptr, "refused"));
}

TEST_F(ClipboardTest, TheClipboardOwnsWhatIsSetOnItUntilItIsEmptied) {
    // The sizes 6 and 7 are the letters and the closing zero.
    HGLOBAL first = textBlock("first", 6);
    HGLOBAL second = textBlock("second", 7);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    // From here the clipboard owns the block, and the test must not free it. Setting the same
    // format again frees the block held before.
    EXPECT_EQ(SetClipboardData(CF_TEXT, first), first);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), second);
    // A size of 0 is the sign that the handle no longer names a block; the same check follows the
    // emptying below.
    EXPECT_EQ(GlobalSize(first), 0U); // the block it replaced was freed
    EXPECT_EQ(GetClipboardData(CF_TEXT), second);
    EXPECT_EQ(GetClipboardData(2), nullptr);
    EXPECT_TRUE(CloseClipboard());

    // Closing keeps the contents. The reader must be called while the clipboard is closed, since
    // it opens it itself.
    EXPECT_EQ(win32::user::readClipboardText(nullptr), "second");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(second), 0U);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, TextEndsAtItsZeroByteOrWithItsBlock) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The 8 bytes are seven characters and the literal's own zero. Reading stops at the zero at
    // index 3, so "two" is not seen.
    SetClipboardData(CF_TEXT, textBlock("one\0two", 8));
    CloseClipboard();
    EXPECT_EQ(win32::user::readClipboardText(nullptr), "one");

    // A block without a zero byte is read to its end, never beyond.
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(CF_TEXT, textBlock("abc", 3));
    CloseClipboard();
    EXPECT_EQ(win32::user::readClipboardText(nullptr), "abc");

    // The writer opens and closes on its own: the text can be looked at afterwards and the
    // clipboard is no longer open.
    EXPECT_TRUE(win32::user::writeClipboardText(nullptr, "written"));
    EXPECT_EQ(win32::user::peekClipboardText(), "written");
    EXPECT_FALSE(win32::user::isClipboardOpen());
}

} // namespace
