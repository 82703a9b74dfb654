/*
 * Serves the layout engine as its host: measures and draws text, backgrounds, borders, markers and
 * pictures on an HDC, and reads the files that a page's addresses lead to. Text from the engine is
 * UTF-8 and is turned into Windows-1252 bytes both for measuring and for drawing, so both add up
 * the same advances. Words given to draw_text collect in one pending run, and the other drawing
 * and clipping calls flush that run first to keep the painting order. Clips need beginPaint
 * beforehand, and endPaint flushes the last run and undoes open clips. setDocument comes before a
 * layout, since it resets the base address and the import budget.
 */
#include "platform/browser/PageContainer.h"

#include "platform/browser/Addresses.h"
#include "platform/browser/Document.h"
#include "platform/browser/PageControls.h"
#include "platform/browser/Strings.h"
#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/FontEngine.h"
#include "platform/win32/gdi/GdiSettings.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace browser {

namespace {

// Style sheets a page imports, all together, are read up to this size.
constexpr int MaxImportedCss = 2 << 20;

// The alpha value is dropped here, so a half-transparent colour paints solid. Text, backgrounds
// and borders test for alpha 0 themselves before they draw.
COLORREF colorOf(const litehtml::web_color& color) {
    return RGB(color.red, color.green, color.blue);
}

// Which family a CSS font-family list asks for: its first name, unquoted,
// with the generic families as the Windows faces a browser of the time used.
std::string familyOf(const char* list, BYTE& pitchAndFamily) {
    // The loop runs on past the first name, because later names still set the pitch and family
    // hint. "Foo, monospace" gives the face "Foo" with FF_MODERN | FIXED_PITCH, which steers
    // Windows to a similar font when Foo is not installed. The last name that sets a hint wins.
    std::string first;
    pitchAndFamily = FF_SWISS;
    std::string_view rest = list != nullptr ? list : "";
    bool firstTaken = false;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!name.empty() && (name.front() == ' ' || name.front() == '"' || name.front() == '\''))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '"' || name.back() == '\''))
            name.remove_suffix(1);
        // Empty entries, as in ", Arial" or a pair of quotes with nothing inside, do not count as
        // the first name.
        if (name.empty())
            continue;
        std::string lower(name);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string face(name);
        if (lower == "serif") {
            face = "Times New Roman";
            pitchAndFamily = FF_ROMAN;
        } else if (lower == "sans-serif") {
            face = "Arial";
        } else if (lower == "monospace") {
            face = "Courier New";
            pitchAndFamily = FF_MODERN | FIXED_PITCH;
        } else if (lower == "times new roman" || lower == "times" || lower == "georgia") {
            pitchAndFamily = FF_ROMAN;
        } else if (lower == "courier new" || lower == "courier") {
            pitchAndFamily = FF_MODERN | FIXED_PITCH;
        }
        if (!firstTaken) {
            first = face;
            firstTaken = true;
        }
    }
    // A null, empty or blank list ends up here.
    if (first.empty())
        first = "Times New Roman";
    // LOGFONT holds LF_FACESIZE characters including the terminator, so the name is cut to 31.
    return first.substr(0, LF_FACESIZE - 1);
}

} // namespace

// ---------------------------------------------------------------- text

std::string utf8ToCp1252(std::string_view utf8) {
    // Decodes one UTF-8 sequence per turn and looks for its Windows-1252 byte. The bytes C3 A9
    // give (0x03 << 6) | 0x29 = 0xE9, which is the byte itself; E2 82 AC gives 0x20AC, which the
    // table search finds at 0x80.
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        char32_t code = 0;
        std::size_t length = 0;
        if ((c & 0xE0) == 0xC0) {
            code = c & 0x1F;
            length = 2;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0F;
            length = 3;
        } else if ((c & 0xF8) == 0xF0) {
            code = c & 0x07;
            length = 4;
        } else {
            // A continuation byte with no lead byte before it, or a lead byte of no known length,
            // costs one "?" and decoding resumes at the next byte.
            out.push_back('?');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text becomes a single "?" and ends the loop;
        // reading on would run past the view.
        if (i + length > utf8.size()) {
            out.push_back('?');
            break;
        }
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        char byte = '?';
        // From 0xA0 to 0xFF the code page and Unicode agree. The codes for 0x80 to 0x9F are
        // scattered over Unicode, so those 32 bytes are searched one by one.
        if (code >= 0xA0 && code <= 0xFF) {
            byte = static_cast<char>(code);
        } else {
            for (int b = 0x80; b < 0xA0; ++b) {
                if (win32::gdi::cp1252ToUnicode(static_cast<unsigned char>(b)) == code) {
                    byte = static_cast<char>(b);
                    break;
                }
            }
        }
        out.push_back(byte);
    }
    return out;
}

