#pragma once

// What a loopback update server hands out in the tests: version files
// signed with a test update key made once per test program, whose public
// half the test puts into the installation.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "online/updater/UpdateDownload.h"

namespace onlinetest {

inline std::string hexOf(const unsigned char* bytes, std::size_t length) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0F];
    }
    return text;
}

inline std::string sha256Hex(const std::string& bytes) {
    unsigned char sum[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sum);
    return hexOf(sum, sizeof sum);
}

// The test update key; another key signs what must be refused.
inline EVP_PKEY* updateKey(bool other = false) {
    static EVP_PKEY* const keys[2] = {EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                      EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")};
    if (keys[other ? 1 : 0] == nullptr)
        throw std::runtime_error("no Ed25519 key");
    return keys[other ? 1 : 0];
}

// The public half, as the installation keeps it.
inline std::string updatePublicKeyPem() {
    BIO* memory = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(memory, updateKey());
    char* data = nullptr;
    const long length = BIO_get_mem_data(memory, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(memory);
    return pem;
}

inline std::string signHex(const std::string& text, bool otherKey = false) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, updateKey(otherKey));
    unsigned char signature[64];
    std::size_t length = sizeof signature;
    EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    EVP_MD_CTX_free(context);
    return hexOf(signature, length);
}

// A version file for the update body; the digest may be given wrong, and
// the signature made with the wrong key.
inline std::string signedVersionFile(const std::string& version, const std::string& file, const std::string& body,
                                     const std::string& digest = "", bool otherKey = false) {
    UIBridgeMgmt::UpdateVersionInfo info;
    info.version = version;
    info.file = file;
    info.bytes = static_cast<std::int64_t>(body.size());
    info.sha256 = digest.empty() ? sha256Hex(body) : digest;
    return UIBridgeMgmt::signedText(info) + "signature=" + signHex(UIBridgeMgmt::signedText(info), otherKey) + "\n";
}

} // namespace onlinetest
