#pragma once

// What the media device needs to know of a clip: the main header of an AVI
// file (a RIFF form "AVI " whose first list, "hdrl", starts with the "avih"
// chunk). Frames are never decoded.

#include <cstdint>
#include <optional>
#include <string_view>

namespace win32::mci {

struct AviClipInfo {
    std::uint32_t frames = 0;
    std::uint32_t microsecondsPerFrame = 0; // 0 in a file: 15 frames a second
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The bytes of the file's beginning (the header lists come before the
// frames, so the first 64 KiB are enough); nothing when they are not an AVI
// file's.
std::optional<AviClipInfo> readAviHeader(std::string_view bytes);

// As many leading bytes of a file as readAviHeader wants.
constexpr std::size_t AviHeaderBytes = 64 * 1024;

} // namespace win32::mci
