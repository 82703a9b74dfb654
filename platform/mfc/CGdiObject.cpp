/*
 * Ties GDI handles to C++ wrappers through two maps that FromHandle searches in turn: owning
 * wrappers first, then temporary ones. The create methods pass the new handle through take to
 * Attach, which records the wrapper as owner; Detach undoes that, and DeleteObject detaches before
 * it frees. A handle found in neither map gets a temporary wrapper of the class that fits its
 * kind. Pointers to temporary wrappers hold only until DeleteTempMap. The maps have no lock of
 * their own.
 */
#include "platform/mfc/CGdiObject.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CException.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiObjects.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// Wrappers that own their handle, by handle.
std::unordered_map<HGDIOBJ, CGdiObject*>& permanentMap() {
    static std::unordered_map<HGDIOBJ, CGdiObject*> map;
    return map;
}

// Temporary wrappers of handles nobody wraps. They never delete the handle:
// it is taken from them before they go.
struct TempMap {
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
    // Each handle is set to null first, because the wrapper's destructor calls DeleteObject and
    // would otherwise free a handle that belongs to someone else.
    void clear() {
        for (auto& [handle, object] : objects)
            object->m_hObject = nullptr;
        objects.clear();
    }
    // The same care is needed when the map itself goes at the end of the program.
    ~TempMap() { clear(); }
};

TempMap& tempMap() {
    static TempMap map;
    return map;
}

std::unique_ptr<CGdiObject> wrapperFor(HGDIOBJ handle) {
    const win32::gdi::ObjectPtr object = win32::gdi::findObject(handle);
    // The typed FromHandle methods cast the result without a check, so the wrapper must be made as
    // the right class here. A handle that findObject does not know is treated as an Icon, which
    // has no case of its own, and so gets a plain CGdiObject.
    switch (object ? object->kind : win32::gdi::ObjectKind::Icon) {
    case win32::gdi::ObjectKind::Pen:
        return std::make_unique<CPen>();
    case win32::gdi::ObjectKind::Brush:
        return std::make_unique<CBrush>();
    case win32::gdi::ObjectKind::Font:
        return std::make_unique<CFont>();
    case win32::gdi::ObjectKind::Bitmap:
        return std::make_unique<CBitmap>();
    case win32::gdi::ObjectKind::Palette:
        return std::make_unique<CPalette>();
    case win32::gdi::ObjectKind::Region:
        return std::make_unique<CRgn>();
    default:
        return std::make_unique<CGdiObject>();
    }
}

// Takes a new handle into a wrapper; FALSE (and nothing kept) when there is none.
BOOL take(CGdiObject& wrapper, HGDIOBJ handle) {
    return handle ? wrapper.Attach(handle) : FALSE;
}

} // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
}

// A handle held before is let go, not deleted: call DeleteObject first if it should be freed. A
// null handle changes nothing, so the wrapper keeps what it had.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object)
        return FALSE;
    Detach();
    m_hObject = object;
    permanentMap()[object] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    if (handle) {
        auto& map = permanentMap();
        // The entry is removed only if it names this wrapper; another one may have attached the
        // same handle since, and its entry must stay.
        if (auto it = map.find(handle); it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Detach runs first, so the map entry is gone and m_hObject is null before the handle is
    // freed. A second call, such as the destructor's, then finds nothing to do.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const {
    return ::GetObjectA(m_hObject, size, buffer);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    if (!object)
        return nullptr;
    if (auto it = permanentMap().find(object); it != permanentMap().end())
        return it->second;
    auto& temps = tempMap().objects;
    if (auto it = temps.find(object); it != temps.end())
        return it->second.get();
    std::unique_ptr<CGdiObject> wrapper = wrapperFor(object);
    // The member is set directly, not through Attach, which would enter the wrapper in the
    // permanent map as an owner.
    wrapper->m_hObject = object;
    CGdiObject* result = wrapper.get();
    temps[object] = std::move(wrapper);
    return result;
}

void CGdiObject::DeleteTempMap() {
    tempMap().clear();
}

CPen::CPen(int style, int width, COLORREF color) {
    // If this throws, the base destructor still runs, but it finds a null handle and frees
    // nothing.
    if (!CreatePen(style, width, color))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return take(*this, ::CreatePen(style, width, color));
}
BOOL CPen::CreatePenIndirect(const LOGPEN* pen) {
    return take(*this, ::CreatePenIndirect(pen));
}
CPen* CPen::FromHandle(HPEN pen) {
    // The cast is unchecked: the handle must be a pen, and a wrapper that owns it must be a CPen.
    // The other typed FromHandle methods have the same condition.
    return static_cast<CPen*>(CGdiObject::FromHandle(pen));
}

CBrush::CBrush(COLORREF color) {
    if (!CreateSolidBrush(color))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return take(*this, ::CreateSolidBrush(color));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    return take(*this, ::CreateBrushIndirect(brush));
}
CBrush* CBrush::FromHandle(HBRUSH brush) {
    return static_cast<CBrush*>(CGdiObject::FromHandle(brush));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) {
    return take(*this, ::CreateFontIndirectA(font));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
    return take(*this,
                ::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                              charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

CFont* CFont::FromHandle(HFONT font) {
    return static_cast<CFont*>(CGdiObject::FromHandle(font));
}

BOOL CBitmap::LoadBitmap(LPCSTR name) {
    return take(*this, ::LoadBitmapA(nullptr, name));
}
BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCE(id));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // A null dc is passed on as a null device context, so the outcome is whatever GDI makes of
    // that.
    return take(*this, ::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return take(*this, ::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
    return take(*this, ::CreatePalette(palette));
}
CPalette* CPalette::FromHandle(HPALETTE palette) {
    return static_cast<CPalette*>(CGdiObject::FromHandle(palette));
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    return take(*this, ::CreateRectRgn(left, top, right, bottom));
}

int CRgn::CombineRgn(CRgn* a, CRgn* b, int mode) {
    // The result is written into this wrapper's region, which must already exist, for instance
    // from CreateRectRgn; GDI creates none here. The return value is the kind of region or ERROR,
    // not a BOOL.
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}

CRgn* CRgn::FromHandle(HRGN region) {
    return static_cast<CRgn*>(CGdiObject::FromHandle(region));
}
