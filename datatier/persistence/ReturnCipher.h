#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace PersistanceMgmt {

// The key of a password-protected return file: 32 bytes derived from the
// password with PBKDF2-HMAC-SHA256 over a random 16-byte salt. The password
// itself is never kept; the key stays in memory while the return is open so
// that it can be saved again, and is wiped when dropped.
class ReturnKey {
public:
    static constexpr std::uint32_t kIterations = 600000;
    static constexpr std::size_t kSaltSize = 16;
    static constexpr std::size_t kKeySize = 32;
    using Salt = std::array<unsigned char, kSaltSize>;

    // No key: the return is not protected.
    ReturnKey() = default;
    ReturnKey(const ReturnKey& other) = default;
    ReturnKey& operator=(const ReturnKey& other) = default;
    ~ReturnKey();

    // A key for a new password, over a fresh random salt.
    static ReturnKey fromNewPassword(const std::string& password, std::uint32_t iterations = kIterations);
    // The key of a password over a file's salt and iteration count.
    static ReturnKey fromPassword(const std::string& password, const Salt& salt, std::uint32_t iterations);

    bool isSet() const { return m_set; }
    // Whether the password gives this key (compared in constant time).
    bool matches(const std::string& password) const;

    const Salt& getSalt() const { return m_salt; }
    std::uint32_t getIterations() const { return m_iterations; }
    const unsigned char* data() const { return m_key.data(); }

private:
    bool m_set = false;
    Salt m_salt{};
    std::uint32_t m_iterations = 0;
    std::array<unsigned char, kKeySize> m_key{};
};

// A sealed return file: the document encrypted with AES-256-GCM under a
// ReturnKey. Layout, numbers big-endian:
//   8 bytes  "MVRETSEC"
//   1 byte   format 2
//   1 byte   key derivation 1 (PBKDF2-HMAC-SHA256)
//   4 bytes  iteration count
//   16 bytes salt
//   32 bytes key check: HMAC-SHA256 of the key over "mavlet return key check"
//   12 bytes nonce, random for every write
//   32 bytes SHA-256 of the 74 bytes before it
//   the encrypted document, then the 16-byte authentication tag.
// The header is authenticated with the document too. Its digest tells a
// damaged header from a wrong password before any key is made; the key
// check tells a wrong password (the key does not give it) from a damaged
// document (it does, but the tag fails). Files of format 1 (42-byte header:
// no key check, no digest) still open; there the two cannot be told apart
// and a failing tag counts as a wrong password.
namespace SealedFile {

enum class Opening {
    Opened,
    WrongKey, // the key is not the file's
    Damaged,  // the key is the file's but the document was changed
};

// Whether the bytes begin like a sealed file (anything else is read as a plain document).
bool isSealed(const std::string& bytes);
// Writes format 2.
std::string seal(const std::string& document, const ReturnKey& key);
// The salt and iteration count of a sealed file; throws MavletException,
// naming the source as damaged, when the header is damaged or unknown.
void readHeader(const std::string& bytes, ReturnKey::Salt& salt, std::uint32_t& iterations,
                const std::string& sourceName);
// Opens the file with the key; throws like readHeader. The document is set
// only when opened.
Opening open(const std::string& bytes, const ReturnKey& key, std::string& document,
             const std::string& sourceName);

} // namespace SealedFile

// Overwrites a text that held a secret before it is released.
void wipe(std::string& secret);

} // namespace PersistanceMgmt
