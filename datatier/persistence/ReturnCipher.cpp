#include "datatier/persistence/ReturnCipher.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string.h>

#include "datatier/base/MavletException.h"
#include "datatier/persistence/DamagedFile.h"
#include "platform/openssl/OpenSsl.h"

namespace PersistanceMgmt {

namespace {

constexpr char kMagic[] = "MVRETSEC";
constexpr std::size_t kMagicSize = 8;
constexpr unsigned char kOldFormat = 1;
constexpr unsigned char kFormat = 2;
constexpr unsigned char kPbkdf2Sha256 = 1;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kCheckSize = 32;
constexpr std::size_t kDigestSize = 32;
constexpr char kCheckLabel[] = "mavlet return key check";

// Where the parts of a header begin, by format.
constexpr std::size_t kIterationsAt = kMagicSize + 2;
constexpr std::size_t kSaltAt = kIterationsAt + 4;
constexpr std::size_t kOldHeaderSize = kSaltAt + ReturnKey::kSaltSize + kNonceSize;
constexpr std::size_t kCheckAt = kSaltAt + ReturnKey::kSaltSize;
constexpr std::size_t kNonceAt = kCheckAt + kCheckSize;
constexpr std::size_t kDigestAt = kNonceAt + kNonceSize;
constexpr std::size_t kHeaderSize = kDigestAt + kDigestSize;

// Counts a sealed file may ask for: below the first the key is too cheap to
// guess, above the second a damaged or hostile file would hold the program up.
constexpr std::uint32_t kFewestIterations = 100000;
constexpr std::uint32_t kMostIterations = 10000000;

[[noreturn]] void fail(const std::string& text, const char* method) {
    throw Exceptions::MavletException(text, "SealedFile", method);
}

[[noreturn]] void damaged(const std::string& sourceName, const char* method) {
    throw DamagedFile("The protected return file " + sourceName + " is damaged.", "SealedFile", method);
}

void randomBytes(unsigned char* out, std::size_t size) {
    if (openssl::RAND_bytes(out, static_cast<int>(size)) != 1)
        fail("No random numbers are available to protect the return.", "seal");
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)>;

CipherContext newContext() {
    CipherContext context(openssl::EVP_CIPHER_CTX_new(),
                          [](EVP_CIPHER_CTX* c) { openssl::EVP_CIPHER_CTX_free(c); });
    if (!context)
        fail("The return cannot be encrypted: out of memory.", "seal");
    return context;
}

std::uint32_t readNumber(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

const unsigned char* bytesAt(const std::string& bytes, std::size_t at) {
    return reinterpret_cast<const unsigned char*>(bytes.data()) + at;
}

using Check = std::array<unsigned char, kCheckSize>;

// The key check: a value the key gives and the password alone does not.
Check keyCheck(const ReturnKey& key) {
    Check check{};
    unsigned int length = 0;
    if (openssl::HMAC(openssl::EVP_sha256(), key.data(), static_cast<int>(ReturnKey::kKeySize),
                      reinterpret_cast<const unsigned char*>(kCheckLabel), sizeof kCheckLabel - 1,
                      check.data(), &length) == nullptr ||
        length != kCheckSize)
        fail("The password's key cannot be checked.", "keyCheck");
    return check;
}

std::array<unsigned char, kDigestSize> headerDigest(const std::string& bytes) {
    std::array<unsigned char, kDigestSize> digest{};
    openssl::SHA256(bytesAt(bytes, 0), kDigestAt, digest.data());
    return digest;
}

std::size_t headerSize(unsigned char format) {
    return format == kOldFormat ? kOldHeaderSize : kHeaderSize;
}

} // namespace

ReturnKey::~ReturnKey() {
    explicit_bzero(m_key.data(), m_key.size());
}

ReturnKey ReturnKey::fromNewPassword(const std::string& password, std::uint32_t iterations) {
    Salt salt;
    randomBytes(salt.data(), salt.size());
    return fromPassword(password, salt, std::clamp(iterations, kFewestIterations, kMostIterations));
}

ReturnKey ReturnKey::fromPassword(const std::string& password, const Salt& salt, std::uint32_t iterations) {
    ReturnKey key;
    if (openssl::PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                   static_cast<int>(salt.size()), static_cast<int>(iterations),
                                   openssl::EVP_sha256(), static_cast<int>(key.m_key.size()),
                                   key.m_key.data()) != 1)
        throw Exceptions::MavletException("The password's key cannot be made.", "ReturnKey", "fromPassword");
    key.m_set = true;
    key.m_salt = salt;
    key.m_iterations = iterations;
    return key;
}

bool ReturnKey::matches(const std::string& password) const {
    if (!m_set)
        return false;
    const ReturnKey other = fromPassword(password, m_salt, m_iterations);
    return openssl::CRYPTO_memcmp(other.m_key.data(), m_key.data(), m_key.size()) == 0;
}

namespace SealedFile {

bool isSealed(const std::string& bytes) {
    return bytes.compare(0, kMagicSize, kMagic) == 0;
}

std::string seal(const std::string& document, const ReturnKey& key) {
    if (!key.isSet())
        fail("The return has no key to be sealed with.", "seal");
    if (document.size() > static_cast<std::size_t>(INT_MAX) - kHeaderSize - kTagSize)
        fail("The return is too large to be encrypted.", "seal");
    std::string out(kMagic, kMagicSize);
    out += static_cast<char>(kFormat);
    out += static_cast<char>(kPbkdf2Sha256);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((key.getIterations() >> shift) & 0xFF);
    out.append(reinterpret_cast<const char*>(key.getSalt().data()), key.getSalt().size());
    const Check check = keyCheck(key);
    out.append(reinterpret_cast<const char*>(check.data()), check.size());
    unsigned char nonce[kNonceSize];
    randomBytes(nonce, kNonceSize);
    out.append(reinterpret_cast<const char*>(nonce), kNonceSize);
    const auto digest = headerDigest(out);
    out.append(reinterpret_cast<const char*>(digest.data()), digest.size());

    CipherContext context = newContext();
    int length = 0;
    out.resize(kHeaderSize + document.size() + kTagSize);
    unsigned char* cipherText = reinterpret_cast<unsigned char*>(out.data()) + kHeaderSize;
    if (openssl::EVP_EncryptInit_ex(context.get(), openssl::EVP_aes_256_gcm(), nullptr, nullptr, nullptr) !=
            1 ||
        openssl::EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        openssl::EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        openssl::EVP_EncryptUpdate(context.get(), nullptr, &length, bytesAt(out, 0), kHeaderSize) != 1 ||
        openssl::EVP_EncryptUpdate(context.get(), cipherText, &length, bytesAt(document, 0),
                                   static_cast<int>(document.size())) != 1 ||
        openssl::EVP_EncryptFinal_ex(context.get(), cipherText + length, &length) != 1 ||
        openssl::EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                                     cipherText + document.size()) != 1)
        fail("The return cannot be encrypted.", "seal");
    return out;
}

void readHeader(const std::string& bytes, ReturnKey::Salt& salt, std::uint32_t& iterations,
                const std::string& sourceName) {
    if (!isSealed(bytes) || bytes.size() <= kMagicSize)
        damaged(sourceName, "readHeader");
    const unsigned char format = static_cast<unsigned char>(bytes[kMagicSize]);
    if (format != kOldFormat && format != kFormat)
        throw DamagedFile("The protected return file " + sourceName +
                              " is damaged or was written by a newer version of the program.",
                          "SealedFile", "readHeader");
    const std::size_t size = headerSize(format);
    if (bytes.size() < size + kTagSize || bytes.size() - size - kTagSize > static_cast<std::size_t>(INT_MAX))
        damaged(sourceName, "readHeader");
    if (format == kFormat) {
        const auto digest = headerDigest(bytes);
        if (openssl::CRYPTO_memcmp(digest.data(), bytesAt(bytes, kDigestAt), kDigestSize) != 0)
            damaged(sourceName, "readHeader");
    }
    if (static_cast<unsigned char>(bytes[kMagicSize + 1]) != kPbkdf2Sha256)
        throw DamagedFile("The protected return file " + sourceName +
                              " is damaged or was written by a newer version of the program.",
                          "SealedFile", "readHeader");
    iterations = readNumber(bytes, kIterationsAt);
    if (iterations < kFewestIterations || iterations > kMostIterations)
        damaged(sourceName, "readHeader");
    std::copy_n(bytesAt(bytes, kSaltAt), salt.size(), salt.begin());
}

Opening open(const std::string& bytes, const ReturnKey& key, std::string& document,
             const std::string& sourceName) {
    ReturnKey::Salt salt;
    std::uint32_t iterations = 0;
    readHeader(bytes, salt, iterations, sourceName);
    if (!key.isSet() || key.getSalt() != salt || key.getIterations() != iterations)
        return Opening::WrongKey;
    const unsigned char format = static_cast<unsigned char>(bytes[kMagicSize]);
    if (format == kFormat &&
        openssl::CRYPTO_memcmp(keyCheck(key).data(), bytesAt(bytes, kCheckAt), kCheckSize) != 0)
        return Opening::WrongKey;
    const std::size_t header = headerSize(format);
    const std::size_t size = bytes.size() - header - kTagSize;
    const unsigned char* nonce = bytesAt(bytes, header - (format == kFormat ? kDigestSize : 0) - kNonceSize);
    std::string plain(size, '\0');
    unsigned char* out = reinterpret_cast<unsigned char*>(plain.data());
    unsigned char tag[kTagSize];
    std::copy_n(bytesAt(bytes, header + size), kTagSize, tag);

    CipherContext context = newContext();
    int length = 0;
    const bool opened =
        openssl::EVP_DecryptInit_ex(context.get(), openssl::EVP_aes_256_gcm(), nullptr, nullptr, nullptr) ==
            1 &&
        openssl::EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        openssl::EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
        openssl::EVP_DecryptUpdate(context.get(), nullptr, &length, bytesAt(bytes, 0),
                                   static_cast<int>(header)) == 1 &&
        openssl::EVP_DecryptUpdate(context.get(), out, &length, bytesAt(bytes, header),
                                   static_cast<int>(size)) == 1 &&
        openssl::EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
        openssl::EVP_DecryptFinal_ex(context.get(), out + length, &length) == 1;
    if (!opened) {
        wipe(plain);
        // Without a key check (format 1) a failing tag may as well be a wrong key.
        return format == kFormat ? Opening::Damaged : Opening::WrongKey;
    }
    document = std::move(plain);
    return Opening::Opened;
}

} // namespace SealedFile

void wipe(std::string& secret) {
    if (!secret.empty())
        explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

} // namespace PersistanceMgmt
