// Global memory blocks and the memory stream made over one, as a view loads
// HTML text: the text is copied into a block, the stream reads it and frees
// the block when it goes.

#include "platform/com/Stream.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Follows one block through two locks and three unlocks, then uses its handle after the free to
// see that each call refuses it.
TEST(GlobalMemoryTest, MovableBlocksLockCountAndFail) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 5);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 5u);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(static_cast<void*>(bytes), block) << "a movable block is reached through its handle";
    EXPECT_EQ(std::memcmp(bytes, "\0\0\0\0\0", 5), 0);
    std::memcpy(bytes, "abcd", 5);
    EXPECT_EQ(GlobalLock(block), bytes) << "the bytes stay where they are";
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    // FALSE has two meanings here, told apart by the last error: the count went from 1 to 0
    // (ERROR_SUCCESS), or the block was not locked at all.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked any more";
    EXPECT_NE(GetLastError(), ERROR_SUCCESS);

    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block) << "a freed handle cannot be freed again";

    // If a handle came back, a stale copy of it would reach someone else's block.
    HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 5);
    EXPECT_NE(next, block) << "handles are never reused";
    GlobalFree(next);
}

TEST(GlobalStreamTest, ReadsTheBlockAndFreesItWhenAsked) {
    const char html[] = "<p>Wages</p>";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof html);
    std::memcpy(GlobalLock(block), html, sizeof html);
    GlobalUnlock(block);

    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    char buffer[32] = {};
    ULONG read = 0;
    // The block has 13 bytes, 12 characters and the zero, and the buffer asks for 32, so the read
    // is short and gives S_FALSE.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_FALSE);
    EXPECT_EQ(read, sizeof html);
    EXPECT_STREQ(buffer, html);
    EXPECT_EQ(GlobalSize(block), sizeof html) << "the block lives as long as the stream";
    // TRUE at creation passed the block to the stream, so the test must not free it itself.
    stream->Release();
    EXPECT_EQ(GlobalSize(block), 0u) << "the stream freed it";
}

TEST(GlobalStreamTest, LeavesTheBlockToItsOwnerOrRefusesAnUnknownOne) {
    HGLOBAL block = GlobalAlloc(GHND, 3);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    stream->Release();
    EXPECT_EQ(GlobalSize(block), 3u);
    GlobalFree(block);

    // The handle was just freed. stream still holds the old address, so null afterwards shows that
    // the failed call cleared it.
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
}

} // namespace
