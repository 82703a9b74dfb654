#pragma once

// The drawing objects behind GDI handles, and the table that maps handles to
// them. Handles are numbers that are never reused, so a call with a deleted
// handle fails instead of reaching another object. A device context holds
// the objects selected into it by shared pointer: deleting a selected object
// (misuse that Windows tolerates) invalidates its handle but leaves the DC
// drawing with it until something else is selected.

#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/gdi/Region.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace win32::gdi {

struct RealizedFont;
class Journal;

// The values are those of Win32's object types, where it has one.
enum class ObjectKind { Pen = 1, Brush = 2, Palette = 5, Font = 6, Bitmap = 7, Region = 8, Icon = 100 };

struct GdiObject {
    explicit GdiObject(ObjectKind k) : kind(k) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject();

    const ObjectKind kind;
    unsigned id = 0;
    void* handle = nullptr;
    bool stock = false;
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(ObjectKind::Pen) {}
    LOGPEN log{};
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(ObjectKind::Brush) {}
    LOGBRUSH log{};
    int systemColor = -1; // a brush of a system colour follows the colour
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(ObjectKind::Font) {}
    LOGFONTA log{};
    // The last realisation, so that repeated measuring skips the lookup.
    int cachedHeight = 0;
    int cachedDpi = 0;
    const RealizedFont* cached = nullptr;
};

struct BitmapObject : GdiObject {
    BitmapObject(int w, int h, bool monochrome);
    ~BitmapObject() override;
    int width;
    int height;
    bool mono;
    cairo_surface_t* surface = nullptr; // RGB24; a monochrome bitmap holds only black and white
    HDC selectedInto = nullptr;
};

struct PaletteObject : GdiObject {
    PaletteObject() : GdiObject(ObjectKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(ObjectKind::Region) {}
    Region region;
};

struct IconObject : GdiObject {
    IconObject() : GdiObject(ObjectKind::Icon) {}
    ~IconObject() override;
    int width = 0;
    int height = 0;
    cairo_surface_t* image = nullptr; // ARGB32, premultiplied
};

using ObjectPtr = std::shared_ptr<GdiObject>;

// Gives an object its id and handle and enters it in the table.
void* registerObject(const ObjectPtr& object);
// The live object of a handle, or null.
ObjectPtr findObject(const void* handle);
template <class T> std::shared_ptr<T> findObjectAs(const void* handle, ObjectKind kind) {
    ObjectPtr object = findObject(handle);
    if (!object || object->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(object);
}
// Takes an object out of the table; its handle is dead from then on.
bool unregisterObject(const void* handle);
// The next handle value for something that is not an object (a DC).
void* newHandle(unsigned& id);

// The stock objects, made on first use and never deleted.
ObjectPtr stockObject(int index);
std::shared_ptr<BitmapObject> defaultBitmap(); // the 1 x 1 monochrome bitmap of new memory DCs

// An image surface (RGB24 or ARGB32) drawn all over as soon as it is made,
// as a window's image or a bitmap is: a large one gets all its memory in one
// step instead of a page at a time as drawing first touches it.
cairo_surface_t* createDrawnSurface(bool alpha, int width, int height);

// Has the memory for a window-sized bitmap (a view's paint buffer) made and
// first written on a thread of its own while the program starts, where the
// first write to new memory is what costs (a virtual machine): the first
// drawn surface that fits in it and needs more than half of it takes it.
// Memory no surface took goes when the program lets it go (at its first wait
// for input) or ends.
void prepareDrawnSurfaceMemory(std::size_t size);
void dropPreparedSurfaceMemory();

// An RGB24 image surface, black as any new one, whose memory comes only as
// drawing first touches it: for a surface that is mostly measured with and
// seldom drawn on, as the screen without a display is.
cairo_surface_t* createUntouchedSurface(int width, int height);

// Journals that record object creations and deletions, whatever DC they
// belong to (objects are made without a DC).
void registerJournal(const std::shared_ptr<Journal>& journal);
// Records a creation or deletion in every journal that is recording.
void recordObjectCall(const char* function, const std::string& args, unsigned id);
void reportMisuse(const std::string& what);

} // namespace win32::gdi
