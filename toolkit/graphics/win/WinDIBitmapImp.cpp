#include "toolkit/graphics/win/WinDIBitmapImp.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <memory>

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "platform/mfc/CDC.h"
#include "platform/win32/gdi/BmpReader.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Resources.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace GraphicsMgmtImp {

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;
// A file image sits this far into its buffer, so that the information header
// after the 14-byte file header lies on a 4-byte boundary.
constexpr size_t FileImageOffset = 2;
// Larger files are taken to be damaged: no bitmap of the program comes near.
constexpr std::streamsize MaxFileSize = 256 * 1024 * 1024;
// The palette index that marks the outside of a shaped button's image.
constexpr std::uint8_t OutsideIndex = 190;

CDC* deviceOf(const GraphicsMgmt::Graphics& graphics) {
    const auto* surface = dynamic_cast<const WinGraphicsImp*>(graphics.getImpPtr().get());
    return surface != nullptr ? surface->getDC() : nullptr;
}

// The last "\" or "/" separated component of a path without its extension.
std::string baseNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

bool readAll(std::istream& in, std::vector<std::uint8_t>& bytes) {
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (static_cast<std::streamsize>(bytes.size()) + in.gcount() > MaxFileSize)
            return false;
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    return !in.bad();
}

// Keeps a device context's selected bitmap for the life of a scope.
class SelectedBitmap {
public:
    SelectedBitmap(CDC& dc, HBITMAP bitmap) : m_dc(dc), m_previous(SelectObject(dc.m_hDC, bitmap)) {}
    ~SelectedBitmap() {
        if (m_previous != nullptr)
            SelectObject(m_dc.m_hDC, m_previous);
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_previous;
};

} // namespace

WinDIBitmapImp::~WinDIBitmapImp() {
    reset();
}

int WinDIBitmapImp::getWidth() const {
    return m_header != nullptr ? m_header->biWidth : 0;
}

int WinDIBitmapImp::getHeight() const {
    // A top-down image stores its height negated.
    return m_header != nullptr ? std::abs(m_header->biHeight) : 0;
}

void WinDIBitmapImp::draw(const GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& destination,
                          const GraphicsMgmt::Point& source) {
    CDC* target = deviceOf(graphics);
    if (m_header == nullptr || target == nullptr)
        return;
    if (m_transparent)
        blitTransparent(*target, destination, source);
    else
        blitOpaque(*target, destination, source);
}

void WinDIBitmapImp::drawPart(const GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& area) {
    if (m_header == nullptr)
        return;
    const int width = getWidth();
    const int height = getHeight();
    for (int left = area.left; left < area.right; left += width) {
        for (int top = area.top; top < area.bottom; top += height) {
            const GraphicsMgmt::Rect tile(left, top, std::min(left + width, area.right),
                                          std::min(top + height, area.bottom));
            draw(graphics, tile, GraphicsMgmt::Point(0, 0));
        }
    }
}

bool WinDIBitmapImp::load(std::string name) {
    reset();
    HRSRC found = FindResourceA(nullptr, name.c_str(), RT_BITMAP);
    if (found == nullptr)
        return false;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
    const DWORD size = SizeofResource(nullptr, found);
    win32::gdi::DibView view;
    std::string error;
    // A resource is a packed bitmap: the header, its colour table and the
    // rows. It is kept as a copy, so the resource is given back at once.
    const bool usable = data != nullptr && win32::gdi::parsePackedDib(data, size, view, error);
    if (usable)
        m_storage.assign(data, data + size);
    if (loaded != nullptr)
        FreeResource(loaded);
    if (!usable)
        return false;
    const std::uint8_t* start = m_storage.data();
    m_header = reinterpret_cast<const BITMAPINFOHEADER*>(start);
    m_colorCount = view.colorCount;
    m_colorTable = view.colorCount > 0 ? start + InfoHeaderSize : nullptr;
    m_bits = start + InfoHeaderSize + 4u * static_cast<size_t>(m_colorCount);
    m_topDown = view.topDown;
    return true;
}

void WinDIBitmapImp::loadFile(const IOMgmt::FileNamePtr& file) {
    loadFile(file, std::unique_ptr<std::istream>(file->makeInputStream()));
}

