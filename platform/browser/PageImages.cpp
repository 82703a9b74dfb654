/*
 * Turns the bytes of BMP, PNG, GIF and JPEG files into cairo image surfaces and caches them by
 * path. ImageCache::load reads a file and hands it to decodeImage, which picks a decoder by the
 * leading bytes; each decoder checks the picture's size against the shared limits before it makes
 * the surface, and gives nullptr on failure. A surface from decodeImage belongs to the caller,
 * while one from load stays the cache's and must not be destroyed by whoever asked for it.
 */
#include "platform/browser/PageImages.h"

#include "platform/browser/Addresses.h"
#include "platform/win32/gdi/BmpReader.h"

#include <cairo.h>
#include <gif_lib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace browser {

namespace {

// Takes 64-bit values so that unsigned 32-bit header fields arrive without turning negative. The
// side limits are tested before the product, which therefore can't overflow.
bool acceptableSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

// A new ARGB32 surface, or nullptr when cairo could not make one.
cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not a null pointer, and that surface is
    // still released with destroy.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// Steps by the stride, which cairo may make larger than four bytes per pixel times the width. Rows
// must not be assumed to follow each other without a gap.
std::uint32_t* rowOf(cairo_surface_t* surface, int y) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) *
                                                       cairo_image_surface_get_stride(surface));
}

// Packs a pixel in cairo's ARGB32 layout: opaque(255, 128, 0) gives 0xFFFF8000. ARGB32 holds
// colours premultiplied by alpha, and at full alpha they are the plain values.
std::uint32_t opaque(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// ---------------------------------------------------------------- BMP

cairo_surface_t* decodeBmp(std::string_view bytes) {
    win32::gdi::DibView view;
    std::string error;
    if (!win32::gdi::parseBmpFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), view,
                                  error) ||
        !acceptableSize(view.width, view.height))
        return nullptr;
    const std::vector<std::uint32_t> pixels = win32::gdi::decodeDib(view);
    // The copy below indexes width times height pixels, so a result of another length is refused
    // here.
    if (pixels.size() != static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height))
        return nullptr;
    cairo_surface_t* surface = newSurface(view.width, view.height);
    if (surface == nullptr)
        return nullptr;
    // Cairo needs a flush before its pixels are written directly and mark_dirty afterwards; the
    // GIF and JPEG decoders keep the same order.
    cairo_surface_flush(surface);
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* row = rowOf(surface, y);
        // Alpha is forced to full, whatever the top byte of the decoded pixel holds.
        for (int x = 0; x < view.width; ++x)
            row[x] = 0xFF000000u | pixels[static_cast<std::size_t>(y) * view.width + x];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// ---------------------------------------------------------------- PNG

struct PngReader {
    std::string_view bytes;
    std::size_t position = 0;
};

// Cairo expects the whole length or an error, so a short remainder is a read error and not a
// partial copy. position never passes the size, which keeps the subtraction from wrapping.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->bytes.size() - reader->position < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

// The bytes 00 00 01 2C give 300. Reading them as unsigned keeps a byte above 0x7F from spreading
// its sign into the higher bits.
std::uint32_t bigEndian32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (std::uint32_t{u[0]} << 24) | (std::uint32_t{u[1]} << 16) | (std::uint32_t{u[2]} << 8) | u[3];
}

cairo_surface_t* decodePng(std::string_view bytes) {
    // The size in the header is checked before anything is allocated for it.
    if (bytes.size() < 33 || bytes.substr(12, 4) != "IHDR" ||
        !acceptableSize(bigEndian32(bytes.data() + 16), bigEndian32(bytes.data() + 20)))
        return nullptr;
    PngReader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// ---------------------------------------------------------------- GIF

struct GifReader {
    std::string_view bytes;
    std::size_t position = 0;
};

// Gives giflib what is left when less than length remains; it takes the short count as a failed
// read.
int readGif(GifFileType* gif, GifByteType* data, int length) {
    auto* reader = static_cast<GifReader*>(gif->UserData);
    if (length <= 0)
        return 0;
    const std::size_t available = reader->bytes.size() - reader->position;
    const std::size_t count = std::min(available, static_cast<std::size_t>(length));
    std::memcpy(data, reader->bytes.data() + reader->position, count);
    reader->position += count;
    return static_cast<int>(count);
}

// Closes the file on every way out of decodeGif. The colour maps belong to the GifFileType, so
// they can be used only while this object lives.
struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        if (gif != nullptr) {
            int error = 0;
            DGifCloseFile(gif, &error);
        }
    }
};

