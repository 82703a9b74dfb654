/*
 * Computes MD5 digests of data that may arrive in pieces. update counts the bits, fills m_chunk
 * until 64 bytes are there and sends whole blocks through processBlocks to transform, which mixes
 * them into the chaining words. final adds the padding and the length through update itself,
 * stores m_state as 16 bytes and resets the object, so a digest can be taken just once per
 * message. verify, calculateDigest, verifyDigest and md5HexDigest are built on these calls.
 * Between calls, m_bitCount alone tells how many bytes of m_chunk are valid.
 */
#include "uibridge/MD5Hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace UIBridgeMgmt {

namespace {

// Zeros that the compiler may not leave out.
void wipe(void* memory, std::size_t size) {
    // Writes through a volatile pointer count as visible effects, so they stay even when the
    // memory is about to be freed or go out of scope.
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(memory);
    while (size-- > 0)
        *bytes++ = 0;
}

void storeLittleEndian(std::uint32_t value, unsigned char* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Word i of a 64-byte block, little-endian. The words are read where they
// lie, so no copy of the message is left behind to wipe.
inline std::uint32_t word(const unsigned char* block, int i) {
    const unsigned char* bytes = block + 4 * i;
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t value;
        // memcpy is used instead of a cast, since update passes blocks straight from the caller's
        // buffer, which need not be aligned for 32-bit reads.
        std::memcpy(&value, bytes, sizeof value);
        return value;
    } else {
        return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    }
}

// The four rounds' steps: a = b + ((a + f(b, c, d) + x + k) <<< s). F and G
// are written so that their terms need no NOT of b or d before the adds.
template <int S>
inline void stepF(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
                  std::uint32_t k) {
    // Where a bit of b is set this picks c's bit, otherwise d's: b = 1 gives d ^ c ^ d = c, and b
    // = 0 gives d.
    a += (d ^ (b & (c ^ d))) + x + k;
    a = std::rotl(a, S) + b;
}

template <int S>
inline void stepG(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
                  std::uint32_t k) {
    // Here d does the choosing: b's bit where d is set, c's where it is clear. The two terms never
    // share a set bit, so adding them one after the other gives the same sum as adding their OR.
    a += (~d & c) + x + k;
    a += d & b;
    a = std::rotl(a, S) + b;
}

template <int S>
inline void stepH(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
                  std::uint32_t k) {
    a += (b ^ c ^ d) + x + k;
    a = std::rotl(a, S) + b;
}

template <int S>
inline void stepI(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
                  std::uint32_t k) {
    a += (c ^ (b | ~d)) + x + k;
    a = std::rotl(a, S) + b;
}

// The 64 steps of one block on the chaining words.
inline void transform(std::uint32_t state[4], const unsigned char* block) {
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // Round 1.
    stepF<7>(a, b, c, d, word(block, 0), 0xd76aa478);
    // The variables swap roles from step to step instead of being shifted along, so after four
    // steps each has been updated once.
    stepF<12>(d, a, b, c, word(block, 1), 0xe8c7b756);
    stepF<17>(c, d, a, b, word(block, 2), 0x242070db);
    stepF<22>(b, c, d, a, word(block, 3), 0xc1bdceee);
    stepF<7>(a, b, c, d, word(block, 4), 0xf57c0faf);
    stepF<12>(d, a, b, c, word(block, 5), 0x4787c62a);
    stepF<17>(c, d, a, b, word(block, 6), 0xa8304613);
    stepF<22>(b, c, d, a, word(block, 7), 0xfd469501);
    stepF<7>(a, b, c, d, word(block, 8), 0x698098d8);
    stepF<12>(d, a, b, c, word(block, 9), 0x8b44f7af);
    stepF<17>(c, d, a, b, word(block, 10), 0xffff5bb1);
    stepF<22>(b, c, d, a, word(block, 11), 0x895cd7be);
    stepF<7>(a, b, c, d, word(block, 12), 0x6b901122);
    stepF<12>(d, a, b, c, word(block, 13), 0xfd987193);
    stepF<17>(c, d, a, b, word(block, 14), 0xa679438e);
    stepF<22>(b, c, d, a, word(block, 15), 0x49b40821);
    // Round 2.
    stepG<5>(a, b, c, d, word(block, 1), 0xf61e2562);
    // The word index now moves on by 5 modulo 16 (1, 6, 11, 0); rounds 3 and 4 move by 3 and 7.
    // Each round still reads all 16 words once.
    stepG<9>(d, a, b, c, word(block, 6), 0xc040b340);
    stepG<14>(c, d, a, b, word(block, 11), 0x265e5a51);
    stepG<20>(b, c, d, a, word(block, 0), 0xe9b6c7aa);
    stepG<5>(a, b, c, d, word(block, 5), 0xd62f105d);
    stepG<9>(d, a, b, c, word(block, 10), 0x02441453);
    stepG<14>(c, d, a, b, word(block, 15), 0xd8a1e681);
    stepG<20>(b, c, d, a, word(block, 4), 0xe7d3fbc8);
    stepG<5>(a, b, c, d, word(block, 9), 0x21e1cde6);
    stepG<9>(d, a, b, c, word(block, 14), 0xc33707d6);
    stepG<14>(c, d, a, b, word(block, 3), 0xf4d50d87);
    stepG<20>(b, c, d, a, word(block, 8), 0x455a14ed);
    stepG<5>(a, b, c, d, word(block, 13), 0xa9e3e905);
    stepG<9>(d, a, b, c, word(block, 2), 0xfcefa3f8);
    stepG<14>(c, d, a, b, word(block, 7), 0x676f02d9);
    stepG<20>(b, c, d, a, word(block, 12), 0x8d2a4c8a);
    // Round 3.
    stepH<4>(a, b, c, d, word(block, 5), 0xfffa3942);
    stepH<11>(d, a, b, c, word(block, 8), 0x8771f681);
    stepH<16>(c, d, a, b, word(block, 11), 0x6d9d6122);
    stepH<23>(b, c, d, a, word(block, 14), 0xfde5380c);
    stepH<4>(a, b, c, d, word(block, 1), 0xa4beea44);
    stepH<11>(d, a, b, c, word(block, 4), 0x4bdecfa9);
    stepH<16>(c, d, a, b, word(block, 7), 0xf6bb4b60);
    stepH<23>(b, c, d, a, word(block, 10), 0xbebfbc70);
    stepH<4>(a, b, c, d, word(block, 13), 0x289b7ec6);
    stepH<11>(d, a, b, c, word(block, 0), 0xeaa127fa);
    stepH<16>(c, d, a, b, word(block, 3), 0xd4ef3085);
    stepH<23>(b, c, d, a, word(block, 6), 0x04881d05);
    stepH<4>(a, b, c, d, word(block, 9), 0xd9d4d039);
    stepH<11>(d, a, b, c, word(block, 12), 0xe6db99e5);
    stepH<16>(c, d, a, b, word(block, 15), 0x1fa27cf8);
    stepH<23>(b, c, d, a, word(block, 2), 0xc4ac5665);
    // Round 4.
    stepI<6>(a, b, c, d, word(block, 0), 0xf4292244);
    stepI<10>(d, a, b, c, word(block, 7), 0x432aff97);
    stepI<15>(c, d, a, b, word(block, 14), 0xab9423a7);
    stepI<21>(b, c, d, a, word(block, 5), 0xfc93a039);
    stepI<6>(a, b, c, d, word(block, 12), 0x655b59c3);
    stepI<10>(d, a, b, c, word(block, 3), 0x8f0ccc92);
    stepI<15>(c, d, a, b, word(block, 10), 0xffeff47d);
    stepI<21>(b, c, d, a, word(block, 1), 0x85845dd1);
    stepI<6>(a, b, c, d, word(block, 8), 0x6fa87e4f);
    stepI<10>(d, a, b, c, word(block, 15), 0xfe2ce6e0);
    stepI<15>(c, d, a, b, word(block, 6), 0xa3014314);
    stepI<21>(b, c, d, a, word(block, 13), 0x4e0811a1);
    stepI<6>(a, b, c, d, word(block, 4), 0xf7537e82);
    stepI<10>(d, a, b, c, word(block, 11), 0xbd3af235);
    stepI<15>(c, d, a, b, word(block, 2), 0x2ad7d2bb);
    stepI<21>(b, c, d, a, word(block, 9), 0xeb86d391);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

MD5Hash::MD5Hash() {
    reset();
}

MD5Hash::~MD5Hash() {
    wipe(m_state, sizeof m_state);
    wipe(m_chunk, sizeof m_chunk);
    wipe(m_bitCount, sizeof m_bitCount);
}

void MD5Hash::reset() {
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_bitCount[0] = m_bitCount[1] = 0;
    wipe(m_chunk, sizeof m_chunk);
}

void MD5Hash::processBlocks(const unsigned char* blocks, std::size_t count) {
    // The chaining words stay in registers for the whole run.
    std::uint32_t state[4] = {m_state[0], m_state[1], m_state[2], m_state[3]};
    for (; count > 0; --count, blocks += 64)
        transform(state, blocks);
    std::copy(state, state + 4, m_state);
}

void MD5Hash::update(const unsigned char* bytes, std::size_t length) {
    // This must be taken before the count changes. The low word is enough, as 2^32 bits is a whole
    // number of 512-bit blocks.
    std::size_t position = (m_bitCount[0] / 8) % 64;
    const std::uint32_t lowBits = static_cast<std::uint32_t>(length << 3);
    m_bitCount[0] += lowBits;
    // An unsigned sum smaller than what was added has wrapped, so a carry goes to the high word.
    if (m_bitCount[0] < lowBits)
        ++m_bitCount[1];
    // These are the bits that length << 3 lost: 0x20000001 bytes add 8 to the low word and 1 to
    // the high one.
    m_bitCount[1] += static_cast<std::uint32_t>(static_cast<std::uint64_t>(length) >> 29);

    std::size_t used = 0;
    if (position > 0) {
        // With 10 bytes waiting and 100 new ones, 54 fill the chunk, it is processed, and the last
        // 46 are copied to its start below.
        const std::size_t take = std::min(length, 64 - position);
        std::memcpy(m_chunk + position, bytes, take);
        used = take;
        position += take;
        if (position < 64)
            return;
        processBlocks(m_chunk, 1);
    }
    const std::size_t whole = (length - used) / 64;
    processBlocks(bytes + used, whole);
    used += whole * 64;
    if (used < length)
        std::memcpy(m_chunk, bytes + used, length - used);
}

void MD5Hash::final(unsigned char output[16]) {
    unsigned char lengthBytes[8];
    // The length has to be saved first, because update counts the padding below as well.
    storeLittleEndian(m_bitCount[0], lengthBytes);
    storeLittleEndian(m_bitCount[1], lengthBytes + 4);
    const std::size_t position = (m_bitCount[0] / 8) % 64;
    static const unsigned char padding[64] = {0x80};
    // Up to byte 56 of a chunk, a whole extra chunk when 0x80 falls at 56 or later.
    const std::size_t padLength = position < 56 ? 56 - position : 120 - position;
    // Position 3 gives 53 bytes and one block, position 60 gives 60 bytes and two blocks; the
    // largest case, position 56, uses all 64 bytes of padding. The 8 length bytes then end exactly
    // on a block boundary, so no input is left waiting in m_chunk.
    update(padding, padLength);
    update(lengthBytes, 8);
    for (int i = 0; i < 4; ++i)
        storeLittleEndian(m_state[i], output + 4 * i);
    reset();
}

void MD5Hash::calculateDigest(unsigned char output[16], const unsigned char* bytes, std::size_t length) {
    // Bytes given to update earlier still belong to the message; to digest these bytes alone, the
    // object must be fresh or just reset.
    update(bytes, length);
    final(output);
}

bool MD5Hash::verify(const unsigned char expected[16]) {
    unsigned char* digest = new unsigned char[digestSize()];
    // final resets the object, so the running message is gone whether or not the digests match,
    // and a second verify would compare with the digest of an empty message.
    final(digest);
    const bool equal = std::memcmp(digest, expected, digestSize()) == 0;
    wipe(digest, digestSize());
    delete[] digest;
    return equal;
}

bool MD5Hash::verifyDigest(const unsigned char expected[16], const unsigned char* bytes, std::size_t length) {
    update(bytes, length);
    return verify(expected);
}

void md5HexDigest(const std::string& input, std::string& output) {
    MD5Hash hash;
    hash.update(reinterpret_cast<const unsigned char*>(input.data()), input.size());
    unsigned char* digest = new unsigned char[MD5Hash::digestSize()];
    hash.final(digest);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < MD5Hash::digestSize(); ++i) {
        // The high half comes first and leading zeros are kept: 0x0A becomes "0a".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0F];
    }
    output = text;
    wipe(digest, MD5Hash::digestSize());
    delete[] digest;
}

} // namespace UIBridgeMgmt