// The reverse of utf8ToCp1252 for one unit; a unit above 0xFF becomes "?". Three bytes are enough,
// since the code page has no character beyond U+FFFF: 0x80 stands for U+20AC and is written as E2
// 82 AC.
void appendCp1252AsUtf8(std::string& out, char16_t unit) {
    const std::uint32_t code =
        unit < 0x100 ? win32::gdi::cp1252ToUnicode(static_cast<unsigned char>(unit)) : '?';
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// ---------------------------------------------------------------- fonts

int PageFont::advance(unsigned char c) const {
    // When fixed metrics are in force they replace the real font's for each character.
    // FontCache::get makes the same choice for ascent and descent, so widths and heights come from
    // one source.
    if (const win32::gdi::FixedFontMetrics* fixed = win32::gdi::fixedFontMetrics())
        return fixed->advance;
    return real != nullptr ? real->advance(c) : 0;
}

// A plain sum of advances without kerning. flushText passes these same advances to the drawing
// call, so drawn text takes up exactly the width the layout measured.
int PageFont::width(std::string_view bytes) const {
    int total = 0;
    for (char c : bytes)
        total += advance(static_cast<unsigned char>(c));
    return total;
}

// PageFont has no destructor of its own, so the GDI handles are deleted here. The realised fonts
// are merely pointed to and are left alone. Handles given out by create_font point into this cache
// and end with it.
FontCache::~FontCache() {
    for (auto& [key, font] : m_fonts)
        DeleteObject(font->handle);
}

// Finds or makes the font for this exact combination. Each PageFont sits behind its own pointer,
// so the returned reference stays good while the map grows; create_font turns it into an engine
// handle, and draw_text compares fonts by address.
const PageFont& FontCache::get(const std::string& family, int size, int weight, bool italic,
                               unsigned decoration) {
    // Absurd sizes are not worth a font each: large ones go in steps.
    size = std::clamp(size, 1, 400);
    // Above 64 the size is rounded down to a multiple of 4: 67, 66 and 65 all become 64 and share
    // one font. This has to happen before the key is built.
    if (size > 64)
        size -= size % 4;
    const std::string key = family + ":" + std::to_string(size) + ":" + std::to_string(weight) + ":" +
                            (italic ? "i" : "n") + ":" + std::to_string(decoration);
    // operator[] creates an empty slot for a new key, so one lookup serves both the hit and the
    // filling below.
    std::unique_ptr<PageFont>& slot = m_fonts[key];
    if (slot)
        return *slot;
    slot = std::make_unique<PageFont>();
    BYTE pitchAndFamily = FF_SWISS;
    const std::string face = familyOf(family.c_str(), pitchAndFamily);
    LOGFONTA log{};
    // A negative height asks for the character height rather than the cell height, which is what a
    // CSS font size means.
    log.lfHeight = -size;
    log.lfWeight = std::clamp(weight, 100, 900);
    log.lfItalic = italic ? 1 : 0;
    log.lfCharSet = ANSI_CHARSET;
    log.lfPitchAndFamily = pitchAndFamily;
    // The structure was zeroed above and at most LF_FACESIZE - 1 characters are copied, so the
    // name stays terminated.
    std::strncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    PageFont& font = *slot;
    font.handle = CreateFontIndirectA(&log);
    font.real = &win32::gdi::realizeFont(log, -size, 96);
    font.size = size;
    font.underline = (decoration & litehtml::font_decoration_underline) != 0;
    font.lineThrough = (decoration & litehtml::font_decoration_linethrough) != 0;
    font.overline = (decoration & litehtml::font_decoration_overline) != 0;
    if (const win32::gdi::FixedFontMetrics* fixed = win32::gdi::fixedFontMetrics()) {
        font.ascent = fixed->ascent;
        font.descent = fixed->descent;
        font.averageWidth = fixed->advance;
        font.xHeight = fixed->ascent / 2;
    } else {
        font.ascent = font.real->ascent;
        font.descent = font.real->descent;
        font.averageWidth = std::max(1, font.real->aveCharWidth);
        font.xHeight = std::max(1, font.ascent / 2);
        // With a scaled font at hand, the x-height is the measured height of the letter "x",
        // rounded to the nearest pixel; otherwise the estimate of half the ascent stands.
        if (font.real->scaled != nullptr) {
            cairo_text_extents_t extents;
            cairo_scaled_font_text_extents(font.real->scaled, "x", &extents);
            if (extents.height > 0)
                font.xHeight = static_cast<int>(extents.height + 0.5);
        }
    }
    return font;
}

// ---------------------------------------------------------------- the container

PageContainer::PageContainer(Medium medium, FontCache& fonts, ImageCache& images)
    : m_medium(medium), m_fonts(fonts), m_images(images) {}

// The font and image caches are held by reference and must outlive the container, which frees
// neither.
PageContainer::~PageContainer() = default;

// Starts a new document: addresses resolve against its location again, and the import budget and
// the list of sheets begin empty. The node list is kept as a pointer, so it must stay alive and in
// the same order for as long as marks are looked up in it.
void PageContainer::setDocument(Document* document, const std::vector<Element*>* nodes) {
    m_document = document;
    m_nodes = nodes;
    m_baseUrl = document != nullptr ? narrowBytes(document->location()) : std::string();
    m_importedBytes = 0;
    m_imported.clear();
}

// Reads each file again and compares it with what the layout took. A sheet that could not be read
// counts as unchanged while it still cannot be read, and as changed once it can.
bool PageContainer::sheetsUnchanged(const std::vector<ImportedSheet>& sheets) {
    std::string bytes;
    for (const ImportedSheet& sheet : sheets) {
        bytes.clear();
        if (readPageFile(sheet.path, bytes) != sheet.read)
            return false;
        if (!sheet.read)
            continue;
        // The same cut as in import_css, so a change beyond the part the layout used does not
        // count.
        if (bytes.size() > sheet.room)
            bytes.resize(sheet.room);
        if (bytes != sheet.bytes)
            return false;
    }
    return true;
}

// Keeps both sides at 1 or more, whatever size a collapsed window reports.
void PageContainer::setViewport(int width, int height) {
    m_viewportWidth = std::max(width, 1);
    m_viewportHeight = std::max(height, 1);
}

Element* PageContainer::nodeOf(const char* mark) const {
    if (mark == nullptr || m_nodes == nullptr)
        return nullptr;
    // A mark is a decimal index into the node list. Text without leading digits leaves end at
    // mark, and a number too large for the type comes back as ULONG_MAX, which the size test turns
    // away.
    char* end = nullptr;
    const unsigned long index = std::strtoul(mark, &end, 10);
    if (end == mark || index >= m_nodes->size())
        return nullptr;
    return (*m_nodes)[index];
}

// Handle 0 means that the engine has no font for the control, and font() would dereference it;
// regular Arial at the fallback size takes its place.
const PageFont& PageContainer::controlFont(litehtml::uint_ptr handle, int fallbackSize) {
    if (handle != 0)
        return font(handle);
    return m_fonts.get("Arial", fallbackSize, 400, false, 0);
}

// The handle is the address of the cached PageFont, which font() casts back. A null face name goes
// in as an empty one and ends as Times New Roman.
litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
    const PageFont& font = m_fonts.get(faceName != nullptr ? faceName : "", size, weight,
                                       italic == litehtml::fontStyleItalic, decoration);
    if (fm != nullptr) {
        fm->ascent = font.ascent;
        fm->descent = font.descent;
        fm->height = font.ascent + font.descent;
        fm->x_height = font.xHeight;
        // Blanks have to be drawn when a line runs under, through or over the text, or the line
        // would break between words.
        fm->draw_spaces = font.underline || font.lineThrough || font.overline;
    }
    return reinterpret_cast<litehtml::uint_ptr>(&font);
}

