#pragma once

// Pictures on pages: BMP, PNG, GIF and JPEG files as pages name them in
// <img> and in style sheets, decoded to cairo image surfaces. A file that is
// not a picture of these kinds, is damaged, or is larger than a page can
// sensibly show is refused (no surface); nothing here trusts the sizes a file
// claims before checking them.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace browser {

// Largest picture accepted, in pixels (each side and the area).
constexpr int MaxImageSide = 16384;
constexpr long long MaxImagePixels = 16LL * 1024 * 1024;
// Largest picture file read.
constexpr std::size_t MaxImageFileBytes = 32u << 20;
// What a view keeps of decoded pictures at most; beyond it, it starts afresh.
constexpr std::size_t MaxCachedImageBytes = 256u << 20;

// The picture in bytes as an ARGB32 image surface (a new reference for the
// caller), or nullptr when the bytes are not a picture that can be read.
cairo_surface_t* decodeImage(std::string_view bytes);

// The pictures of one page view, each read once by its address.
class ImageCache {
public:
    ImageCache() = default;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;
    ~ImageCache();

    // The picture at a Windows path of the installation (read and decoded
    // the first time), or nullptr when it cannot be read or decoded. The
    // surface stays the cache's, until the next load.
    cairo_surface_t* load(const std::string& windowsPath);

private:
    void clear();

    std::map<std::string, cairo_surface_t*> m_images;
    std::size_t m_bytes = 0;
};

} // namespace browser
