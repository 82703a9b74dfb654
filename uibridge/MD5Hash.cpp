#include "uibridge/MD5Hash.h"

#include <algorithm>
#include <cstring>

namespace UIBridgeMgmt {

namespace {

constexpr std::uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr int Shift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

std::uint32_t rotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Zeros that the compiler may not leave out.
void wipe(void* memory, std::size_t size) {
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(memory);
    while (size-- > 0)
        *bytes++ = 0;
}

void storeLittleEndian(std::uint32_t value, unsigned char* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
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

void MD5Hash::processChunk(const unsigned char chunk[64]) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = static_cast<std::uint32_t>(chunk[4 * i]) |
                   static_cast<std::uint32_t>(chunk[4 * i + 1]) << 8 |
                   static_cast<std::uint32_t>(chunk[4 * i + 2]) << 16 |
                   static_cast<std::uint32_t>(chunk[4 * i + 3]) << 24;
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t f = 0;
        int g = 0;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + rotateLeft(a + f + K[i] + words[g], Shift[round][i % 4]);
        a = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    wipe(words, sizeof words);
}

void MD5Hash::update(const unsigned char* bytes, std::size_t length) {
    std::size_t position = (m_bitCount[0] / 8) % 64;
    const std::uint32_t lowBits = static_cast<std::uint32_t>(length << 3);
    m_bitCount[0] += lowBits;
    if (m_bitCount[0] < lowBits)
        ++m_bitCount[1];
    m_bitCount[1] += static_cast<std::uint32_t>(static_cast<std::uint64_t>(length) >> 29);

    std::size_t used = 0;
    if (position > 0) {
        const std::size_t take = std::min(length, 64 - position);
        std::memcpy(m_chunk + position, bytes, take);
        used = take;
        position += take;
        if (position < 64)
            return;
        processChunk(m_chunk);
    }
    for (; used + 64 <= length; used += 64)
        processChunk(bytes + used);
    if (used < length)
        std::memcpy(m_chunk, bytes + used, length - used);
}

void MD5Hash::final(unsigned char output[16]) {
    unsigned char lengthBytes[8];
    storeLittleEndian(m_bitCount[0], lengthBytes);
    storeLittleEndian(m_bitCount[1], lengthBytes + 4);
    const std::size_t position = (m_bitCount[0] / 8) % 64;
    static const unsigned char padding[64] = {0x80};
    // Up to byte 56 of a chunk, a whole extra chunk when 0x80 falls at 56 or later.
    const std::size_t padLength = position < 56 ? 56 - position : 120 - position;
    update(padding, padLength);
    update(lengthBytes, 8);
    for (int i = 0; i < 4; ++i)
        storeLittleEndian(m_state[i], output + 4 * i);
    reset();
}

void MD5Hash::calculateDigest(unsigned char output[16], const unsigned char* bytes, std::size_t length) {
    update(bytes, length);
    final(output);
}

bool MD5Hash::verify(const unsigned char expected[16]) {
    unsigned char* digest = new unsigned char[digestSize()];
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
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0F];
    }
    output = text;
    wipe(digest, MD5Hash::digestSize());
    delete[] digest;
}

} // namespace UIBridgeMgmt