void PageContainer::delete_font(litehtml::uint_ptr) {
    // Fonts belong to the cache, which outlives the layouts made with them.
}

int PageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) {
    if (text == nullptr || handle == 0)
        return 0;
    return font(handle).width(utf8ToCp1252(text));
}

// Draws the pending run in one call and empties it. Since the run does not remember its device
// context, it must be flushed to the context its words were meant for, before that context's clip
// or state changes.
void PageContainer::flushText(HDC dc) {
    TextRun& run = m_run;
    if (run.font == nullptr || run.bytes.empty()) {
        run.font = nullptr;
        return;
    }
    SelectObject(dc, run.font->handle);
    SetTextColor(dc, run.color);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, run.x, run.y, 0, nullptr, run.bytes.data(), static_cast<UINT>(run.bytes.size()),
                run.advances.data());
    // One pixel up to size 27, two from 28 on.
    const int thickness = std::max(1, run.font->size / 14);
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle in the background colour, so no
    // brush has to be made. The bar runs from the first word to run.end and so covers the gaps
    // between words as well.
    auto line = [&](int y) {
        SetBkColor(dc, run.color);
        const RECT bar{run.x, y, run.end, y + thickness};
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &bar, nullptr, 0, nullptr);
    };
    if (run.font->underline)
        line(run.y + run.font->ascent + std::max(1, run.font->descent / 2));
    if (run.font->lineThrough)
        line(run.y + run.font->ascent - run.font->xHeight / 2);
    if (run.font->overline)
        line(run.y);
    run.font = nullptr;
    run.bytes.clear();
    run.advances.clear();
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                              litehtml::uint_ptr handle, litehtml::web_color color,
                              const litehtml::position& pos) {
    // Fully transparent text leaves the pending run as it is, so words on either side of it can
    // still join.
    if (text == nullptr || handle == 0 || color.alpha == 0)
        return;
    HDC dc = reinterpret_cast<HDC>(hdc);
    const PageFont& font = this->font(handle);
    const std::string bytes = utf8ToCp1252(text);
    if (bytes.empty())
        return;
    TextRun& run = m_run;
    const COLORREF rgb = colorOf(color);
    // A word that goes on where the last one stopped, on the same line in
    // the same font and colour, joins it; the gap between them is a blank.
    const int gap = pos.x - run.end;
    // The limit is three blanks and one pixel: with a blank 4 wide, gaps from 0 to 13 join. A
    // negative gap means that the word starts before the end of the run, so it begins a new one.
    const bool joins = run.font == &font && run.color == rgb && run.y == pos.y && gap >= 0 &&
                       gap <= 3 * std::max(1, font.advance(' ')) + 1;
    if (!joins) {
        flushText(dc);
        run.font = &font;
        run.color = rgb;
        run.x = pos.x;
        run.y = pos.y;
        run.end = pos.x;
    } else if (gap > 0) {
        // The blank gets the gap as its advance instead of its own width, so the next word starts
        // exactly at pos.x even in justified text: a run ending at 50 and a word at 55 give a
        // blank 5 wide. Bytes and advances must grow together, because ExtTextOut reads one
        // advance per byte.
        run.bytes.push_back(' ');
        run.advances.push_back(gap);
    }
    for (char c : bytes) {
        run.bytes.push_back(c);
        run.advances.push_back(font.advance(static_cast<unsigned char>(c)));
    }
    run.end = pos.x + font.width(bytes);
}

