/*
 * Indexes the frames of a RIFF "AVI " file once, then decodes them on demand into one pixel
 * buffer. read() walks the chunk tree, takes the first video stream's format from "hdrl" and notes
 * where that stream's chunks lie in "movi". frame() brings the buffer to the wanted frame by
 * running decode() over each span in between, because a frame may change only some pixels. The
 * spans are offsets into m_bytes, not pointers, so they stay valid when the object is moved.
 */
#include "platform/win32/mci/AviFrames.h"

#include <algorithm>
#include <functional>

namespace win32::mci {

namespace {

// Answers 0 when the four bytes are not all there, so callers can read a field before they judge
// its value.
std::uint32_t le32(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size())
        return 0;
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

std::uint16_t le16(std::string_view bytes, std::size_t at) {
    if (at + 2 > bytes.size())
        return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Calls visit(id, data offset, data size) for each chunk in [begin, end);
// a chunk claiming more than is there is cut at end.
void walk(std::string_view bytes, std::size_t begin, std::size_t end,
          const std::function<void(std::string_view, std::size_t, std::size_t)>& visit) {
    std::size_t at = begin;
    while (at + 8 <= end) {
        const std::string_view id = bytes.substr(at, 4);
        // The loop condition keeps end - (at + 8) from going below zero, so a false size can at
        // most reach the end of the enclosing chunk.
        const std::size_t size = std::min<std::size_t>(le32(bytes, at + 4), end - (at + 8));
        visit(id, at + 8, size);
        // Chunks start at even offsets: one of 5 bytes is followed by a pad byte that its size
        // leaves out, so the next lies 14 bytes on.
        at += 8 + size + (size & 1);
    }
}

// A list's data starts with its four-letter type and its chunks come after that, hence the data +
// 4 in the walks below; size >= 4 keeps that start within the list.
bool isList(std::string_view bytes, std::string_view id, std::size_t data, std::size_t size,
            std::string_view type) {
    return (id == "LIST" || id == "RIFF") && size >= 4 && bytes.substr(data, 4) == type;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<AviFrames> AviFrames::read(std::string bytes) {
    AviFrames clip;
    clip.m_bytes = std::move(bytes);
    const std::string_view all = clip.m_bytes;
    if (all.size() < 12 || all.substr(0, 4) != "RIFF" || all.substr(8, 4) != "AVI ")
        return std::nullopt;

    // Stays -1 until a video stream with a format is found. Picture chunks met before then are
    // ignored, so "hdrl" has to come before "movi".
    int videoStream = -1;
    std::size_t format = 0;
    std::size_t formatSize = 0;
    walk(all, 12, all.size(), [&](std::string_view id, std::size_t data, std::size_t size) {
        if (isList(all, id, data, size, "hdrl")) {
            int stream = 0;
            walk(all, data + 4, data + size, [&](std::string_view inner, std::size_t at, std::size_t length) {
                if (!isList(all, inner, at, length, "strl"))
                    return;
                bool video = false;
                walk(all, at + 4, at + length, [&](std::string_view part, std::size_t p, std::size_t n) {
                    // The "strf" chunk does not say what kind of stream it describes, so it is
                    // taken only after a "strh" of type "vids" in the same list.
                    if (part == "strh" && n >= 4 && all.substr(p, 4) == "vids")
                        video = true;
                    else if (part == "strf" && video && videoStream < 0) {
                        videoStream = stream;
                        format = p;
                        formatSize = n;
                    }
                });
                // Streams of other kinds count too, because the two digits of a chunk's id number
                // all streams: with sound as stream 0 and video as stream 1, the pictures are
                // "01db" or "01dc".
                ++stream;
            });
        } else if (isList(all, id, data, size, "movi")) {
            // Held in a named std::function so that it can pass itself to walk() for the "rec "
            // lists that group chunks inside "movi".
            const std::function<void(std::string_view, std::size_t, std::size_t)> frames =
                [&](std::string_view chunk, std::size_t at, std::size_t length) {
                    if (isList(all, chunk, at, length, "rec ")) {
                        walk(all, at + 4, at + length, frames);
                        return;
                    }
                    // "00db" or "00dc": a picture of stream 0.
                    if (videoStream >= 0 && isDigit(chunk[0]) && isDigit(chunk[1]) &&
                        (chunk[0] - '0') * 10 + (chunk[1] - '0') == videoStream &&
                        (chunk.substr(2) == "db" || chunk.substr(2) == "dc"))
                        clip.m_frames.push_back({at, length});
                };
            walk(all, data + 4, data + size, frames);
        }
    });
    // 40 bytes cover each fixed header field read below; the last one ends at offset 36.
    if (videoStream < 0 || formatSize < 40)
        return std::nullopt;

    const std::uint32_t headerSize = le32(all, format);
    const auto width = static_cast<std::int32_t>(le32(all, format + 4));
    const auto height = static_cast<std::int32_t>(le32(all, format + 8));
    const std::uint16_t bits = le16(all, format + 14);
    const std::uint32_t compression = le32(all, format + 16);
    const std::uint32_t colours = le32(all, format + 32);
    // Widened before the sign is changed, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const long long rows = height < 0 ? -static_cast<long long>(height) : height;
    // Checked before the pixel buffer is allocated. 4096 by 2048 is just allowed, being exactly
    // MaxPixels; 4096 by 4096 passes the side limit but not the area.
    if (width <= 0 || rows <= 0 || width > MaxSide || rows > MaxSide ||
        static_cast<long long>(width) * rows > MaxPixels)
        return std::nullopt;
    clip.m_width = width;
    clip.m_height = static_cast<int>(rows);
    // A positive height means that the first stored row is the bottom one; a negative height marks
    // rows stored top down.
    clip.m_bottomUp = height > 0;

    // Other combinations leave Unknown. The clip is still returned with its size and frame count,
    // but its picture stays black.
    if (compression == 0 && bits == 8)
        clip.m_coding = Coding::Rgb8;
    else if (compression == 0 && bits == 24)
        clip.m_coding = Coding::Rgb24;
    else if (compression == 0 && bits == 32)
        clip.m_coding = Coding::Rgb32;
    else if (compression == 1 && bits == 8)
        clip.m_coding = Coding::Rle8;

    if (bits == 8) {
        // The palette follows the header inside the format chunk.
        const std::size_t wanted = colours == 0 || colours > 256 ? 256 : colours;
        const std::size_t start = format + std::min<std::size_t>(headerSize, formatSize);
        // Only whole entries inside the format chunk are read: a chunk of 1064 bytes with a
        // 40-byte header holds 1024 / 4 = 256.
        const std::size_t there = (format + formatSize - start) / 4;
        // Always 256 entries, the missing ones black, so that any byte of a frame is a valid
        // index.
        clip.m_palette.assign(256, 0);
        for (std::size_t i = 0; i < std::min(wanted, there); ++i)
            clip.m_palette[i] = le32(all, start + 4 * i) & 0x00FFFFFF;
    }
    clip.m_pixels.assign(static_cast<std::size_t>(clip.m_width) * clip.m_height, 0);
    return clip;
}

const std::vector<std::uint32_t>& AviFrames::frame(std::uint32_t n) {
    if (m_frames.empty())
        return m_pixels;
    const long long wanted = std::min<long long>(n, static_cast<long long>(m_frames.size()) - 1);
    // After frame 5, asking for 7 decodes 6 and 7, while asking for 3 blackens the buffer and
    // decodes 0 to 3. The reference returned is to the shared buffer, so a later call changes what
    // it shows.
    if (wanted < m_decoded) {
        std::fill(m_pixels.begin(), m_pixels.end(), 0);
        m_decoded = -1;
    }
    while (m_decoded < wanted)
        decode(m_frames[static_cast<std::size_t>(++m_decoded)]);
    return m_pixels;
}

void AviFrames::decode(const Span& span) {
    // An empty chunk repeats the frame before it.
    if (span.size == 0 || m_coding == Coding::Unknown)
        return;
    const std::string_view data = std::string_view(m_bytes).substr(span.offset, span.size);
    if (m_coding == Coding::Rle8)
        decodeRle8(data);
    else
        decodeRows(data);
}

void AviFrames::decodeRows(std::string_view data) {
    const int bytesPerPixel = m_coding == Coding::Rgb8 ? 1 : m_coding == Coding::Rgb24 ? 3 : 4;
    // Stored rows are padded to a multiple of four bytes: 5 pixels of 3 bytes take 15 and fill 16.
    const std::size_t stride = (static_cast<std::size_t>(m_width) * bytesPerPixel + 3) / 4 * 4;
    for (int row = 0; row < m_height; ++row) {
        const std::size_t start = static_cast<std::size_t>(row) * stride;
        // Compares the pixels without the padding, so a last row stored without its pad bytes is
        // still drawn.
        if (start + static_cast<std::size_t>(m_width) * bytesPerPixel > data.size())
            return; // a short frame: the rest keeps the last picture
        const int y = m_bottomUp ? m_height - 1 - row : row;
        std::uint32_t* out = &m_pixels[static_cast<std::size_t>(y) * m_width];
        for (int x = 0; x < m_width; ++x) {
            const auto byte = [&](int i) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(data[start + x * bytesPerPixel + i]));
            };
            if (bytesPerPixel == 1)
                out[x] = m_palette[byte(0)];
            else
                out[x] = byte(2) << 16 | byte(1) << 8 | byte(0); // stored blue, green, red
        }
    }
}

// Reads byte pairs: a count above 0 repeats a palette index, so 3, 7 gives three pixels of colour
// 7, and a count of 0 makes the second byte an escape. Pixels that are skipped keep the previous
// frame's colours.
void AviFrames::decodeRle8(std::string_view data) {
    int x = 0;
    int row = 0; // counted from the first stored line
    const auto put = [&](unsigned char index) {
        // Pixels outside the picture are dropped but x still moves on, so an overlong run does not
        // spill into the next row; only an end-of-line escape sets x back to 0.
        if (x < m_width && row < m_height) {
            const int y = m_bottomUp ? m_height - 1 - row : row;
            m_pixels[static_cast<std::size_t>(y) * m_width + x] = m_palette[index];
        }
        ++x;
    };
    std::size_t at = 0;
    while (at + 2 <= data.size() && row < m_height) {
        const auto count = static_cast<unsigned char>(data[at]);
        const auto value = static_cast<unsigned char>(data[at + 1]);
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of picture
            return;
        } else if (value == 2) { // move right and up (in stored lines)
            if (at + 2 > data.size())
                return;
            x += static_cast<unsigned char>(data[at]);
            row += static_cast<unsigned char>(data[at + 1]);
            at += 2;
        } else { // `value` literal pixels, padded to an even count
            if (at + value > data.size())
                return;
            for (int i = 0; i < value; ++i)
                put(static_cast<unsigned char>(data[at + i]));
            // Three literal pixels take four bytes, so that the next pair starts at an even
            // offset.
            at += value + (value & 1);
        }
    }
}

} // namespace win32::mci
