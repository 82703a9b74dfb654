#pragma once

// The pictures of an AVI clip: its first video stream's frames, decoded one
// after the other into 32-bit pixels (0x00RRGGBB, rows top down). Frames
// stored as plain DIB rows (8 bits with a palette, 24 or 32 bits) and 8-bit
// run-length coded frames are read; a frame stored as an empty chunk, or the
// parts of a run-length frame it skips, keep the previous frame's pixels.
// Frames of other codings show black. Nothing here trusts a size the file
// claims before checking it against the bytes there are.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32::mci {

class AviFrames {
public:
    // The clip in bytes; nothing when they hold no video stream that can be
    // shown (no stream format, a picture too large).
    static std::optional<AviFrames> read(std::string bytes);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Frames found in the file.
    std::uint32_t count() const { return static_cast<std::uint32_t>(m_frames.size()); }
    // Whether the frames' coding is one this reader decodes.
    bool decodable() const { return m_coding != Coding::Unknown; }

    // The pixels of frame n (the last one when n is past the end): width ×
    // height values. Going forward decodes only the frames in between;
    // going back starts again from the first frame.
    const std::vector<std::uint32_t>& frame(std::uint32_t n);

    // Largest picture side and area a clip may have.
    static constexpr int MaxSide = 4096;
    static constexpr long long MaxPixels = 8LL * 1024 * 1024;

private:
    enum class Coding { Unknown, Rgb8, Rgb24, Rgb32, Rle8 };
    struct Span {
        std::size_t offset;
        std::size_t size;
    };

    void decode(const Span& span);
    void decodeRows(std::string_view data);
    void decodeRle8(std::string_view data);

    std::string m_bytes;
    int m_width = 0;
    int m_height = 0;
    bool m_bottomUp = true;
    Coding m_coding = Coding::Unknown;
    std::vector<std::uint32_t> m_palette;
    std::vector<Span> m_frames;
    // The frame last decoded (-1: none yet) and its pixels.
    long long m_decoded = -1;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace win32::mci