// At 96 dots per inch, 12 points are 16 pixels. Integer division drops the fraction, so 10 points
// give 13.
int PageContainer::pt_to_px(int pt) const {
    return pt * 96 / 72;
}

int PageContainer::get_default_font_size() const {
    return 16;
}

const litehtml::tchar_t* PageContainer::get_default_font_name() const {
    return "Times New Roman";
}

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    flushText(dc);
    const litehtml::position& p = marker.pos;
    if (p.width <= 0 || p.height <= 0)
        return;
    const COLORREF color = colorOf(marker.color);
    // A marker picture is drawn at its natural size from the marker's corner, not scaled into the
    // box. When it cannot be loaded, the marker type below decides the shape.
    if (!marker.image.empty()) {
        if (cairo_surface_t* picture = image(marker.image.c_str(), marker.baseurl)) {
            drawImage(dc, picture,
                      RECT{p.x, p.y, p.x + cairo_image_surface_get_width(picture),
                           p.y + cairo_image_surface_get_height(picture)});
            return;
        }
    }
    const RECT box{p.x, p.y, p.x + p.width, p.y + p.height};
    switch (marker.marker_type) {
    case litehtml::list_style_type_square:
        SetBkColor(dc, color);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
        break;
    case litehtml::list_style_type_circle: {
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        // The old objects go back into the context first, because a pen or brush must not be
        // deleted while it is selected.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        break;
    }
    default: {
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        HBRUSH brush = CreateSolidBrush(color);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
        break;
    }
    }
}

