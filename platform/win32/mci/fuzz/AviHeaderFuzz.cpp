// libFuzzer target of the clip header reader: any bytes give an answer or
// none, never a read outside them.

#include "platform/win32/mci/AviHeader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto info = win32::mci::readAviHeader(std::string_view(reinterpret_cast<const char*>(data), size));
    if (info && (info->width > 16384 || info->height > 16384))
        __builtin_trap();
    return 0;
}