void WinDIBitmapImp::loadFile(const IOMgmt::FileNamePtr& file, std::unique_ptr<std::istream> in) {
    if (!in) {
        const std::string path = file->getDisplayName(-1);
        if (!load(baseNameOf(path)))
            throw Exceptions::MavletException("A Bitmap named:" + path + " could lot be loaded.",
                                              "WinDIBitmapImp", "load");
        return;
    }
    reset();
    // Read to its place in the storage, behind the offset, and kept there.
    std::vector<std::uint8_t> storage(FileImageOffset);
    std::string error;
    if (readAll(*in, storage))
        adoptImage(std::move(storage), error);
}

bool WinDIBitmapImp::loadImage(std::vector<std::uint8_t> image, std::string& error) {
    image.insert(image.begin(), FileImageOffset, 0);
    return adoptImage(std::move(image), error);
}

bool WinDIBitmapImp::adoptImage(std::vector<std::uint8_t> storage, std::string& error) {
    reset();
    win32::gdi::DibView view;
    const std::uint8_t* image = storage.data() + FileImageOffset;
    if (!win32::gdi::parseBmpFile(image, storage.size() - FileImageOffset, view, error))
        return false;
    const std::ptrdiff_t bitsAt = view.bits - image;
    m_storage = std::move(storage);
    std::uint8_t* start = m_storage.data() + FileImageOffset;
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(start + FileHeaderSize);
    // An indexed image that leaves its colour count open uses the whole table.
    if (info->biClrUsed == 0)
        info->biClrUsed = static_cast<DWORD>(view.colorCount);
    m_header = info;
    m_colorCount = view.colorCount;
    m_colorTable = view.colorCount > 0 ? start + FileHeaderSize + InfoHeaderSize : nullptr;
    m_bits = start + bitsAt;
    m_topDown = view.topDown;
    return true;
}

bool WinDIBitmapImp::getPaletteEntries(LOGPALETTE& palette) const {
    if (m_colorTable == nullptr || m_colorCount <= 0)
        return false;
    palette.palVersion = 0x300;
    palette.palNumEntries = static_cast<WORD>(m_colorCount);
    PALETTEENTRY* entries = palette.palPalEntry;
    for (int i = 0; i < m_colorCount; ++i) {
        // The table stores blue, green, red, reserved.
        const std::uint8_t* quad = m_colorTable + 4 * i;
        entries[i] = PALETTEENTRY{quad[2], quad[1], quad[0], 0};
    }
    return true;
}

void WinDIBitmapImp::drawOpaque(CDC& reference, CDC& target, const RECT& area) {
    if (m_header == nullptr)
        return;
    CBitmap picture;
    if (!picture.Attach(makeDeviceBitmap(reference)))
        return;
    CDC memory;
    memory.CreateCompatibleDC(&reference);
    SelectedBitmap selected(memory, picture);
    const int width = getWidth();
    const int height = getHeight();
    for (int column = area.left / width; column < (area.right + width + 1) / width; ++column)
        for (int row = area.top / height; row < (area.bottom + height + 1) / height; ++row)
            target.BitBlt(column * width, row * height, width, height, &memory, 0, 0, SRCCOPY);
}

void WinDIBitmapImp::buildRegion(CRgn& region, int width, int) {
    const int height = getHeight();
    region.CreateRectRgn(0, 0, width, height);
    // Only 8-bit images hold palette indexes to look at.
    if (m_colorCount < 256 || m_header->biBitCount != 8)
        return;
    const size_t stride = (static_cast<size_t>(getWidth()) + 3) / 4 * 4;
    // Pixels beyond the image's own width count as inside the button.
    const int scanned = std::min(width, getWidth());
    const auto subtract = [&region](int left, int top, int right) {
        CRgn part;
        part.CreateRectRgn(left, top, right, top + 1);
        region.CombineRgn(&region, &part, RGN_DIFF);
    };
    for (int y = 0; y < height; ++y) {
        const int stored = m_topDown ? y : height - 1 - y;
        const std::uint8_t* row = m_bits + static_cast<size_t>(stored) * stride;
        int leading = 0;
        while (leading < scanned && row[leading] == OutsideIndex)
            ++leading;
        if (leading > 0)
            subtract(0, y, leading);
        if (leading == width)
            continue;
        int first = width;
        while (first > leading && first - 1 < scanned && row[first - 1] == OutsideIndex)
            --first;
        if (first < width)
            subtract(first, y, width);
    }
}

void WinDIBitmapImp::reset() {
    m_deviceBitmap.DeleteObject();
    m_storage.clear();
    m_storage.shrink_to_fit();
    m_header = nullptr;
    m_colorTable = nullptr;
    m_bits = nullptr;
    m_colorCount = 0;
    m_topDown = false;
}

