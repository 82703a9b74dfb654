/*
 * Builds an AVI file in memory from the inside out, because each chunk states its size ahead of
 * its data. The headers are filled field by field with put16 and put32, so the order of those
 * calls is the file format itself. chunk and list then wrap the finished pieces, and
 * writeVideoClip puts the bytes on disk and ties open media devices to the session.
 */
#include "platform/testdriver/MediaClips.h"

#include "platform/testdriver/Session.h"
#include "platform/win32/mci/Mci.h"

#include <cstdint>
#include <fstream>

namespace testdriver {

namespace {

class MediaPart final : public SessionPart {
public:
    ~MediaPart() override { mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0); }
};

// Low byte first, as RIFF files require: 0x1234 is written as 34 12. Higher bits are dropped.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A chunk: its id, size and data, padded to an even size.
std::string chunk(const char* id, const std::string& data) {
    std::string out(id, 4);
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    // The padding is not counted in the size: 3 bytes of data state 3 but take 12 bytes with the
    // id and size.
    if (data.size() % 2)
        out += '\0';
    return out;
}
std::string list(const char* type, const std::string& content) {
    // The type is part of the data, so the list's size includes its four bytes.
    return chunk("LIST", std::string(type, 4) + content);
}

// A solid frame in colour 1: runs of at most 255 pixels per line, an end of
// line after each line but the last, then the end of the picture.
std::string solidFrame(int width, int height) {
    std::string out;
    for (int y = 0; y < height; ++y) {
        // A width of 600 gives runs of 255, 255 and 90, each a count byte followed by the colour.
        for (int left = width; left > 0; left -= 255) {
            out += static_cast<char>(left > 255 ? 255 : left);
            out += '\1';
        }
        if (y + 1 < height)
            out += std::string("\0\0", 2);
    }
    out += std::string("\0\1", 2);
    return out;
}

} // namespace

std::string videoClipBytes(const VideoClip& clip) {
    const auto frames = static_cast<std::uint32_t>(clip.frames);
    const auto width = static_cast<std::uint32_t>(clip.width);
    const auto height = static_cast<std::uint32_t>(clip.height);
    const auto rate = static_cast<std::uint32_t>(clip.framesPerSecond);
    const std::string key = solidFrame(clip.width, clip.height);
    // An end of picture with no runs before it draws nothing, so the frame before stays in view.
    const std::string unchanged("\0\1", 2);

    std::string avih;
    // The rate divides here, so it must not be 0. At 15 frames per second this is cut to 66666;
    // the stream header below holds the exact rate.
    put32(avih, 1000000 / rate); // microseconds per frame
    put32(avih, static_cast<std::uint32_t>(key.size()) * rate);
    put32(avih, 0);
    put32(avih, 0x10); // AVIF_HASINDEX
    put32(avih, frames);
    put32(avih, 0);
    put32(avih, 1); // one stream
    put32(avih, static_cast<std::uint32_t>(key.size()));
    put32(avih, width);
    put32(avih, height);
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    // Stream type and codec, four characters each.
    std::string strh = "vidsmrle";
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put32(strh, 0);
    put32(strh, 1);    // scale
    put32(strh, rate); // rate: frames per second = rate / scale
    put32(strh, 0);
    put32(strh, frames);
    put32(strh, static_cast<std::uint32_t>(key.size()));
    put32(strh, 0xFFFFFFFF);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, width);
    put16(strh, height);

    std::string strf; // BITMAPINFOHEADER and two colours
    put32(strf, 40);
    put32(strf, width);
    put32(strf, height);
    put16(strf, 1);
    put16(strf, 8);
    put32(strf, 1); // BI_RLE8
    put32(strf, static_cast<std::uint32_t>(key.size()));
    put32(strf, 0);
    put32(strf, 0);
    // Two palette entries follow, so colour 1 of the frames is the second.
    put32(strf, 2);
    put32(strf, 0);
    put32(strf, 0x00000000);
    put32(strf, 0x00103080); // dark blue (stored blue, green, red)

    std::string movi;
    std::string index;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::string& data = i == 0 ? key : unchanged;
        index += "00dc";
        put32(index, i == 0 ? 0x10 : 0); // AVIIF_KEYFRAME
        // Taken before the chunk is appended, and counted from the "movi" type: the first frame is
        // at 4, and after a key frame of 480 bytes the second is at 492.
        put32(index, static_cast<std::uint32_t>(4 + movi.size()));
        put32(index, static_cast<std::uint32_t>(data.size()));
        movi += chunk("00dc", data);
    }

    const std::string header =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    return chunk("RIFF", "AVI " + header + list("movi", movi) + chunk("idx1", index));
}

bool writeVideoClip(const std::string& posixPath, const VideoClip& clip) {
    // Without a session the clip is still written, but nothing here closes the devices that play
    // it.
    if (Session* session = Session::active())
        session->part<MediaPart>();
    const std::string bytes = videoClipBytes(clip);
    std::ofstream out(posixPath, std::ios::binary | std::ios::trunc);
    return out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testdriver
