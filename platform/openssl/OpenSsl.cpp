#include "platform/openssl/OpenSsl.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace openssl {

namespace {

[[noreturn]] void missing(const char* what) {
    const char* why = dlerror();
    std::fprintf(stderr, "OpenSSL: %s: %s\n", what, why != nullptr ? why : "not found");
    std::abort();
}

void* load(const char* file) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        missing(file);
    return library;
}

} // namespace

void* address(Library library, const char* name) {
    // The SSL library uses the crypto library: loading it loads both.
    static void* const crypto = load(MAVLET_LIBCRYPTO);
    void* from = crypto;
    if (library == Library::Ssl) {
        static void* const ssl = load(MAVLET_LIBSSL);
        from = ssl;
    }
    void* function = dlsym(from, name);
    if (function == nullptr)
        missing(name);
    return function;
}

} // namespace openssl