HBITMAP WinDIBitmapImp::makeDeviceBitmap(CDC& dc) const {
    // The header and its colour table are contiguous, as a BITMAPINFO is.
    return CreateDIBitmap(dc.m_hDC, m_header, CBM_INIT, m_bits, reinterpret_cast<const BITMAPINFO*>(m_header),
                          DIB_RGB_COLORS);
}

void WinDIBitmapImp::blitOpaque(CDC& target, const GraphicsMgmt::Rect& destination,
                                const GraphicsMgmt::Point& source) {
    // Made once and reused for every later opaque draw, so a repaint costs
    // one blit.
    if (m_deviceBitmap.GetSafeHandle() == nullptr && !m_deviceBitmap.Attach(makeDeviceBitmap(target)))
        return;
    CDC memory;
    memory.CreateCompatibleDC(&target);
    SelectedBitmap selected(memory, m_deviceBitmap);
    target.BitBlt(destination.left, destination.top, destination.getWidth(), destination.getHeight(), &memory,
                  source.x, source.y, SRCCOPY);
}

void WinDIBitmapImp::blitTransparent(CDC& target, const GraphicsMgmt::Rect& destination,
                                     const GraphicsMgmt::Point& source) {
    CBitmap picture;
    if (!picture.Attach(makeDeviceBitmap(target)))
        return;
    const int width = getWidth();
    const int height = getHeight();
    CDC image;
    CDC inverse;
    CDC mask;
    CDC result;
    image.CreateCompatibleDC(&target);
    inverse.CreateCompatibleDC(&target);
    mask.CreateCompatibleDC(&target);
    result.CreateCompatibleDC(&target);
    CBitmap inverseBits;
    CBitmap maskBits;
    CBitmap resultBits;
    inverseBits.CreateBitmap(width, height, 1, 1, nullptr);
    maskBits.CreateBitmap(width, height, 1, 1, nullptr);
    resultBits.CreateCompatibleBitmap(&target, width, height);
    SelectedBitmap selectedImage(image, picture);
    SelectedBitmap selectedInverse(inverse, inverseBits);
    SelectedBitmap selectedMask(mask, maskBits);
    SelectedBitmap selectedResult(result, resultBits);
    image.SetMapMode(target.GetMapMode());

    // The mask is white where the image has the key colour (its top-left
    // pixel), black elsewhere; the inverse the other way round.
    const COLORREF background = image.SetBkColor(image.GetPixel(0, 0));
    mask.BitBlt(0, 0, width, height, &image, source.x, source.y, SRCCOPY);
    image.SetBkColor(background);
    inverse.BitBlt(0, 0, width, height, &mask, 0, 0, NOTSRCCOPY);

    // The background behind the image's opaque pixels cleared, the image's
    // key-coloured pixels cleared, then the two laid over each other.
    result.BitBlt(0, 0, width, height, &target, destination.left, destination.top, SRCCOPY);
    result.BitBlt(0, 0, width, height, &mask, 0, 0, SRCAND);
    image.BitBlt(source.x, source.y, width, height, &inverse, 0, 0, SRCAND);
    result.BitBlt(0, 0, width, height, &image, source.x, source.y, SRCPAINT);
    target.BitBlt(destination.left, destination.top, width, height, &result, 0, 0, SRCCOPY);
}

GraphicsMgmt::DIBitmapImpPtr WinDIBitmapFactory::createBitmap(std::string name, bool media) {
    FileNameMgmt::FileNameDictionary& dictionary =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    IOMgmt::FileNamePtr file;
    if (media) {
        const size_t extension = name.rfind(".bmp");
        if (extension != std::string::npos)
            name.erase(extension, 4);
        file = dictionary.getMediaFile(name);
    } else {
        file = dictionary.getFileName(name, ".bmp");
    }
    if (file.isNull())
        return createEmptyBitmap();
    // Opened first: a file that opens exists, and only one that does not
    // open is asked whether it is there at all.
    std::unique_ptr<std::istream> in(file->makeInputStream());
    if (!in && !file->fileExist())
        return createEmptyBitmap();
    auto* bitmap = new WinDIBitmapImp();
    GraphicsMgmt::DIBitmapImpPtr result(bitmap);
    bitmap->loadFile(file, std::move(in));
    return result;
}

GraphicsMgmt::DIBitmapImpPtr WinDIBitmapFactory::createEmptyBitmap() {
    return GraphicsMgmt::DIBitmapImpPtr(new WinDIBitmapImp());
}

} // namespace GraphicsMgmtImp
