// The pictures of a clip: frames of the codings the player reads, decoded
// in order (a run-length frame changes only what it codes, an empty frame
// repeats the last), damaged and hostile files refused or cut short
// without harm; and the media device drawing the frame where playing has
// got to.

#include "GdiTestSupport.h"
#include "KernelTestRoot.h"

#include "platform/win32/mci/AviFrames.h"
#include "platform/win32/mci/ClipPicture.h"
#include "platform/win32/mci/Mci.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using win32::mci::AviFrames;

void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
std::string chunk(const char* id, const std::string& data) {
    std::string out(id, 4);
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    if (data.size() % 2)
        out += '\0';
    return out;
}
std::string list(const char* type, const std::string& content) {
    return chunk("LIST", std::string(type, 4) + content);
}

// A clip of one video stream: picture size, bits, coding, palette, frames.
struct ClipSpec {
    int width;
    int height; // negative: rows stored top down
    int bits;
    int coding; // 0 rows, 1 run-length
    std::vector<std::uint32_t> palette;
    std::vector<std::string> frames;
    int microsecondsPerFrame = 100000;
};

std::string clipBytes(const ClipSpec& spec) {
    std::string avih;
    put32(avih, static_cast<std::uint32_t>(spec.microsecondsPerFrame));
    for (int i = 0; i < 3; ++i)
        put32(avih, 0);
    put32(avih, static_cast<std::uint32_t>(spec.frames.size()));
    put32(avih, 0);
    put32(avih, 1);
    put32(avih, 0);
    put32(avih, static_cast<std::uint32_t>(spec.width));
    put32(avih, static_cast<std::uint32_t>(spec.height < 0 ? -spec.height : spec.height));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);
    std::string strh = "vids";
    strh += std::string(52, '\0');
    std::string strf;
    put32(strf, 40);
    put32(strf, static_cast<std::uint32_t>(spec.width));
    put32(strf, static_cast<std::uint32_t>(spec.height));
    put16(strf, 1);
    put16(strf, static_cast<std::uint32_t>(spec.bits));
    put32(strf, static_cast<std::uint32_t>(spec.coding));
    for (int i = 0; i < 3; ++i)
        put32(strf, 0);
    put32(strf, static_cast<std::uint32_t>(spec.palette.size()));
    put32(strf, 0);
    for (std::uint32_t colour : spec.palette)
        put32(strf, colour);
    std::string movi;
    for (const std::string& frame : spec.frames)
        movi += chunk(spec.coding == 1 ? "00dc" : "00db", frame);
    const std::string header =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    return chunk("RIFF", "AVI " + header + list("movi", movi));
}

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Black = 0;