// Gives an empty path for an empty address and for one that does not resolve to a file, so image()
// and import_css need no other test before reading. An empty base falls back to the page's base
// address.
std::string PageContainer::filePath(const char* src, const char* baseUrl) const {
    if (src == nullptr || *src == '\0')
        return {};
    const std::string base = baseUrl != nullptr && *baseUrl != '\0' ? baseUrl : m_baseUrl;
    // Addresses are Windows-1252 in the DOM; the layout engine hands them
    // back as UTF-8.
    const Address address = resolveAddress(widenBytes(utf8ToCp1252(src)), widenBytes(base));
    return address.kind == Address::Kind::File ? address.windowsPath : std::string();
}

// Nothing in this container destroys the surface it gets from the image cache.
cairo_surface_t* PageContainer::image(const char* src, const char* baseUrl) {
    const std::string path = filePath(src, baseUrl);
    return path.empty() ? nullptr : m_images.load(path);
}

void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    image(src, baseurl);
}

void PageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
    cairo_surface_t* picture = image(src, baseurl);
    sz.width = picture != nullptr ? cairo_image_surface_get_width(picture) : 0;
    sz.height = picture != nullptr ? cairo_image_surface_get_height(picture) : 0;
}

void PageContainer::drawImage(HDC dc, cairo_surface_t* picture, const RECT& dest) {
    flushText(dc);
    win32::gdi::DeviceContext* context = win32::gdi::findDC(dc);
    if (context == nullptr || picture == nullptr || dest.right <= dest.left || dest.bottom <= dest.top)
        return;
    // Scaling is done in device pixels, since cairo draws there. Normalising puts the edges in
    // order when the mapping mirrors an axis.
    const RECT device = win32::gdi::normalized(context->toDevice(dest));
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    if (width <= 0 || height <= 0 || device.right <= device.left || device.bottom <= device.top)
        return;
    cairo_t* cr = context->beginDraw();
    if (cr == nullptr)
        return;
    // The clip is set before the translation and scaling, while the coordinates are still device
    // pixels. The scale then maps the picture onto the rectangle: 50 pixels across 100 give a
    // factor of 2.
    cairo_rectangle(cr, device.left, device.top, device.right - device.left, device.bottom - device.top);
    cairo_clip(cr);
    cairo_translate(cr, device.left, device.top);
    cairo_scale(cr, static_cast<double>(device.right - device.left) / width,
                static_cast<double>(device.bottom - device.top) / height);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    context->endDraw(cr);
}

