#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace UIBridgeMgmt {

// The MD5 message digest (RFC 1321), fed in pieces. Its chaining words
// and chunk buffer are wiped when it is finished and when it goes.
class MD5Hash {
public:
    MD5Hash();
    ~MD5Hash();
    MD5Hash(const MD5Hash&) = delete;
    MD5Hash& operator=(const MD5Hash&) = delete;

    void update(const unsigned char* bytes, std::size_t length);
    // Writes the 16-byte digest and starts over for a new message.
    void final(unsigned char output[16]);
    static constexpr std::size_t digestSize() { return 16; }
    void calculateDigest(unsigned char output[16], const unsigned char* bytes, std::size_t length);
    // Finishes the message and compares its digest with the expected one.
    bool verify(const unsigned char expected[16]);
    bool verifyDigest(const unsigned char expected[16], const unsigned char* bytes, std::size_t length);

private:
    void reset();
    // Runs whole 64-byte blocks through the compression function.
    void processBlocks(const unsigned char* blocks, std::size_t count);

    std::uint32_t m_state[4];
    unsigned char m_chunk[64];
    std::uint32_t m_bitCount[2]; // low, high
};

// The digest of all of the text's bytes as 32 lower-case hexadecimal digits.
void md5HexDigest(const std::string& input, std::string& output);

} // namespace UIBridgeMgmt