TEST(AviFramesTest, FramesOfEachCodingDecodeInOrder) {
    struct Case {
        const char* name;
        ClipSpec spec;
        std::uint32_t frame;
        std::vector<std::uint32_t> pixels; // rows top down
    };
    const std::vector<Case> cases = {
        // 3 x 2 at 24 bits, rows bottom up, each padded to 12 bytes: the
        // first stored row is the picture's last.
        {"24-bit rows bottom up",
         {3, 2, 24, 0, {}, {bytes({0, 0, (char)255, 0, (char)255, 0, (char)255, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, (char)255, 0, 0, 0})}},
         0,
         {Black, Black, Red, Red, Green, Blue}},
        {"8-bit rows top down with a palette",
         {2, -2, 8, 0, {Black, Red, Green}, {bytes({1, 2, 0, 0, 2, 0, 0, 0})}},
         0,
         {Red, Green, Green, Black}},
        {"32-bit rows",
         {1, 1, 32, 0, {}, {bytes({(char)255, 0, 0, 0})}},
         0,
         {Blue}},
        // Run-length: frame 0 fills both lines with colour 1; frame 1 skips
        // one pixel of the first stored line (the bottom one), writes two
        // literal pixels (padded) and ends.
        {"run-length: a later frame changes only what it codes",
         {3, 2, 8, 1, {Black, Red, Green, Blue},
          {bytes({3, 1, 0, 0, 3, 1, 0, 1}), bytes({0, 2, 1, 0, 0, 3, 2, 3, 0, 0, 1}),
           std::string()}},
         2,
         {Red, Red, Red, Red, Green, Blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<AviFrames> clip = AviFrames::read(clipBytes(c.spec));
        ASSERT_TRUE(clip.has_value());
        EXPECT_TRUE(clip->decodable());
        EXPECT_EQ(clip->count(), c.spec.frames.size());
        EXPECT_EQ(clip->frame(c.frame), c.pixels);
    }
}

TEST(AviFramesTest, GoingBackDecodesFromTheStartAndPastTheEndShowsTheLastFrame) {
    const ClipSpec spec{1, 1, 8, 1, {Black, Red, Green},
                        {bytes({1, 1, 0, 1}), bytes({1, 2, 0, 1}), std::string()}};
    std::optional<AviFrames> clip = AviFrames::read(clipBytes(spec));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->frame(2), std::vector<std::uint32_t>{Green});
    EXPECT_EQ(clip->frame(0), std::vector<std::uint32_t>{Red});
    EXPECT_EQ(clip->frame(99), std::vector<std::uint32_t>{Green});
}

TEST(AviFramesTest, DamagedAndHostileClipsAreRefusedOrCutShort) {
    // Refused: not a clip, no stream format, a picture no clip may have.
    EXPECT_FALSE(AviFrames::read("RIFF is not enough").has_value());
    EXPECT_FALSE(AviFrames::read(chunk("RIFF", "AVI " + list("movi", chunk("00db", "xx")))).has_value());
    EXPECT_FALSE(AviFrames::read(clipBytes({100000, 2, 24, 0, {}, {}})).has_value());
    EXPECT_FALSE(AviFrames::read(clipBytes({4096, 4096, 24, 0, {}, {}})).has_value());

    // Cut short: runs past the line's end or the picture's top, a move far
    // outside, a literal run longer than the frame, a short row frame, and a
    // chunk claiming more bytes than the file has.
    const std::vector<ClipSpec> hostile = {
        {2, 2, 8, 1, {Black, Red}, {bytes({(char)255, 1, 0, 0, (char)255, 1, 0, 0, 9, 1})}},
        {2, 2, 8, 1, {Black, Red}, {bytes({0, 2, (char)200, (char)200, 1, 1})}},
        {2, 2, 8, 1, {Black, Red}, {bytes({0, (char)250, 1, 1})}},
        {4, 4, 24, 0, {}, {bytes({1, 2, 3})}},
        {2, 2, 7, 5, {}, {bytes({1, 2, 3, 4})}},
    };
    for (const ClipSpec& spec : hostile) {
        std::optional<AviFrames> clip = AviFrames::read(clipBytes(spec));
        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(clip->frame(0).size(), static_cast<std::size_t>(spec.width * spec.height));
    }
    std::string truncated = clipBytes({2, 2, 8, 1, {Black, Red}, {bytes({2, 1, 0, 0, 2, 1, 0, 1})}});
    truncated.resize(truncated.size() - 5);
    std::optional<AviFrames> clip = AviFrames::read(truncated);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->frame(0).size(), 4u);
}

class ClipPictureTest : public KernelTestRoot {};

TEST_F(ClipPictureTest, TheDeviceDrawsTheFrameWherePlayingHasGotTo) {
    // Ten frames a second: red, green for a second, then blue.
    std::vector<std::string> frames = {bytes({1, 1, 1, 1, 0, 1})};
    for (int i = 1; i < 10; ++i)
        frames.push_back(i == 1 ? bytes({2, 2, 0, 1}) : std::string());
    frames.push_back(bytes({2, 3, 0, 1}));
    const ClipSpec spec{2, 1, 8, 1, {Black, Red, Green, Blue}, frames, 100000};
    std::ofstream(driveC + "/clip.avi", std::ios::binary) << clipBytes(spec);

    MCI_OPEN_PARMSA open{};
    open.lpstrElementName = "C:\\clip.avi";
    ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)), 0u);
    gditest::Canvas canvas(40, 20);
    const RECT where{10, 5, 30, 15};
    const auto colourAt = [&] {
        win32::mci::paintCurrentFrame(open.wDeviceID, canvas.dc(), where);
        return canvas.pixel(20, 10);
    };
    EXPECT_EQ(colourAt(), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(5, 10), RGB(255, 255, 255)) << "nothing outside the rectangle";

    MCI_SEEK_PARMS seek{};
    seek.dwTo = 5;
    ASSERT_EQ(mciSendCommandA(open.wDeviceID, MCI_SEEK, MCI_TO, reinterpret_cast<DWORD_PTR>(&seek)), 0u);
    EXPECT_EQ(colourAt(), RGB(0, 255, 0)) << "frames 2 to 9 repeat frame 1";
    seek.dwTo = 11;
    EXPECT_EQ(mciSendCommandA(open.wDeviceID, MCI_SEEK, MCI_TO, reinterpret_cast<DWORD_PTR>(&seek)), 0u);
    EXPECT_EQ(colourAt(), RGB(0, 0, 255)) << "at the end the last frame stays";

    EXPECT_EQ(mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0), 0u);
    EXPECT_FALSE(win32::mci::paintCurrentFrame(open.wDeviceID, canvas.dc(), where));
}

} // namespace