// The first picture of the file, on its logical screen; pixels of the
// transparent colour and outside the picture are transparent.
cairo_surface_t* decodeGif(std::string_view bytes) {
    // Declared before file so that it outlives it, since giflib keeps a pointer to it.
    GifReader reader{bytes};
    int error = 0;
    GifCloser file{DGifOpen(&reader, readGif, &error)};
    GifFileType* gif = file.gif;
    if (gif == nullptr)
        return nullptr;
    // -1 matches no colour index, so without a graphics control block every pixel inside the
    // colour map is drawn.
    int transparent = -1;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return nullptr;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* extension = nullptr;
            if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR)
                return nullptr;
            // extension[0] is the length of the block and its data starts at extension + 1; a
            // control block needs 4 bytes. It comes ahead of the picture it applies to, so the
            // value is known before the pixels are copied.
            if (code == GRAPHICS_EXT_FUNC_CODE && extension != nullptr && extension[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(extension[0], extension + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            // The remaining sub-blocks must be read up to the end, where giflib sets the pointer
            // to null; otherwise the next record type would be read from the middle of the
            // extension.
            while (extension != nullptr) {
                if (DGifGetExtensionNext(gif, &extension) == GIF_ERROR)
                    return nullptr;
            }
            continue;
        }
        // In a do loop, continue goes to the condition, so the terminator record ends the loop and
        // a file with no picture gives nullptr.
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return nullptr;
        const GifImageDesc& picture = gif->Image;
        if (!acceptableSize(picture.Width, picture.Height))
            return nullptr;
        // The picture's own colour map goes before the one shared by the file.
        const ColorMapObject* colors = picture.ColorMap != nullptr ? picture.ColorMap : gif->SColorMap;
        if (colors == nullptr || colors->Colors == nullptr)
            return nullptr;
        const int width = picture.Width;
        const int height = picture.Height;
        std::vector<GifPixelType> raster(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        auto readRow = [&](int y) {
            return DGifGetLine(gif, raster.data() + static_cast<std::size_t>(y) * width, width) != GIF_ERROR;
        };
        // Interlaced rows are stored in four passes, and each is put straight into its final
        // place. For a height of 10 the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        if (picture.Interlace) {
            static constexpr int Start[] = {0, 4, 2, 1};
            static constexpr int Step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                for (int y = Start[pass]; y < height; y += Step[pass]) {
                    if (!readRow(y))
                        return nullptr;
                }
            }
        } else {
            for (int y = 0; y < height; ++y) {
                if (!readRow(y))
                    return nullptr;
            }
        }
        // The logical screen when it is sensible, else the picture itself.
        int screenWidth = gif->SWidth;
        int screenHeight = gif->SHeight;
        int left = picture.Left;
        int top = picture.Top;
        if (!acceptableSize(screenWidth, screenHeight)) {
            screenWidth = width;
            screenHeight = height;
            // The offsets refer to the screen that was just given up, so the picture moves to the
            // origin.
            left = top = 0;
        }
        cairo_surface_t* surface = newSurface(screenWidth, screenHeight);
        if (surface == nullptr)
            return nullptr;
        cairo_surface_flush(surface);
        // Zero is a fully transparent pixel, which is what the skipped pixels below are left as.
        for (int y = 0; y < screenHeight; ++y)
            std::memset(rowOf(surface, y), 0, static_cast<std::size_t>(screenWidth) * 4);
        for (int y = 0; y < height; ++y) {
            const int screenY = top + y;
            if (screenY < 0 || screenY >= screenHeight)
                continue;
            std::uint32_t* row = rowOf(surface, screenY);
            for (int x = 0; x < width; ++x) {
                const int screenX = left + x;
                if (screenX < 0 || screenX >= screenWidth)
                    continue;
                const int index = raster[static_cast<std::size_t>(y) * width + x];
                // An index past the end of the colour map has no colour to read and stays
                // transparent as well.
                if (index == transparent || index >= colors->ColorCount)
                    continue;
                const GifColorType& color = colors->Colors[index];
                row[screenX] = opaque(color.Red, color.Green, color.Blue);
            }
        }
        cairo_surface_mark_dirty(surface);
        return surface;
    } while (type != TERMINATE_RECORD_TYPE);
    return nullptr;
}

