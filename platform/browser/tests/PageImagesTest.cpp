// Pictures on pages: BMP, PNG, GIF and JPEG files decoded and drawn at
// their sizes; damaged, hostile and false pictures refused without harm.

#include "PageViewFixture.h"

#include "platform/browser/PageImages.h"

#include <cairo.h>
#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include <jpeglib.h>

namespace browsertest {
namespace {

struct Rgb {
    unsigned r, g, b;
};

void put16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A 24-bit bitmap file of one colour.
std::string bmpFile(int width, int height, Rgb color) {
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string out = "BM";
    put32(out, static_cast<unsigned>(54 + stride * height));
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<unsigned>(width));
    put32(out, static_cast<unsigned>(height));
    put16(out, 1);
    put16(out, 24);
    for (int i = 0; i < 6; ++i)
        put32(out, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.push_back(static_cast<char>(color.b));
            out.push_back(static_cast<char>(color.g));
            out.push_back(static_cast<char>(color.r));
        }
        out.append(static_cast<std::size_t>(stride - width * 3), '\0');
    }
    return out;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string pngFile(int width, int height, Rgb color) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(surface, appendBytes, &out);
    cairo_surface_destroy(surface);
    return out;
}

int appendGif(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data),
                                                     static_cast<std::size_t>(length));
    return length;
}

// A GIF of one colour whose left half is transparent, optionally interlaced.
std::string gifFile(int width, int height, Rgb color, bool interlaced) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendGif, &error);
    GifColorType colors[2] = {{0, 0, 0}, {static_cast<GifByteType>(color.r), static_cast<GifByteType>(color.g),
                                          static_cast<GifByteType>(color.b)}};
    ColorMapObject* map = GifMakeMapObject(2, colors);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 1, 0, map);
    GraphicsControlBlock control{0, false, 0, 0};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        row[static_cast<std::size_t>(x)] = x < width / 2 ? 0 : 1;
    for (int y = 0; y < height; ++y)
        EGifPutLine(gif, row.data(), width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

std::string jpegFile(int width, int height, Rgb color) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> line;
    for (int x = 0; x < width; ++x) {
        line.push_back(static_cast<JSAMPLE>(color.r));
        line.push_back(static_cast<JSAMPLE>(color.g));
        line.push_back(static_cast<JSAMPLE>(color.b));
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

// The colour of a pixel of a decoded picture, and whether it is opaque.
Rgb pixel(cairo_surface_t* surface, int x, int y, bool* opaque = nullptr) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto value = *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface) +
                                                                4 * x);
    if (opaque != nullptr)
        *opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 || (value >> 24) == 0xFF;
    return Rgb{(value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF};
}

