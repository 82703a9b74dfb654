/*
 * Allocates, measures and frees length-prefixed UTF-16 strings. Each block comes from malloc and
 * starts at the prefix, while callers hold a pointer just past it, so a BSTR must be released with
 * SysFreeString and not with free.
 */
#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t PrefixSize = sizeof(DWORD);

DWORD* prefixOf(BSTR text) {
    return reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(text) - PrefixSize);
}

} // namespace

BSTR SysAllocString(const OLECHAR* text) {
    if (text == nullptr)
        return nullptr;
    UINT length = 0;
    while (text[length] != 0)
        ++length;
    return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    // The byte count must fit the 32-bit prefix.
    if (length > (std::numeric_limits<DWORD>::max() - PrefixSize) / sizeof(OLECHAR) - 1)
        return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
    // Three characters take 4 + 6 + 2 = 12 bytes: prefix, text and final zero. The prefix stores
    // 6, leaving the zero out.
    auto* block = static_cast<BYTE*>(std::malloc(PrefixSize + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    const DWORD byteCount = static_cast<DWORD>(bytes);
    std::memcpy(block, &byteCount, PrefixSize);
    auto* chars = reinterpret_cast<OLECHAR*>(block + PrefixSize);
    if (text != nullptr)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    chars[length] = 0;
    return chars;
}

void SysFreeString(BSTR text) {
    if (text != nullptr)
        std::free(prefixOf(text));
}

UINT SysStringLen(BSTR text) {
    if (text == nullptr)
        return 0;
    DWORD bytes;
    // Read from the prefix, so zero characters inside the text count too.
    std::memcpy(&bytes, prefixOf(text), PrefixSize);
    return bytes / sizeof(OLECHAR);
}
