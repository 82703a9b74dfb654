// libFuzzer target of the clip picture reader: any bytes give a clip or
// none; every frame of a clip decodes to its picture's size, never reading
// or writing outside the bytes and the picture.

#include "platform/win32/mci/AviFrames.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto clip = win32::mci::AviFrames::read(std::string(reinterpret_cast<const char*>(data), size));
    if (!clip)
        return 0;
    const std::size_t pixels = static_cast<std::size_t>(clip->width()) * clip->height();
    if (clip->width() > win32::mci::AviFrames::MaxSide || clip->height() > win32::mci::AviFrames::MaxSide)
        __builtin_trap();
    // Forward through every frame, then back to the first.
    for (std::uint32_t n = 0; n <= clip->count() && n < 64; ++n)
        if (clip->frame(n).size() != pixels)
            __builtin_trap();
    if (clip->frame(0).size() != pixels)
        __builtin_trap();
    return 0;
}