void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    flushText(dc);
    // Pages print without their background colours and pictures, as a
    // browser prints them unless asked otherwise.
    if (m_medium == Medium::Print)
        return;
    const litehtml::position& clip = bg.clip_box;
    if (clip.width <= 0 || clip.height <= 0)
        return;
    const RECT area{clip.x, clip.y, clip.right(), clip.bottom()};
    if (bg.color.alpha != 0) {
        SetBkColor(dc, colorOf(bg.color));
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    }
    if (bg.image.empty())
        return;
    cairo_surface_t* picture = image(bg.image.c_str(), bg.baseurl.c_str());
    if (picture == nullptr)
        return;
    const int width = bg.image_size.width > 0 ? bg.image_size.width : cairo_image_surface_get_width(picture);
    const int height =
        bg.image_size.height > 0 ? bg.image_size.height : cairo_image_surface_get_height(picture);
    if (width <= 0 || height <= 0)
        return;
    // Tiles can stick out of the area on each side, so they are clipped to it. From here on there
    // is no early return, which keeps SaveDC and RestoreDC paired.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const bool repeatX =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    // On a repeating axis the start moves back by whole tiles until it is at or before the area's
    // edge, which keeps the pattern in phase. With an area from 0 to 100, a position of 30 and a
    // width of 40, it starts at -10, and (100 + 10 + 39) / 40 gives 3 columns, at -10, 30 and 70.
    int startX = bg.position_x;
    int startY = bg.position_y;
    if (repeatX)
        while (startX > area.left)
            startX -= width;
    if (repeatY)
        while (startY > area.top)
            startY -= height;
    // A tiny tile over a large area is drawn a bounded number of times.
    constexpr long long MaxTiles = 4096;
    const long long columns = repeatX ? (area.right - startX + width - 1) / width : 1;
    const long long rows = repeatY ? (area.bottom - startY + height - 1) / height : 1;
    // Over the limit no tile is drawn and the area keeps just its colour: a 1 by 1 picture over
    // 100 by 100 would need 10000. The counts are long long so that their product does not
    // overflow.
    if (columns * rows <= MaxTiles) {
        for (long long row = 0; row < rows; ++row) {
            for (long long column = 0; column < columns; ++column) {
                const int x = startX + static_cast<int>(column) * width;
                const int y = startY + static_cast<int>(row) * height;
                drawImage(dc, picture, RECT{x, y, x + width, y + height});
            }
        }
    }
    RestoreDC(dc, saved);
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& pos, bool) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    flushText(dc);
    // Light moves each channel three quarters of the way to 255, dark halves it: 192 becomes 239
    // or 96.
    auto shade = [](const litehtml::web_color& color, bool light) {
        // The two tones of a 3-D edge: grey edges as the system draws them,
        // other colours lighter and darker.
        const int r = color.red, g = color.green, b = color.blue;
        if (light)
            return RGB(std::min(255, r + (255 - r) * 3 / 4), std::min(255, g + (255 - g) * 3 / 4),
                       std::min(255, b + (255 - b) * 3 / 4));
        return RGB(r / 2, g / 2, b / 2);
    };
    // Inset and groove are dark at the top and left and light at the bottom and right; outset and
    // ridge are the other way round. Each side gets a single tone, and the remaining styles,
    // dotted and dashed among them, are filled solid.
    auto colorFor = [&](const litehtml::border& side, bool topLeft) {
        switch (side.style) {
        case litehtml::border_style_inset:
        case litehtml::border_style_groove:
            return shade(side.color, !topLeft);
        case litehtml::border_style_outset:
        case litehtml::border_style_ridge:
            return shade(side.color, topLeft);
        default:
            return colorOf(side.color);
        }
    };
    auto visible = [](const litehtml::border& side) {
        return side.width > 0 && side.style != litehtml::border_style_none &&
               side.style != litehtml::border_style_hidden && side.color.alpha != 0;
    };
    auto fill = [&](const RECT& r, COLORREF color) {
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        SetBkColor(dc, color);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    };
    // Corners are not mitred, so the order of the fills settles them. Left is drawn over top at
    // the top left, bottom starts after the left edge, right starts below the top edge, and right
    // is drawn last over the bottom right corner.
    const int left = pos.x, top = pos.y, right = pos.right(), bottom = pos.bottom();
    if (visible(borders.top))
        fill(RECT{left, top, right, top + borders.top.width}, colorFor(borders.top, true));
    if (visible(borders.left))
        fill(RECT{left, top, left + borders.left.width, bottom}, colorFor(borders.left, true));
    if (visible(borders.bottom))
        fill(RECT{left + (visible(borders.left) ? borders.left.width : 0), bottom - borders.bottom.width,
                  right, bottom},
             colorFor(borders.bottom, false));
    if (visible(borders.right))
        fill(RECT{right - borders.right.width, top + (visible(borders.top) ? borders.top.width : 0), right,
                  bottom},
             colorFor(borders.right, false));
}

// Resolves against the current base, so a relative address works too, and changes how later
// addresses without a base of their own resolve. An empty one changes nothing.
void PageContainer::set_base_url(const litehtml::tchar_t* base_url) {
    if (base_url != nullptr && *base_url != '\0') {
        const Address address = resolveAddress(widenBytes(utf8ToCp1252(base_url)), widenBytes(m_baseUrl));
        m_baseUrl = narrowBytes(address.location);
    }
}

void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_none || text.empty())
        return;
    bool wordStart = true;
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are parts of a multi-byte UTF-8 character, and changing one would
        // garble it. They still count as letters, so capitalize leaves the "a" of "éa" small.
        if (u >= 0x80) {
            wordStart = false;
            continue;
        }
        if (tt == litehtml::text_transform_uppercase ||
            (tt == litehtml::text_transform_capitalize && wordStart))
            c = static_cast<char>(std::toupper(u));
        else if (tt == litehtml::text_transform_lowercase)
            c = static_cast<char>(std::tolower(u));
        // White space alone starts a new word: "foo-bar baz" becomes "Foo-bar Baz".
        wordStart = std::isspace(u) != 0;
    }
}

