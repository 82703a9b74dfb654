#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CGdiObject.h"
#include "toolkit/graphics/DIBitmapImp.h"

class CDC;
struct LOGPALETTE;

namespace IOMgmt {
class FileNamePtr;
}

namespace GraphicsMgmtImp {

// A device-independent bitmap drawn with GDI: the bytes of a ".bmp" file or
// of a bitmap resource of the program. Without either it is empty: no size,
// no colours, and every draw does nothing.
//
// Every image is checked before it is used (signature, header, colour table,
// pixel offset and rows against its length); a damaged one is refused and
// leaves the bitmap empty.
class WinDIBitmapImp : public GraphicsMgmt::DIBitmapImp {
public:
    WinDIBitmapImp() = default;
    WinDIBitmapImp(const WinDIBitmapImp&) = delete;
    WinDIBitmapImp& operator=(const WinDIBitmapImp&) = delete;
    ~WinDIBitmapImp() override;

    int getWidth() const override;
    int getHeight() const override;
    // Transparent: the colour of the top-left pixel shows the background and
    // the destination's size is not used; opaque: a copy of the destination's
    // size from the source point.
    void draw(const GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& destination,
              const GraphicsMgmt::Point& source) override;
    void drawPart(const GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& area) override;
    void setTransparent(bool transparent) override { m_transparent = transparent; }
    bool isLoaded() const override { return true; }
    bool load(std::string name) override;

    // Reads the bitmap file; when it cannot be opened, the bitmap resource of
    // its base name stands in, and without one MavletException is thrown. A
    // file that opens but is damaged leaves the bitmap empty.
    void loadFile(const IOMgmt::FileNamePtr& file);
    // The same, from the file's stream already opened (none: it did not open).
    void loadFile(const IOMgmt::FileNamePtr& file, std::unique_ptr<std::istream> in);
    // Takes a whole ".bmp" file image. False, with the reason in `error`, when
    // it is damaged; the bitmap is then empty.
    bool loadImage(std::vector<std::uint8_t> image, std::string& error);

    // Entries of the colour table (2, 16 or 256 by default for 1, 4 and 8
    // bits per pixel); 0 when there is none.
    int getColorCount() const { return m_colorCount; }
    // Fills a logical palette with room for getColorCount() entries from the
    // colour table; false, and nothing filled, when there is none.
    bool getPaletteEntries(LOGPALETTE& palette) const;

    // Tiles the bitmap over `area` of `target` in a grid anchored at the
    // origin, so that a scrolled view keeps its pattern in place.
    void drawOpaque(CDC& reference, CDC& target, const RECT& area);
    // The window region of a button of this image: the rectangle of `width`
    // by the bitmap's height, less the runs of palette index 190 at the start
    // and end of each row of a 256-colour image.
    void buildRegion(CRgn& region, int width, int unused);

    // Frees the image and the cached device bitmap.
    void reset();

private:
    // Takes a file image that sits a few bytes into `storage` (see the
    // source), which the bitmap keeps as its own without a copy.
    bool adoptImage(std::vector<std::uint8_t> storage, std::string& error);
    void blitOpaque(CDC& target, const GraphicsMgmt::Rect& destination, const GraphicsMgmt::Point& source);
    void blitTransparent(CDC& target, const GraphicsMgmt::Rect& destination,
                         const GraphicsMgmt::Point& source);
    // A new device bitmap for `dc` from the image.
    HBITMAP makeDeviceBitmap(CDC& dc) const;

    // The file image, two bytes in so that its information header is aligned,
    // or a copy of the resource's packed bitmap.
    std::vector<std::uint8_t> m_storage;
    const BITMAPINFOHEADER* m_header = nullptr;
    const std::uint8_t* m_colorTable = nullptr;
    const std::uint8_t* m_bits = nullptr;
    int m_colorCount = 0;
    bool m_topDown = false;
    CBitmap m_deviceBitmap;
    bool m_transparent = false;
};

} // namespace GraphicsMgmtImp
