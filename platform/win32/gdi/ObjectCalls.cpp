// Drawing objects: stock objects, pens, brushes, fonts, palettes and regions;
// selecting them into device contexts and deleting them.

#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/Gdi.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace win32::gdi;

std::string objectArgs(const char* kind, unsigned id) {
    return std::string(kind) + " #" + std::to_string(id);
}

// The check comes first so that no entry is built when the DC is not journaling.
void recordSelect(DeviceContext& dc, const char* function, const char* kind, unsigned id) {
    if (!dc.journaling())
        return;
    JournalEntry e = dc.entry(function);
    e.args = objectArgs(kind, id);
    e.object = id;
    dc.record(std::move(e));
}

// The shared last step of the pen, brush, font and palette makers: the object enters the handle
// table, then its creation is recorded under its id. CreateRectRgn registers directly and so
// records nothing here.
template <class T>
void* enter(const std::shared_ptr<T>& object, const char* function, const std::string& args) {
    void* handle = registerObject(object);
    recordObjectCall(function, args, object->id);
    return handle;
}

HPEN makePen(const LOGPEN& log, const char* function) {
    auto pen = std::make_shared<PenObject>();
    pen->log = log;
    // Only null and solid pens are stored. A PS_DASH pen draws unbroken, and GetObjectA reports it
    // as PS_SOLID.
    if (pen->log.lopnStyle != PS_NULL)
        pen->log.lopnStyle = PS_SOLID;
    return static_cast<HPEN>(
        enter(pen, function, colorHex(log.lopnColor) + " " + std::to_string(log.lopnWidth.x)));
}

HBRUSH makeBrush(const LOGBRUSH& log, const char* function) {
    auto brush = std::make_shared<BrushObject>();
    brush->log = log;
    // Brushes are reduced in the same way: a hatched one becomes solid in its lbColor, so drawing
    // code has to tell only BS_NULL from the rest.
    if (brush->log.lbStyle != BS_NULL)
        brush->log.lbStyle = BS_SOLID;
    return static_cast<HBRUSH>(enter(brush, function, colorHex(log.lbColor)));
}

HFONT makeFont(const LOGFONTA& log, const char* function) {
    auto font = std::make_shared<FontObject>();
    font->log = log;
    // The caller's name may fill the whole array without a terminator, and the strlen below
    // depends on this one.
    font->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    const std::string args =
        quoteText(font->log.lfFaceName, static_cast<int>(std::strlen(font->log.lfFaceName))) + " " +
        std::to_string(log.lfHeight) + " " + std::to_string(log.lfWeight);
    return static_cast<HFONT>(enter(font, function, args));
}

// Whether anything but the table holds the object: a DC's state or a saved state.
bool isSelected(const ObjectPtr& object) {
    // A bitmap records the DC that holds it, so its reference count is not needed.
    if (object->kind == ObjectKind::Bitmap)
        return static_cast<const BitmapObject&>(*object).selectedInto != nullptr;
    // A pen held by one DC state has a count of 3 and is selected; with a count of 2 it is free.
    // The parameter is a reference so that the call adds no count of its own.
    return object.use_count() > 2; // the table and `object` itself
}

const char* kindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Pen:
        return "pen";
    case ObjectKind::Brush:
        return "brush";
    case ObjectKind::Font:
        return "font";
    case ObjectKind::Bitmap:
        return "bitmap";
    case ObjectKind::Palette:
        return "palette";
    case ObjectKind::Region:
        return "region";
    case ObjectKind::Icon:
        return "icon";
    }
    return "object";
}

} // namespace

HGDIOBJ GetStockObject(int index) {
    ObjectPtr object = stockObject(index);
    return object ? object->handle : nullptr;
}

// Puts the object into the matching slot of the DC state and answers the handle it displaced,
// which a caller selects again to restore the DC. Refused calls return before the journal entry is
// written.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    DeviceContext* dc = findDC(hdc);
    ObjectPtr object = findObject(handle);
    if (!dc || !object)
        return nullptr;
    DcState& s = dc->state;
    HGDIOBJ previous = nullptr;
    switch (object->kind) {
    case ObjectKind::Pen:
        // The old handle is read before the assignment, which may drop the last reference to a pen
        // already deleted from the table.
        previous = s.pen->handle;
        s.pen = std::static_pointer_cast<PenObject>(object);
        break;
    case ObjectKind::Brush:
        previous = s.brush->handle;
        s.brush = std::static_pointer_cast<BrushObject>(object);
        break;
    case ObjectKind::Font:
        previous = s.font->handle;
        s.font = std::static_pointer_cast<FontObject>(object);
        break;
    case ObjectKind::Bitmap: {
        auto bitmap = std::static_pointer_cast<BitmapObject>(object);
        // Only memory DCs take bitmaps, and a bitmap is in one DC at a time.
        if (dc->kind() != DeviceContext::Kind::Memory)
            return nullptr;
        // Selecting a bitmap again into the DC that already holds it is allowed.
        if (bitmap->selectedInto && bitmap->selectedInto != hdc)
            return nullptr;
        previous = s.bitmap->handle;
        dc->selectBitmap(bitmap);
        break;
    }
    case ObjectKind::Region:
        // A region becomes the clip instead of filling a slot. The result is the integer from
        // SelectClipRgn cast to a handle, not a previous object, so it must not be selected back.
        return reinterpret_cast<HGDIOBJ>(
            static_cast<std::intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(handle))));
    // Palettes and icons end here; palettes have SelectPalette.
    default:
        return nullptr;
    }
    recordSelect(*dc, "SelectObject", kindName(object->kind), object->id);
    return previous;
}