// Reads an imported sheet into text and moves baseurl to the sheet's own address. On failure text
// stays empty and baseurl is untouched. All imports of a document share one budget: after 2000000
// bytes there is room for 97152 more, and a longer sheet is cut there.
void PageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                               litehtml::tstring& baseurl) {
    text.clear();
    const std::string path = filePath(url.c_str(), baseurl.c_str());
    if (path.empty() || m_importedBytes >= MaxImportedCss)
        return;
    std::string bytes;
    const bool read = readPageFile(path, bytes);
    const auto room = static_cast<std::size_t>(MaxImportedCss - m_importedBytes);
    if (bytes.size() > room)
        bytes.resize(room);
    // A failed read is recorded as well, so that sheetsUnchanged notices when the file can be read
    // later.
    m_imported.push_back(ImportedSheet{path, read, room, read ? bytes : std::string()});
    if (!read)
        return;
    m_importedBytes += static_cast<int>(bytes.size());
    // The sheet's own addresses are relative to the sheet.
    baseurl = narrowBytes(resolveAddress(widenBytes(utf8ToCp1252(url)), widenBytes(baseurl)).location);
    // The engine takes UTF-8. The cast to unsigned char matters: a negative char would widen to a
    // unit above 0xFF and come out as "?".
    for (char c : bytes)
        appendCp1252AsUtf8(text, static_cast<unsigned char>(c));
}

// Clip calls carry no device context, so this must be the same one the engine is given to draw on.
void PageContainer::beginPaint(HDC dc) {
    m_paintDC = dc;
    m_clips.clear();
}

void PageContainer::endPaint() {
    if (m_paintDC != nullptr) {
        // The last run has to be drawn while its clip is still in place; then clips left open are
        // undone from the innermost outwards.
        flushText(m_paintDC);
        while (!m_clips.empty()) {
            RestoreDC(m_paintDC, m_clips.back());
            m_clips.pop_back();
        }
    }
    m_paintDC = nullptr;
}

void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                             bool valid_y) {
    if (m_paintDC == nullptr)
        return;
    // Pending text was drawn before this clip and must not be cut by it.
    flushText(m_paintDC);
    m_clips.push_back(SaveDC(m_paintDC));
    // An axis that is not to be clipped gets bounds far outside the page. The rectangle is
    // intersected with the current clip, so nested clips can only narrow it. Corner radii are
    // ignored.
    constexpr int Far = 1 << 28;
    IntersectClipRect(m_paintDC, valid_x ? pos.x : -Far, valid_y ? pos.y : -Far, valid_x ? pos.right() : Far,
                      valid_y ? pos.bottom() : Far);
}

void PageContainer::del_clip() {
    if (m_paintDC == nullptr || m_clips.empty())
        return;
    // Text still pending belongs inside the clip, so it is drawn before the saved state returns.
    flushText(m_paintDC);
    RestoreDC(m_paintDC, m_clips.back());
    m_clips.pop_back();
}

void PageContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, m_viewportWidth, m_viewportHeight);
}

std::shared_ptr<litehtml::element>
PageContainer::create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
                              const std::shared_ptr<litehtml::document>& doc) {
    return createControlElement(*this, tag_name, attributes, doc);
}

// For print the device is the page itself, so device sizes equal the viewport; on screen they come
// from the screen settings. The resolution of 96 matches pt_to_px and the size at which fonts are
// realised.
void PageContainer::get_media_features(litehtml::media_features& media) const {
    media.type = m_medium == Medium::Print ? litehtml::media_type_print : litehtml::media_type_screen;
    media.width = m_viewportWidth;
    media.height = m_viewportHeight;
    const win32::gdi::ScreenSettings& screen = win32::gdi::screenSettings();
    media.device_width = m_medium == Medium::Print ? m_viewportWidth : screen.width;
    media.device_height = m_medium == Medium::Print ? m_viewportHeight : screen.height;
    media.color = 8;
    media.color_index = 256;
    media.monochrome = 0;
    media.resolution = 96;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture = "";
}

} // namespace browser
