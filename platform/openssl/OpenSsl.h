#pragma once

// OpenSSL's functions as the program calls them: each one is looked up in
// OpenSSL's libraries the first time it is called, and the libraries are
// loaded then. Most starts never encrypt, hash or talk TLS, and the two
// libraries cost the start more memory than any other; loaded when first
// needed, a start that needs nothing of them never maps them.
//
// Call them as openssl::EVP_Digest(...); OpenSSL's own macros work behind
// the prefix when they stand for a call of one function
// (openssl::SSL_set_tlsext_host_name(...) calls openssl::SSL_ctrl). Types and
// constants come from OpenSSL's headers as usual.

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <atomic>

namespace openssl {

enum class Library { Crypto, Ssl };

// The address of `name` in `library`, which is loaded on the first call.
// OpenSSL belongs to the installation: a library or a function that cannot
// be found ends the program with a message saying which.
void* address(Library library, const char* name);

// One of OpenSSL's functions, called through the address found on its first
// call.
template <typename Function> class Lazy;

template <typename Result, typename... Args> class Lazy<Result (*)(Args...)> {
public:
    constexpr Lazy(Library library, const char* name) : m_library(library), m_name(name) {}

    Result operator()(Args... args) const {
        Result (*function)(Args...) = m_function.load(std::memory_order_acquire);
        if (function == nullptr) {
            function = reinterpret_cast<Result (*)(Args...)>(address(m_library, m_name));
            m_function.store(function, std::memory_order_release);
        }
        return function(args...);
    }

private:
    Library m_library;
    const char* m_name;
    mutable std::atomic<Result (*)(Args...)> m_function{nullptr};
};

#define MAVLET_OPENSSL(library, name) inline constinit Lazy<decltype(&::name)> name{Library::library, #name};

// libcrypto
MAVLET_OPENSSL(Crypto, BIO_clear_flags)
MAVLET_OPENSSL(Crypto, BIO_get_data)
MAVLET_OPENSSL(Crypto, BIO_get_new_index)
MAVLET_OPENSSL(Crypto, BIO_meth_new)
MAVLET_OPENSSL(Crypto, BIO_meth_set_create)
MAVLET_OPENSSL(Crypto, BIO_meth_set_ctrl)
MAVLET_OPENSSL(Crypto, BIO_meth_set_destroy)
MAVLET_OPENSSL(Crypto, BIO_meth_set_read)
MAVLET_OPENSSL(Crypto, BIO_meth_set_write)
MAVLET_OPENSSL(Crypto, BIO_new)
MAVLET_OPENSSL(Crypto, BIO_set_data)
MAVLET_OPENSSL(Crypto, BIO_set_flags)
MAVLET_OPENSSL(Crypto, BIO_set_init)
MAVLET_OPENSSL(Crypto, CRYPTO_memcmp)
MAVLET_OPENSSL(Crypto, ERR_clear_error)
MAVLET_OPENSSL(Crypto, ERR_error_string_n)
MAVLET_OPENSSL(Crypto, ERR_get_error)
MAVLET_OPENSSL(Crypto, ERR_peek_error)
MAVLET_OPENSSL(Crypto, EVP_CIPHER_CTX_ctrl)
MAVLET_OPENSSL(Crypto, EVP_CIPHER_CTX_free)
MAVLET_OPENSSL(Crypto, EVP_CIPHER_CTX_new)
MAVLET_OPENSSL(Crypto, EVP_DecryptFinal_ex)
MAVLET_OPENSSL(Crypto, EVP_DecryptInit_ex)
MAVLET_OPENSSL(Crypto, EVP_DecryptUpdate)
MAVLET_OPENSSL(Crypto, EVP_Digest)
MAVLET_OPENSSL(Crypto, EVP_DigestFinal_ex)
MAVLET_OPENSSL(Crypto, EVP_DigestInit_ex)
MAVLET_OPENSSL(Crypto, EVP_DigestUpdate)
MAVLET_OPENSSL(Crypto, EVP_DigestVerify)
MAVLET_OPENSSL(Crypto, EVP_DigestVerifyInit)
MAVLET_OPENSSL(Crypto, EVP_EncodeBlock)
MAVLET_OPENSSL(Crypto, EVP_EncryptFinal_ex)
MAVLET_OPENSSL(Crypto, EVP_EncryptInit_ex)
MAVLET_OPENSSL(Crypto, EVP_EncryptUpdate)
MAVLET_OPENSSL(Crypto, EVP_MD_CTX_free)
MAVLET_OPENSSL(Crypto, EVP_MD_CTX_new)
MAVLET_OPENSSL(Crypto, EVP_PKEY_free)
MAVLET_OPENSSL(Crypto, EVP_PKEY_get_id)
MAVLET_OPENSSL(Crypto, EVP_aes_256_gcm)
MAVLET_OPENSSL(Crypto, EVP_md5)
MAVLET_OPENSSL(Crypto, EVP_sha256)
MAVLET_OPENSSL(Crypto, HMAC)
MAVLET_OPENSSL(Crypto, PEM_read_PUBKEY)
MAVLET_OPENSSL(Crypto, PKCS5_PBKDF2_HMAC)
MAVLET_OPENSSL(Crypto, RAND_bytes)
MAVLET_OPENSSL(Crypto, RAND_poll)
MAVLET_OPENSSL(Crypto, RAND_status)
MAVLET_OPENSSL(Crypto, SHA256)
MAVLET_OPENSSL(Crypto, X509_VERIFY_PARAM_set1_ip_asc)
MAVLET_OPENSSL(Crypto, X509_check_host)
MAVLET_OPENSSL(Crypto, X509_check_ip_asc)
MAVLET_OPENSSL(Crypto, X509_free)
MAVLET_OPENSSL(Crypto, X509_verify_cert_error_string)

// libssl
MAVLET_OPENSSL(Ssl, OPENSSL_init_ssl)
MAVLET_OPENSSL(Ssl, SSL_CTX_ctrl)
MAVLET_OPENSSL(Ssl, SSL_CTX_free)
MAVLET_OPENSSL(Ssl, SSL_CTX_load_verify_locations)
MAVLET_OPENSSL(Ssl, SSL_CTX_new)
MAVLET_OPENSSL(Ssl, SSL_CTX_set_verify)
MAVLET_OPENSSL(Ssl, SSL_CTX_set_verify_depth)
MAVLET_OPENSSL(Ssl, SSL_connect)
MAVLET_OPENSSL(Ssl, SSL_ctrl)
MAVLET_OPENSSL(Ssl, SSL_free)
MAVLET_OPENSSL(Ssl, SSL_get0_param)
MAVLET_OPENSSL(Ssl, SSL_get1_peer_certificate)
MAVLET_OPENSSL(Ssl, SSL_get_error)
MAVLET_OPENSSL(Ssl, SSL_get_verify_result)
MAVLET_OPENSSL(Ssl, SSL_is_init_finished)
MAVLET_OPENSSL(Ssl, SSL_new)
MAVLET_OPENSSL(Ssl, SSL_read)
MAVLET_OPENSSL(Ssl, SSL_set1_host)
MAVLET_OPENSSL(Ssl, SSL_set_bio)
MAVLET_OPENSSL(Ssl, SSL_set_hostflags)
MAVLET_OPENSSL(Ssl, SSL_shutdown)
MAVLET_OPENSSL(Ssl, SSL_write)
MAVLET_OPENSSL(Ssl, TLS_client_method)

#undef MAVLET_OPENSSL

} // namespace openssl
