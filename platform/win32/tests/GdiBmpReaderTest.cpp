/*
 * Checks the BMP reader on byte buffers built in memory. A BmpBuilder describes an image and
 * yields a whole file or a packed DIB; the matching parse function turns those bytes into a
 * DibView, and decodeDib or decodeDibInto expands the view into 32-bit colour values. The view
 * points into the parsed buffer, so the buffer has to outlive it. Refusals are tested by damaging
 * copies of one good file and looking for the reason in the error text.
 */
#include "platform/win32/gdi/BmpReader.h"
#include "platform/win32/tests/GdiTestSupport.h"

#include <functional>
#include <string>

namespace {

using gditest::BmpBuilder;
using win32::gdi::DibView;

BmpBuilder indexed4() {
    BmpBuilder b;
    b.width = 3;
    b.height = 2;
    b.bitCount = 4;
    b.palette = {0x000000, 0xFF0000, 0x00FF00};
    b.colorsUsed = 0; // the default count of 16 applies, so the table must hold 16 entries
    b.palette.resize(16, 0x0000FF);
    // Index 15 lies past the three named colours, so it reaches a 0x0000FF filler entry and shows
    // that the last table entry is usable.
    b.pixels = {1, 2, 0, 2, 1, 15};
    return b;
}

// Writes v low byte first, as BMP header fields are stored. Indexes at to at + 3 must already
// exist in data.
void put32(std::vector<std::uint8_t>& data, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        data[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(GdiBmpReader, ReadsFilesAndPackedBitmaps) {
    const BmpBuilder b = indexed4();
    const std::vector<std::uint8_t> file = b.file();
    DibView view;
    std::string error;
    ASSERT_TRUE(win32::gdi::parseBmpFile(file.data(), file.size(), view, error)) << error;
    EXPECT_EQ(view.width, 3);
    EXPECT_EQ(view.height, 2);
    EXPECT_EQ(view.colorCount, 16);
    // Three 4-bit pixels take 12 bits, so 2 bytes, and rows are padded to a multiple of 4.
    EXPECT_EQ(view.stride, 4u);
    EXPECT_EQ(view.bits, file.data() + 14 + 40 + 64);
    const std::vector<std::uint32_t> pixels = win32::gdi::decodeDib(view);
    EXPECT_EQ(pixels,
              (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x000000, 0x00FF00, 0xFF0000, 0x0000FF}));

    const std::vector<std::uint8_t> dib = b.packedDib();
    ASSERT_TRUE(win32::gdi::parsePackedDib(dib.data(), dib.size(), view, error)) << error;
    EXPECT_EQ(view.bits, dib.data() + 40 + 64); // 40 + 16 x 4 after the header
    EXPECT_EQ(win32::gdi::decodeDib(view), pixels);
}

TEST(GdiBmpReader, TakesTheBitsFromTheFileHeaderOffset) {
    BmpBuilder b;
    b.width = 1;
    b.height = 1;
    b.bitCount = 24;
    b.pixels = {0x123456};
    std::vector<std::uint8_t> file = b.file();
    // Eight bytes of padding between the header and the bits.
    file.insert(file.begin() + 54, 8, 0xEE);
    // The bits now start at 54 + 8 = 62; with the old offset the parser would take the padding for
    // pixels.
    put32(file, 10, 62);
    DibView view;
    std::string error;
    ASSERT_TRUE(win32::gdi::parseBmpFile(file.data(), file.size(), view, error)) << error;
    EXPECT_EQ(view.colorCount, 0);
    EXPECT_EQ(view.colors, nullptr);
    EXPECT_EQ(win32::gdi::decodeDib(view), std::vector<std::uint32_t>{0x123456});
}

TEST(GdiBmpReader, IndexesBeyondTheTableDrawBlack) {
    BmpBuilder b;
    b.width = 2;
    b.height = 1;
    b.bitCount = 8;
    b.colorsUsed = 2;
    b.palette = {0xFFFFFF, 0xFF0000};
    // Index 1 is the last table entry; 200 fits in a byte but has no entry, so it must decode to
    // black.
    b.pixels = {1, 200};
    const std::vector<std::uint8_t> dib = b.packedDib();
    DibView view;
    std::string error;
    ASSERT_TRUE(win32::gdi::parsePackedDib(dib.data(), dib.size(), view, error)) << error;
    EXPECT_EQ(win32::gdi::decodeDib(view), (std::vector<std::uint32_t>{0xFF0000, 0x000000}));
}

TEST(GdiBmpReader, DecodesEveryDepthEitherWayUpIntoWiderRows) {
    // A 10 x 2 image (more than one byte of 1-bit pixels a row) decoded into
    // rows of 12 pixels: the two past each row are left as they were.
    const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF, 0x00FF00, 0x0000FF};
    for (const int bitCount : {1, 4, 8, 24})
        for (const bool topDown : {false, true}) {
            BmpBuilder b;
            b.width = 10;
            b.height = 2;
            b.bitCount = bitCount;
            b.topDown = topDown;
            std::vector<std::uint32_t> expected;
            for (int i = 0; i < 20; ++i) {
                // Both formulas make the second row differ from the first, so an upside-down
                // decode cannot pass. At 1 bit, pixel 0 gives 0 and pixel 10 gives (70 + 1) % 2 =
                // 1; without i / 10 the rows would be equal. Otherwise the rows start with 1 and
                // 3.
                const std::uint32_t index = bitCount == 1 ? (i * 7 + i / 10) % 2 : (i * 3 + 1) % 4;
                b.pixels.push_back(bitCount == 24 ? 0x010203u * static_cast<std::uint32_t>(i) : index);
                expected.push_back(bitCount == 24 ? 0x010203u * static_cast<std::uint32_t>(i)
                                                  : palette[index]);
            }
            if (bitCount <= 8) {
                b.palette = palette;
                b.palette.resize(bitCount == 1 ? 2 : 1u << bitCount, 0x123456);
            }
            const std::vector<std::uint8_t> dib = b.packedDib();
            DibView view;
            std::string error;
            ASSERT_TRUE(win32::gdi::parsePackedDib(dib.data(), dib.size(), view, error)) << error;
            EXPECT_EQ(win32::gdi::decodeDib(view), expected) << bitCount << (topDown ? " top-down" : "");
            std::vector<std::uint32_t> rows(24, 0xEEEEEE);
            // The last argument is the row length of the target in pixels, not bytes.
            win32::gdi::decodeDibInto(view, rows.data(), 12);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 12; ++x)
                    EXPECT_EQ(rows[static_cast<size_t>(y * 12 + x)],
                              x < 10 ? expected[static_cast<size_t>(y * 10 + x)] : 0xEEEEEEu)
                        << bitCount << " at " << x << "," << y;
        }
}

