// The clip the wait window plays (AVI resource 221): a row of blocks that
// light up one after the other, as an uncompressed 8-bit AVI of a few
// frames, made once as the resources are registered.

#include "platform/win32/kernel/Resources.h"
#include "resources/ResourceIds.h"

#include <cstdint>
#include <string>

namespace resources {

namespace {

constexpr std::uint32_t FrameCount = 10;
constexpr std::uint32_t FramesPerSecond = 8;
constexpr std::uint32_t Blocks = 10;
constexpr std::uint32_t BlockWidth = 9;
constexpr std::uint32_t Gap = 3;
constexpr std::uint32_t Width = Blocks * (BlockWidth + Gap) - Gap;
constexpr std::uint32_t Height = 8;

// Colour indexes: the dialog's grey between the blocks, a pale block, a lit one.
constexpr std::uint8_t Background = 0;
constexpr std::uint8_t Pale = 1;
constexpr std::uint8_t Lit = 2;

void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::string chunk(const std::string& id, const std::string& data) {
    std::string out = id;
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    if (data.size() % 2 != 0)
        out += '\0';
    return out;
}

std::string list(const std::string& kind, const std::string& type, const std::string& data) {
    return chunk(kind, type + data);
}

// The frame whose lit block is `lit`; the blocks behind it fade to pale.
std::string frame(std::uint32_t lit) {
    constexpr std::uint32_t Stride = (Width + 3) / 4 * 4;
    std::string rows(Stride * Height, static_cast<char>(Background));
    for (std::uint32_t block = 0; block < Blocks; ++block) {
        const std::uint8_t colour = block == lit ? Lit : Pale;
        for (std::uint32_t y = 1; y + 1 < Height; ++y)
            for (std::uint32_t x = 0; x < BlockWidth; ++x)
                rows[y * Stride + block * (BlockWidth + Gap) + x] = static_cast<char>(colour);
    }
    return rows;
}

std::string waitClip() {
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(frame(0).size());
    std::string avih;
    put32(avih, 1000000 / FramesPerSecond);
    put32(avih, frameBytes * FramesPerSecond);
    put32(avih, 0);
    put32(avih, 0x10); // an index follows
    put32(avih, FrameCount);
    put32(avih, 0);
    put32(avih, 1); // one stream
    put32(avih, frameBytes);
    put32(avih, Width);
    put32(avih, Height);
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    std::string strh = "vidsDIB ";
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put32(strh, 0);
    put32(strh, 1);
    put32(strh, FramesPerSecond);
    put32(strh, 0);
    put32(strh, FrameCount);
    put32(strh, frameBytes);
    put32(strh, 0xFFFFFFFF);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, Width);
    put16(strh, Height);

    std::string strf; // the picture's header and its three colours (blue, green, red, 0)
    put32(strf, 40);
    put32(strf, Width);
    put32(strf, Height);
    put16(strf, 1);
    put16(strf, 8);
    put32(strf, 0); // uncompressed rows
    put32(strf, frameBytes);
    put32(strf, 0);
    put32(strf, 0);
    put32(strf, 3);
    put32(strf, 0);
    put32(strf, 0x00D4D0C8); // the dialog's grey
    put32(strf, 0x00C4E5D6); // pale green
    put32(strf, 0x004A6809); // the program's dark green

    std::string movi;
    std::string index;
    for (std::uint32_t i = 0; i < FrameCount; ++i) {
        index += "00db";
        put32(index, 0x10); // each frame stands alone
        put32(index, static_cast<std::uint32_t>(4 + movi.size()));
        put32(index, frameBytes);
        movi += chunk("00db", frame(i % Blocks));
    }

    const std::string header =
        list("LIST", "hdrl",
             chunk("avih", avih) + list("LIST", "strl", chunk("strh", strh) + chunk("strf", strf)));
    return list("RIFF", "AVI ", header + list("LIST", "movi", movi) + chunk("idx1", index));
}

} // namespace

void registerClips() {
    // The resource table keeps the bytes where they are: they live as long as the program.
    static const std::string clip = waitClip();
    win32::registerBuiltInResource(nullptr, "AVI", MAKEINTRESOURCE(WaitClip), clip.data(), clip.size());
}

} // namespace resources