bool near(Rgb a, Rgb b) {
    auto close = [](unsigned x, unsigned y) { return (x > y ? x - y : y - x) <= 8; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

struct Decoded {
    cairo_surface_t* surface;
    explicit Decoded(std::string_view bytes) : surface(browser::decodeImage(bytes)) {}
    ~Decoded() {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
};

TEST(PageImages, TheFourKindsDecodeToTheirSizeAndColour) {
    const Rgb orange{250, 120, 20};
    struct Case {
        const char* kind;
        std::string bytes;
    };
    const Case cases[] = {
        {"bmp", bmpFile(7, 5, orange)},
        {"png", pngFile(7, 5, orange)},
        {"gif", gifFile(8, 5, orange, false)},
        {"interlaced gif", gifFile(8, 5, orange, true)},
        {"jpeg", jpegFile(16, 5, orange)},
    };
    for (const Case& c : cases) {
        Decoded picture(c.bytes);
        ASSERT_NE(picture.surface, nullptr) << c.kind;
        EXPECT_EQ(cairo_image_surface_get_height(picture.surface), 5) << c.kind;
        const int width = cairo_image_surface_get_width(picture.surface);
        bool opaque = false;
        EXPECT_TRUE(near(pixel(picture.surface, width - 1, 4, &opaque), orange)) << c.kind;
        EXPECT_TRUE(opaque) << c.kind;
    }
    Decoded gif(gifFile(8, 5, orange, false));
    bool opaque = true;
    pixel(gif.surface, 0, 0, &opaque);
    EXPECT_FALSE(opaque) << "the transparent colour of a GIF";
}

TEST(PageImages, DamagedAndFalsePicturesAreRefused) {
    const Rgb grey{128, 128, 128};
    std::vector<std::pair<std::string, std::string>> cases;
    for (const auto& [kind, bytes] : {std::pair<std::string, std::string>{"bmp", bmpFile(40, 40, grey)},
                                      {"png", pngFile(40, 40, grey)},
                                      {"gif", gifFile(40, 40, grey, false)},
                                      {"jpeg", jpegFile(40, 40, grey)}}) {
        cases.emplace_back(kind + " cut short", bytes.substr(0, bytes.size() / 3));
        cases.emplace_back(kind + " header only", bytes.substr(0, 30));
    }
    // Sizes a file claims that no page can show: checked before anything is made.
    std::string png = pngFile(2, 2, grey);
    png[16] = png[17] = 0x7F;
    cases.emplace_back("png of 2 billion columns", png);
    std::string gif = gifFile(2, 2, grey, false);
    ASSERT_EQ(gif[27], ',') << "the picture's descriptor follows the colours and the control block";
    gif[32] = gif[33] = gif[34] = gif[35] = '\xFF';
    cases.emplace_back("gif picture of 65535 x 65535", gif);
    std::string bmp = bmpFile(2, 2, grey);
    bmp[18] = bmp[19] = bmp[20] = '\xFF';
    bmp[21] = '\x0F';
    cases.emplace_back("bmp wider than its data", bmp);
    cases.emplace_back("text", "<html>this is not a picture</html>");
    cases.emplace_back("nothing", "");
    cases.emplace_back("png signature and noise", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\x55'));
    cases.emplace_back("jpeg markers and noise", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(300, '\xAB'));
    for (const auto& [kind, bytes] : cases) {
        Decoded picture(bytes);
        EXPECT_EQ(picture.surface, nullptr) << kind;
    }
    // A small picture on a logical screen no page could show is shown alone.
    std::string screen = gifFile(2, 2, grey, false);
    screen[6] = screen[7] = screen[8] = screen[9] = '\xFF';
    Decoded alone(screen);
    ASSERT_NE(alone.surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(alone.surface), 2);
}

class PicturesOnAPage : public PageViewTest {
protected:
    void SetUp() override {
        const std::string folder = session.root() + "/pictures";
        mkdir(folder.c_str(), 0700);
        auto write = [&](const char* name, const std::string& bytes) {
            std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
        };
        write("blue.bmp", bmpFile(30, 20, Rgb{0, 0, 255}));
        write("green.png", pngFile(24, 24, Rgb{0, 160, 0}));
        write("red.gif", gifFile(20, 10, Rgb{255, 0, 0}, false));
        write("yellow.jpg", jpegFile(32, 16, Rgb{255, 255, 0}));
        write("fake.png", "not a picture at all");
        write("pictures.htm",
              "<html><body style='background-color:#FFFFFF'><p>"
              "<img id='bmp' src='blue.bmp'> <img id='png' src='green.png'> <img id='gif' src='red.gif'> "
              "<img id='jpeg' src='yellow.jpg'> <img id='wide' src='blue.bmp' width='60'> "
              "<img id='fake' src='fake.png' alt='No picture'> <img id='missing' src='none.gif'>"
              "<input id='go' type='image' src='green.png'></p>"
              "<div id='tiled' style='width:90px; height:40px; background-image:url(red.gif)'></div>"
              "</body></html>");
        session.mapFolder("C:\\Pictures", folder);
        view->Navigate("C:\\Pictures\\pictures.htm");
        testdriver::runUntilIdle();
        connect();
    }

    COLORREF centrePixel(const char* id) { return testdriver::windowPixel(window(), centreOf(id)); }
};

TEST_F(PicturesOnAPage, PicturesShowAtTheirSizesAndInTheirColours) {
    savePng("page-pictures");
    auto size = [&](const char* id) {
        const RECT box = boxOf(id);
        return std::make_pair(box.right - box.left, box.bottom - box.top);
    };
    EXPECT_EQ(size("bmp"), std::make_pair(30, 20));
    EXPECT_EQ(size("png"), std::make_pair(24, 24));
    EXPECT_EQ(size("gif"), std::make_pair(20, 10));
    EXPECT_EQ(size("jpeg"), std::make_pair(32, 16));
    EXPECT_EQ(size("wide"), std::make_pair(60, 40)) << "a width given keeps the proportions";
    EXPECT_EQ(centrePixel("bmp"), RGB(0, 0, 255));
    EXPECT_EQ(centrePixel("png"), RGB(0, 160, 0));
    EXPECT_EQ(centrePixel("go"), RGB(0, 160, 0)) << "an image button";
    const RECT gif = boxOf("gif");
    EXPECT_EQ(testdriver::windowPixel(window(), POINT{gif.right - 3, gif.top + 5}), RGB(255, 0, 0));
    EXPECT_EQ(testdriver::windowPixel(window(), POINT{gif.left + 2, gif.top + 5}), RGB(255, 255, 255))
        << "the page shows through the transparent half";
    const COLORREF yellow = centrePixel("jpeg");
    EXPECT_GT(GetRValue(yellow), 240);
    EXPECT_GT(GetGValue(yellow), 240);
    EXPECT_LT(GetBValue(yellow), 30);
    // A background picture repeats over its box.
    const RECT tiled = boxOf("tiled");
    EXPECT_EQ(testdriver::windowPixel(window(), POINT{tiled.left + 75, tiled.top + 35}), RGB(255, 0, 0));
}

TEST_F(PicturesOnAPage, APictureThatCannotBeShownShowsItsTextOrNothing) {
    const RECT fake = boxOf("fake");
    EXPECT_GT(fake.right - fake.left, 40) << "room for its alternative text";
    EXPECT_FALSE(pageView().boxOf(page->element("missing").get()).has_value()) << "nothing to show";
    // A click on a picture still reaches the page.
    testdriver::click(window(), centreOf("fake"));
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back().source, "fake");
}

} // namespace
} // namespace browsertest