TEST(GdiBmpReader, RefusesDamagedFilesWithAReason) {
    const std::vector<std::uint8_t> good = indexed4().file();
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    // The good file has 126 bytes: 54 of headers, 64 of colour table and 8 of pixels. Cutting it
    // to 80 leaves 26 bytes of the table, and offset 60 points inside the table, before the bits
    // at 118. A negative height marks top-down rows, but 0x80000000 has no positive 32-bit
    // counterpart. Seventeen colours are one more than 4 bits can index.
    const Case cases[] = {
        {"empty", [](auto& d) { d.clear(); }, "not a bitmap file"},
        {"no signature", [](auto& d) { d[0] = 'X'; }, "not a bitmap file"},
        {"file header cut", [](auto& d) { d.resize(10); }, "truncated file header"},
        {"information header cut", [](auto& d) { d.resize(40); }, "truncated bitmap header"},
        {"newer header size", [](auto& d) { put32(d, 14, 108); }, "unsupported bitmap header size 108"},
        {"two planes", [](auto& d) { d[26] = 2; }, "bitmap has 2 planes"},
        {"16 bits", [](auto& d) { d[28] = 16; }, "unsupported bit count 16"},
        {"compressed", [](auto& d) { put32(d, 30, 2); }, "compressed bitmaps are not supported"},
        {"zero width", [](auto& d) { put32(d, 18, 0); }, "out of range"},
        {"negative width", [](auto& d) { put32(d, 18, 0xFFFFFFFF); }, "out of range"},
        {"zero height", [](auto& d) { put32(d, 22, 0); }, "out of range"},
        {"most negative height", [](auto& d) { put32(d, 22, 0x80000000); }, "out of range"},
        {"huge", [](auto& d) { put32(d, 18, 30000), put32(d, 22, 30000); }, "out of range"},
        {"too many colours", [](auto& d) { put32(d, 46, 17); }, "colour table of 17 entries is too large"},
        {"colour table cut", [](auto& d) { d.resize(80); }, "truncated colour table"},
        {"bits before the table ends", [](auto& d) { put32(d, 10, 60); },
         "pixel data offset 60 is out of range"},
        {"bits beyond the end", [](auto& d) { put32(d, 10, 0x7FFFFFFF); }, "pixel data offset"},
        {"pixel rows cut", [](auto& d) { d.pop_back(); }, "truncated pixel data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> data = good;
        c.damage(data);
        DibView view;
        std::string error;
        // For the empty case the size is 0 and data() may be null, so the parser must check the
        // size first.
        EXPECT_FALSE(win32::gdi::parseBmpFile(data.data(), data.size(), view, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    DibView view;
    std::string error;
    // Skipping the 14-byte file header leaves a packed DIB, but 30 bytes are too few for its
    // 40-byte header.
    EXPECT_FALSE(win32::gdi::parsePackedDib(good.data() + 14, 30, view, error));
    EXPECT_FALSE(win32::gdi::parsePackedDib(nullptr, 100, view, error));
}

TEST(GdiBmpReader, AMissingFileIsAFailureNotACrash) {
    // Starts with content so that the check for empty below proves a failed read clears the
    // caller's buffer.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    std::string error;
    EXPECT_FALSE(win32::gdi::readBitmapFile("Q:\\no\\such\\palette.bmp", bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("palette.bmp"), std::string::npos);
}

} // namespace