BOOL DeleteObject(HGDIOBJ handle) {
    ObjectPtr object = findObject(handle);
    // Icons share the handle table but are released through destroyIcon only.
    if (!object || object->kind == ObjectKind::Icon)
        return FALSE;
    if (object->stock)
        return TRUE; // stock objects are never deleted
    // This test has to run before unregisterObject, because isSelected counts the table's
    // reference. The misuse is reported but the deletion goes on; a pen, brush or font still in a
    // DC state lives on through that state's pointer.
    if (isSelected(object))
        reportMisuse(std::string("DeleteObject of a selected ") + kindName(object->kind) + " #" +
                     std::to_string(object->id));
    unregisterObject(handle);
    // The local pointer keeps kind and id readable after the handle has left the table.
    recordObjectCall("DeleteObject", objectArgs(kindName(object->kind), object->id), object->id);
    return TRUE;
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
    ObjectPtr object = findObject(handle);
    if (!object || size < 0)
        return 0;
    // A null buffer asks for the full size, whatever `size` says. Otherwise the copy is cut to the
    // smaller of the two: a size of 4 for a pen copies the first 4 bytes of its LOGPEN and answers
    // 4.
    const auto copyOut = [&](const void* data, int bytes) {
        if (!buffer)
            return bytes;
        const int n = std::min(size, bytes);
        std::memcpy(buffer, data, static_cast<size_t>(n));
        return n;
    };
    switch (object->kind) {
    case ObjectKind::Pen:
        return copyOut(&static_cast<const PenObject&>(*object).log, sizeof(LOGPEN));
    case ObjectKind::Brush:
        return copyOut(&static_cast<const BrushObject&>(*object).log, sizeof(LOGBRUSH));
    case ObjectKind::Font:
        return copyOut(&static_cast<const FontObject&>(*object).log, sizeof(LOGFONTA));
    case ObjectKind::Bitmap: {
        const auto& b = static_cast<const BitmapObject&>(*object);
        const WORD bits = b.mono ? 1 : 32;
        // Rows are reported in whole 16-bit words. A mono bitmap 17 wide gives (17 + 15) / 16 = 2
        // words, so 4 bytes; a colour one 3 wide gives (96 + 15) / 16 = 6 words, so 12 bytes.
        const LONG widthBytes = ((b.width * bits + 15) / 16) * 2;
        const BITMAP info{0, b.width, b.height, widthBytes, 1, bits, nullptr};
        return copyOut(&info, sizeof info);
    }
    case ObjectKind::Palette: {
        // A palette answers its number of entries as one WORD, not the entries themselves.
        const WORD count = static_cast<WORD>(static_cast<const PaletteObject&>(*object).entries.size());
        return copyOut(&count, sizeof count);
    }
    default:
        return 0;
    }
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen ? makePen(*pen, "CreatePenIndirect") : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // The width travels in the x member of lopnWidth; y is left at 0 and is not read when drawing.
    return makePen(LOGPEN{static_cast<UINT>(style), POINT{width, 0}, color}, "CreatePen");
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    return brush ? makeBrush(*brush, "CreateBrushIndirect") : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return makeBrush(LOGBRUSH{BS_SOLID, color, 0}, "CreateSolidBrush");
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    return font ? makeFont(*font, "CreateFontIndirectA") : nullptr;
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = static_cast<BYTE>(italic);
    log.lfUnderline = static_cast<BYTE>(underline);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // The structure was zeroed, so copying at most LF_FACESIZE - 1 characters leaves a terminator,
    // and a null face leaves the name empty.
    if (face)
        std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return makeFont(log, "CreateFontA");
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0)
        return nullptr;
    auto object = std::make_shared<PaletteObject>();
    // The entries trail the structure, so the caller must supply palNumEntries of them in memory.
    // They are copied, and the caller may free its own afterwards.
    object->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(enter(object, "CreatePalette", std::to_string(palette->palNumEntries)));
}

// Palettes are kept and answered, but the true-colour surfaces draw every
// colour as its RGB value, so selecting one changes nothing on them.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    DeviceContext* dc = findDC(hdc);
    auto object = findObjectAs<PaletteObject>(palette, ObjectKind::Palette);
    // Both handles must be good before the state is touched. The unnamed third argument has no
    // effect.
    if (!dc || !object)
        return nullptr;
    HPALETTE previous = static_cast<HPALETTE>(dc->state.palette->handle);
    dc->state.palette = object;
    recordSelect(*dc, "SelectPalette", "palette", object->id);
    return previous;
}

UINT RealizePalette(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return 0xFFFFFFFF; // GDI_ERROR
    recordCall(*dc, "RealizePalette", "");
    return 0;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto object = std::make_shared<RegionObject>();
    // The corners may come in any order: 50,40,10,5 is stored as 10,5,50,40. Without the sorting,
    // Region would take such a rectangle as empty.
    object->region = Region(
        RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
    return static_cast<HRGN>(registerObject(object));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    auto d = findObjectAs<RegionObject>(dest, ObjectKind::Region);
    auto a = findObjectAs<RegionObject>(src1, ObjectKind::Region);
    // The range test relies on the modes being consecutive numbers from RGN_AND to RGN_COPY.
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    if (mode == RGN_COPY) {
        // A copy never looks at src2, so that handle may be null here.
        d->region = a->region;
        return d->region.type();
    }
    auto b = findObjectAs<RegionObject>(src2, ObjectKind::Region);
    if (!b)
        return ERROR;
    // The result is built as a new region before it is assigned, so dest may also be one of the
    // sources.
    d->region = Region::combine(a->region, b->region, mode);
    return d->region.type();
}
