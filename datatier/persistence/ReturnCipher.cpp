#include "datatier/persistence/ReturnCipher.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "datatier/base/MavletException.h"

namespace PersistanceMgmt {

namespace {

constexpr char kMagic[] = "MVRETSEC";
constexpr std::size_t kMagicSize = 8;
constexpr unsigned char kFormat = 1;
constexpr unsigned char kPbkdf2Sha256 = 1;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kHeaderSize = kMagicSize + 2 + 4 + ReturnKey::kSaltSize + kNonceSize;
// Counts a sealed file may ask for: below the first the key is too cheap to
// guess, above the second a damaged or hostile file would hold the program up.
constexpr std::uint32_t kFewestIterations = 100000;
constexpr std::uint32_t kMostIterations = 10000000;

[[noreturn]] void fail(const std::string& text, const char* method) {
    throw Exceptions::MavletException(text, "SealedFile", method);
}

void randomBytes(unsigned char* out, std::size_t size) {
    if (RAND_bytes(out, static_cast<int>(size)) != 1)
        fail("No random numbers are available to protect the return.", "seal");
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)>;

CipherContext newContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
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

} // namespace

ReturnKey::~ReturnKey() {
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

ReturnKey ReturnKey::fromNewPassword(const std::string& password) {
    Salt salt;
    randomBytes(salt.data(), salt.size());
    return fromPassword(password, salt, kIterations);
}

ReturnKey ReturnKey::fromPassword(const std::string& password, const Salt& salt, std::uint32_t iterations) {
    ReturnKey key;
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(key.m_key.size()), key.m_key.data()) != 1)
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
    return CRYPTO_memcmp(other.m_key.data(), m_key.data(), m_key.size()) == 0;
}

namespace SealedFile {

bool isSealed(const std::string& bytes) {
    return bytes.compare(0, kMagicSize, kMagic) == 0;
}

std::string seal(const std::string& document, const ReturnKey& key) {
    if (!key.isSet())
        fail("The return has no key to be sealed with.", "seal");
    if (document.size() > static_cast<std::size_t>(INT_MAX) - kTagSize)
        fail("The return is too large to be encrypted.", "seal");
    std::string out(kMagic, kMagicSize);
    out += static_cast<char>(kFormat);
    out += static_cast<char>(kPbkdf2Sha256);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((key.getIterations() >> shift) & 0xFF);
    out.append(reinterpret_cast<const char*>(key.getSalt().data()), key.getSalt().size());
    unsigned char nonce[kNonceSize];
    randomBytes(nonce, kNonceSize);
    out.append(reinterpret_cast<const char*>(nonce), kNonceSize);

    CipherContext context = newContext();
    int length = 0;
    out.resize(kHeaderSize + document.size() + kTagSize);
    unsigned char* cipherText = reinterpret_cast<unsigned char*>(out.data()) + kHeaderSize;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, bytesAt(out, 0), kHeaderSize) != 1 ||
        EVP_EncryptUpdate(context.get(), cipherText, &length, bytesAt(document, 0),
                          static_cast<int>(document.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cipherText + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipherText + document.size()) != 1)
        fail("The return cannot be encrypted.", "seal");
    return out;
}

void readHeader(const std::string& bytes, ReturnKey::Salt& salt, std::uint32_t& iterations) {
    if (!isSealed(bytes) || bytes.size() < kHeaderSize + kTagSize ||
        bytes.size() - kHeaderSize - kTagSize > static_cast<std::size_t>(INT_MAX))
        fail("The protected return file is damaged.", "readHeader");
    if (static_cast<unsigned char>(bytes[kMagicSize]) != kFormat ||
        static_cast<unsigned char>(bytes[kMagicSize + 1]) != kPbkdf2Sha256)
        fail("The protected return file was written by a newer version of the program.", "readHeader");
    iterations = readNumber(bytes, kMagicSize + 2);
    if (iterations < kFewestIterations || iterations > kMostIterations)
        fail("The protected return file is damaged.", "readHeader");
    std::copy_n(bytesAt(bytes, kMagicSize + 6), salt.size(), salt.begin());
}

bool open(const std::string& bytes, const ReturnKey& key, std::string& document) {
    ReturnKey::Salt salt;
    std::uint32_t iterations = 0;
    readHeader(bytes, salt, iterations);
    if (!key.isSet() || key.getSalt() != salt || key.getIterations() != iterations)
        return false;
    const std::size_t size = bytes.size() - kHeaderSize - kTagSize;
    const unsigned char* nonce = bytesAt(bytes, kHeaderSize - kNonceSize);
    std::string plain(size, '\0');
    unsigned char* out = reinterpret_cast<unsigned char*>(plain.data());
    unsigned char tag[kTagSize];
    std::copy_n(bytesAt(bytes, kHeaderSize + size), kTagSize, tag);

    CipherContext context = newContext();
    int length = 0;
    const bool opened =
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, bytesAt(bytes, 0), kHeaderSize) == 1 &&
        EVP_DecryptUpdate(context.get(), out, &length, bytesAt(bytes, kHeaderSize), static_cast<int>(size)) ==
            1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out + length, &length) == 1;
    if (!opened) {
        wipe(plain);
        return false;
    }
    document = std::move(plain);
    return true;
}

} // namespace SealedFile

void wipe(std::string& secret) {
    if (!secret.empty())
        OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

} // namespace PersistanceMgmt
