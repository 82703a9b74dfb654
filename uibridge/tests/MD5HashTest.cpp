/*
 * Compares the MD5 code with known digests at every level it is used from: the hex helper, the
 * class fed in one call or in pieces, and the retail interface. Most cases aim at the 64-byte
 * blocks MD5 works in, where lengths, cuts and addresses can go wrong.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "uibridge/MD5Hash.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/UIGenericBridgeImp.h"
#include "uibridge/UIRetailBridgeImp.h"

namespace {

using UIBridgeMgmt::MD5Hash;
using UIBridgeMgmt::md5HexDigest;

std::string hexDigest(const std::string& text) {
    // Filled beforehand so that a digest appended to the old text, instead of replacing it, fails.
    std::string digest = "left over";
    md5HexDigest(text, digest);
    return digest;
}

TEST(MD5Hash, GivesTheDigestsOfTheStandardTestSuiteAndTheChunkBoundaries) {
    // Padding takes at least one byte and eight for the length: 55 characters just fill one block,
    // 56 need a second, and 64 leave the padding a block to itself. The last text is built with
    // its size so that the zero byte and the b count.
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexDigest(c.text), c.digest) << c.text.size();
}

TEST(MD5Hash, PiecesGiveTheDigestOfTheWholeAndFinalStartsANewMessage) {
    const std::string text =
        "The quick brown fox jumps over the lazy dog, and keeps running past the chunk edge.";
    unsigned char whole[16];
    MD5Hash hash;
    hash.calculateDigest(whole, reinterpret_cast<const unsigned char*>(text.data()), text.size());

    // The text has 83 characters, so the cuts fall inside the first block, on its edge and just
    // past it. With 13 the second piece must first complete the block with 51 bytes and then
    // leaves 19 over.
    for (std::size_t cut : {1u, 13u, 63u, 64u, 65u}) {
        hash.update(reinterpret_cast<const unsigned char*>(text.data()), cut);
        hash.update(reinterpret_cast<const unsigned char*>(text.data()) + cut, text.size() - cut);
        // verify also ends the message; otherwise the next round would be added to this one and
        // fail.
        EXPECT_TRUE(hash.verify(whole)) << cut;
    }
    EXPECT_TRUE(hash.verifyDigest(whole, reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    EXPECT_FALSE(
        hash.verifyDigest(whole, reinterpret_cast<const unsigned char*>(text.data()), text.size() - 1));
}

// Many blocks at once, from addresses that are not word-aligned.
TEST(MD5Hash, AMillionAsInUnalignedPiecesGiveTheStandardDigest) {
    // The extra byte lets the million start at the second character, off the word boundary.
    const std::string buffer(1 + 1000000, 'a');
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer.data()) + 1;
    MD5Hash hash;
    std::size_t done = 0;
    // The pieces grow as 1, 10, 73, 514, 3601, 25210, and the remainder then keeps them below
    // 70001; the minimum makes the last one end exactly at a million.
    for (std::size_t piece = 1; done < 1000000; piece = piece * 7 + 3) {
        const std::size_t take = std::min(piece % 70001, 1000000 - done);
        hash.update(bytes + done, take);
        done += take;
    }
    unsigned char digest[16];
    hash.final(digest);
    std::string hex;
    for (unsigned char byte : digest) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
    }
    EXPECT_EQ(hex, "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(MD5Hash, TheShellGetsTheHexDigestThroughItsRetailServices) {
    UIBridgeMgmt::UIGenericBridgeImp generic;
    UIBridgeMgmt::UIRetailBridgeImp bridge(&generic);
    UIBridgeMgmt::RetailUserInterface retail;
    retail.setImplementation(&bridge);
    // The digest of "abc" is already checked in the table above, so a failure here alone points to
    // the forwarding and not to the hash.
    EXPECT_EQ(retail.getMD5HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
