#include "platform/win32/mci/AviHeader.h"

namespace win32::mci {

namespace {

std::uint32_t dwordAt(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// The largest picture side a clip may claim; anything above is a damaged file.
constexpr std::uint32_t MaxSide = 16384;

} // namespace

std::optional<AviClipInfo> readAviHeader(std::string_view bytes) {
    // RIFF <size> "AVI " LIST <size> "hdrl" "avih" <size> <header>
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "AVI ")
        return std::nullopt;
    std::size_t at = 12;
    // Chunks before the header list (JUNK, for instance) are skipped.
    while (at + 12 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = dwordAt(bytes, at + 4);
        if (id == "LIST" && bytes.substr(at + 8, 4) == "hdrl") {
            const std::size_t header = at + 12;
            if (header + 8 + 40 > bytes.size() || bytes.substr(header, 4) != "avih" ||
                dwordAt(bytes, header + 4) < 40)
                return std::nullopt;
            const std::size_t fields = header + 8;
            AviClipInfo info;
            info.microsecondsPerFrame = dwordAt(bytes, fields);
            info.frames = dwordAt(bytes, fields + 16);
            info.width = dwordAt(bytes, fields + 32);
            info.height = dwordAt(bytes, fields + 36);
            if (info.width > MaxSide || info.height > MaxSide)
                return std::nullopt;
            return info;
        }
        at += 8 + size + (size & 1); // chunks are padded to an even size
    }
    return std::nullopt;
}

} // namespace win32::mci