// ---------------------------------------------------------------- JPEG

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so this jumps to the setjmp in decodeJpeg,
// which does the cleanup.
[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Replaces the library's default, which prints messages to stderr.
void jpegQuiet(j_common_ptr) {}

// Nothing with a destructor lives in this frame: a damaged file ends it
// through longjmp from inside the library.
cairo_surface_t* decodeJpeg(const unsigned char* data, unsigned long size) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = jpegQuiet;
    // Both pointers change after setjmp, and without volatile their values would be indeterminate
    // after the jump. Starting them at nullptr lets the cleanup run from any point.
    cairo_surface_t* volatile surface = nullptr;
    JSAMPLE* volatile line = nullptr;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        std::free(line);
        if (surface != nullptr)
            cairo_surface_destroy(surface);
        return nullptr;
    }
    // The error handlers and the jump target are set before this call, because it can already
    // report an error.
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (!acceptableSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Must be set between reading the header and starting, to have the library convert to three
    // bytes per pixel. A colour space it can't convert ends in jpegFailed and so in nullptr.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    if (info.output_components != 3 || !acceptableSize(width, height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    surface = newSurface(width, height);
    line = static_cast<JSAMPLE*>(std::malloc(static_cast<std::size_t>(width) * 3));
    if (surface == nullptr || line == nullptr) {
        jpeg_destroy_decompress(&info);
        std::free(line);
        if (surface != nullptr)
            cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which moves output_scanline on to the next row.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {line};
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        std::uint32_t* row = rowOf(surface, y);
        for (int x = 0; x < width; ++x)
            row[x] = opaque(line[3 * x], line[3 * x + 1], line[3 * x + 2]);
    }
    // If the loop stopped with rows missing, this call raises an error, and the setjmp branch
    // frees the line and the surface.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(line);
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

cairo_surface_t* decodeImage(std::string_view bytes) {
    // Eight bytes is the length of the PNG signature, the longest one compared below.
    if (bytes.size() < 8 || bytes.size() > MaxImageFileBytes)
        return nullptr;
    if (bytes.starts_with("BM"))
        return decodeBmp(bytes);
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        return decodePng(bytes);
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
        return decodeGif(bytes);
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return decodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<unsigned long>(bytes.size()));
    return nullptr;
}

ImageCache::~ImageCache() {
    clear();
}

// Destroys the surfaces, so pointers that load gave out earlier must not be used after this unless
// the holder took a cairo reference.
void ImageCache::clear() {
    for (const auto& [path, surface] : m_images) {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
    m_images.clear();
    m_bytes = 0;
}

cairo_surface_t* ImageCache::load(const std::string& windowsPath) {
    const auto found = m_images.find(windowsPath);
    // A stored nullptr counts as found: a file that couldn't be read or decoded isn't tried again
    // until the cache is cleared.
    if (found != m_images.end())
        return found->second;
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    if (readPageFile(windowsPath, bytes))
        surface = decodeImage(bytes);
    const std::size_t size =
        surface != nullptr ? static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                                 static_cast<std::size_t>(cairo_image_surface_get_height(surface))
                           : 0;
    // There is no eviction one by one: when the new surface would pass the limit, everything goes
    // first. This can end the life of surfaces returned by earlier calls. A surface larger than
    // the whole limit is still stored, alone.
    if (m_bytes + size > MaxCachedImageBytes)
        clear();
    m_bytes += size;
    m_images.emplace(windowsPath, surface);
    return surface;
}

} // namespace browser
