/*
 * Keeps the table that turns handle values into drawing objects, and makes the cairo surfaces that
 * hold bitmap pixels. An object enters the table through registerObject, which takes the next id
 * and derives the handle from it; lookups hand out shared pointers, so an object can outlive its
 * table entry. Stock objects pass through the same table but carry a flag that unregisterObject
 * honours. Surface memory comes from cairo, the allocator or a private mapping depending on size,
 * and a block prepared on another thread may be taken in place of a new mapping. Creations and
 * deletions are passed on to the registered journals, and misuse reports collect in a list of
 * their own.
 */
#include "platform/win32/gdi/GdiObjects.h"

#include "platform/win32/gdi/Journal.h"

#include <cairo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <unordered_map>

namespace win32::gdi {

namespace {

struct ObjectTable {
    // Ids start at 1, so the first handle is 0x10010.
    unsigned nextId = 1;
    std::unordered_map<const void*, ObjectPtr> objects;
};

ObjectTable& table() {
    static ObjectTable instance;
    return instance;
}

// Handle values step by 16 from 64 KiB up, far from anything a caller could
// take for a small integer (a brush of COLOR_x + 1, a resource id).
void* handleFor(unsigned id) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x10000) + 16u * id);
}

// Weak pointers, so being registered does not keep a journal alive; expired entries stay until the
// next registerJournal.
std::vector<std::weak_ptr<Journal>>& journalRegistry() {
    static std::vector<std::weak_ptr<Journal>> registry;
    return registry;
}

} // namespace

GdiObject::~GdiObject() = default;

namespace {

// Cairo tells user data apart by the address of the key, so its contents do not matter. The same
// key serves mapped and allocated pixels, as a surface has one or the other.
const cairo_user_data_key_t pixelsKey{};

constexpr std::size_t HugePage = std::size_t{2} << 20;

// The pixels of a bitmap of a huge page or more: a mapping of its own,
// aligned to 2 MiB and offered for huge pages, so that a window-sized
// bitmap's memory comes in two or three faults rather than hundreds.
struct MappedPixels {
    void* pixels = nullptr;
    std::size_t length = 0;
};

// Maps one huge page more than needed, so that an aligned start must lie inside, then gives back
// both ends. For 3 MiB the length rounds up to 4 MiB and 6 MiB are mapped; if the mapping starts 1
// MiB past a boundary, 1 MiB goes at the front and 1 MiB at the back. Answers null if the mapping
// fails.
MappedPixels* mapPixels(std::size_t size) {
    const std::size_t length = (size + HugePage - 1) & ~(HugePage - 1);
    void* mapped = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~(std::uintptr_t{HugePage} - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    // The aligned start is less than one huge page past the mapping's start, so some tail is left
    // over in each case.
    if (const std::uintptr_t tail = start + HugePage - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
#ifdef MADV_HUGEPAGE
    // The result is ignored: without huge pages the mapping still works, with ordinary ones.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
    return new MappedPixels{reinterpret_cast<void*>(aligned), length};
}

// The destroy callback of a mapped surface. It frees by the recorded length, not the surface's
// size, because a prepared block can be larger than the surface using it.
void unmapPixels(void* data) {
    auto* mapped = static_cast<MappedPixels*>(data);
    munmap(mapped->pixels, mapped->length);
    delete mapped;
}

// The memory made ahead for a window-sized bitmap, while no bitmap took it.
struct PreparedMemory {
    std::mutex lock;
    std::future<MappedPixels*> pixels;
    std::size_t size = 0;
};

// Never destroyed: a display may let go of it as the program ends.
PreparedMemory& prepared() {
    static PreparedMemory* const instance = new PreparedMemory;
    return *instance;
}

// Hands the prepared block to the caller, who then owns it. With 8 MiB prepared, sizes above 4 MiB
// and up to 8 MiB qualify; a smaller surface would tie up too much memory.
MappedPixels* takePreparedPixels(std::size_t size) {
    PreparedMemory& memory = prepared();
    std::lock_guard lock(memory.lock);
    if (!memory.pixels.valid() || size > memory.size || size * 2 <= memory.size)
        return nullptr;
    // Waits for the preparing thread if it is still writing. It also leaves the future invalid, so
    // the block is given out once. The result is null if the thread's mapping failed, and the
    // caller then maps afresh.
    return memory.pixels.get();
}

// The prepared pixels are zero, as new memory is.
cairo_surface_t* surfaceOnMappedPixels(cairo_format_t format, int width, int height, int stride,
                                       std::size_t size, MappedPixels* prepared = nullptr) {
    // Takes ownership of a prepared block, on failure as well: it is either tied to the surface or
    // unmapped below.
    MappedPixels* mapped = prepared != nullptr ? prepared : mapPixels(size);
    if (mapped == nullptr)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(mapped->pixels),
                                                                   format, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &pixelsKey, mapped, unmapPixels) != CAIRO_STATUS_SUCCESS) {
        // The callback was not attached, so destroying the surface leaves the pixels alone and
        // they are unmapped by hand, after the surface that points to them is gone.
        cairo_surface_destroy(surface);
        unmapPixels(mapped);
        return nullptr;
    }
    return surface;
}

} // namespace

void prepareDrawnSurfaceMemory(std::size_t size) {
    // createDrawnSurface asks for prepared memory from one huge page up, so a smaller block would
    // find no taker.
    if (size < HugePage)
        return;
    PreparedMemory& memory = prepared();
    std::lock_guard lock(memory.lock);
    // One block at a time: a request made while another is pending or untaken is ignored, whatever
    // its size.
    if (memory.pixels.valid())
        return;
    memory.size = size;
    memory.pixels = std::async(std::launch::async, [size]() -> MappedPixels* {
        MappedPixels* mapped = mapPixels(size);
        // New memory is zero already; writing it makes the page faults happen on this thread
        // instead of at the first paint.
        if (mapped != nullptr)
            std::memset(mapped->pixels, 0, size);
        return mapped;
    });
}

// Waits for the preparing thread if need be, then unmaps the block. Does nothing if a surface took
// it; afterwards a new block can be prepared.
void dropPreparedSurfaceMemory() {
    PreparedMemory& memory = prepared();
    std::lock_guard lock(memory.lock);
    if (memory.pixels.valid())
        if (MappedPixels* mapped = memory.pixels.get())
            unmapPixels(mapped);
}

// Does not take the prepared block, whose pages have been written already. An empty size, or a
// failed mapping, falls back to a cairo surface of at least 1 x 1.
cairo_surface_t* createUntouchedSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (stride > 0 && height > 0) {
        // A mapping of its own: the allocator would clear the pixels of a
        // block it hands out from memory it already holds, touching all of it.
        const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
        if (cairo_surface_t* surface = surfaceOnMappedPixels(CAIRO_FORMAT_RGB24, width, height, stride, size))
            return surface;
    }
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height));
}

// Chooses the memory by size: below 256 KiB cairo's own, from 2 MiB a mapping, in between the
// allocator. A mapping that fails drops through to the allocator, and that in turn to cairo.
cairo_surface_t* createDrawnSurface(bool alpha, int width, int height) {
    const cairo_format_t format = alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    const int stride = cairo_format_stride_for_width(format, width);
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(std::max(0, height));
    // Below this, taking the pages one at a time costs little.
    constexpr std::size_t populateFrom = 256 * 1024;
    // An invalid width gives a stride of -1, which makes the size above meaningless, so the stride
    // is tested first. Cairo answers bad dimensions with a surface in an error state, not with
    // null.
    if (stride <= 0 || height <= 0 || size < populateFrom)
        return cairo_image_surface_create(format, width, height);
    if (size >= HugePage)
        if (cairo_surface_t* surface =
                surfaceOnMappedPixels(format, width, height, stride, size, takePreparedPixels(size)))
            return surface;
    // From the allocator, zeroed as cairo's own would be. The first bitmap
    // of a size has memory the process never had: its pages come in one step.
    // The allocator hands the same memory to the next bitmaps of that size (a
    // view's buffer is made again at every paint), which need no more.
    void* pixels = std::calloc(size, 1);
    if (pixels == nullptr)
        return cairo_image_surface_create(format, width, height);
#ifdef MADV_POPULATE_WRITE
    static std::atomic<std::size_t> largestYet{0};
    // Sizes up to the largest seen so far skip the populating: after a 1 MiB bitmap, one of 512
    // KiB does no madvise.
    if (size > largestYet.load(std::memory_order_relaxed)) {
        largestYet.store(size, std::memory_order_relaxed);
        const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        // madvise needs a page-aligned start, which the allocator does not promise, so the start
        // is rounded down to its page. If the kernel refuses the request, the pages arrive as
        // drawing touches them.
        const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(pixels) & ~(page - 1);
        const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(pixels) + size;
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    }
#endif
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                   format, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &pixelsKey, pixels, [](void* p) { std::free(p); }) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(pixels);
        return cairo_image_surface_create(format, width, height);
    }
    return surface;
}

BitmapObject::BitmapObject(int w, int h, bool monochrome)
    : GdiObject(ObjectKind::Bitmap), width(w), height(h), mono(monochrome) {
    // A monochrome bitmap gets an RGB24 surface too; the mono flag is what sets it apart.
    surface = createDrawnSurface(false, w, h);
}

BitmapObject::~BitmapObject() {
    cairo_surface_destroy(surface);
}

IconObject::~IconObject() {
    if (image)
        cairo_surface_destroy(image);
}

// Objects and handles made for other things draw on the same counter, so their values cannot
// collide. Nothing is entered in the table here.
void* newHandle(unsigned& id) {
    id = table().nextId++;
    return handleFor(id);
}

// Meant to be called once per object: a second call would assign a new handle and leave the old
// entry in place. The table keeps a reference of its own.
void* registerObject(const ObjectPtr& object) {
    ObjectTable& t = table();
    object->handle = newHandle(object->id);
    t.objects[object->handle] = object;
    return object->handle;
}

ObjectPtr findObject(const void* handle) {
    if (!handle)
        return nullptr;
    ObjectTable& t = table();
    auto it = t.objects.find(handle);
    return it == t.objects.end() ? nullptr : it->second;
}

// Drops the table's reference; the object itself lives on while something else holds it. Answers
// false for an unknown or already removed handle and for a stock object, which stays.
bool unregisterObject(const void* handle) {
    ObjectTable& t = table();
    auto it = t.objects.find(handle);
    if (it == t.objects.end() || it->second->stock)
        return false;
    t.objects.erase(it);
    return true;
}

// Counts table entries, leaving out stock objects and icons. An object already unregistered but
// still held elsewhere is not counted.
int liveObjectCount() {
    int count = 0;
    for (const auto& [handle, object] : table().objects)
        if (!object->stock && object->kind != ObjectKind::Icon)
            ++count;
    return count;
}

namespace {

// Builds the object without registering it; stockObject does that. An index not listed gives null.
ObjectPtr makeStock(int index) {
    auto pen = [](UINT style, COLORREF color) {
        auto p = std::make_shared<PenObject>();
        p->log = LOGPEN{style, POINT{1, 0}, color};
        return std::static_pointer_cast<GdiObject>(p);
    };
    auto brush = [](UINT style, COLORREF color) {
        auto b = std::make_shared<BrushObject>();
        b->log = LOGBRUSH{style, color, 0};
        return std::static_pointer_cast<GdiObject>(b);
    };
    switch (index) {
    case WHITE_BRUSH:
        return brush(BS_SOLID, 0xFFFFFF);
    case BLACK_BRUSH:
        return brush(BS_SOLID, 0x000000);
    case NULL_BRUSH:
        return brush(BS_NULL, 0);
    case WHITE_PEN:
        return pen(PS_SOLID, 0xFFFFFF);
    case BLACK_PEN:
        return pen(PS_SOLID, 0x000000);
    case NULL_PEN:
        return pen(PS_NULL, 0);
    case SYSTEM_FONT: {
        // The system font is a bold sans-serif face with a 16-pixel cell.
        auto f = std::make_shared<FontObject>();
        f->log.lfHeight = 16;
        f->log.lfWeight = FW_BOLD;
        std::strcpy(f->log.lfFaceName, "System");
        return f;
    }
    case DEFAULT_PALETTE: {
        auto p = std::make_shared<PaletteObject>();
        static constexpr BYTE Colors[20][3] = {
            {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
            {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
            {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
            {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        for (const auto& c : Colors)
            p->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
        return p;
    }
    default:
        return nullptr;
    }
}

} // namespace

// The first request for an index makes and registers the object, and later ones answer the same
// object and handle. An unknown index is not remembered.
ObjectPtr stockObject(int index) {
    static std::unordered_map<int, ObjectPtr> stock;
    if (auto it = stock.find(index); it != stock.end())
        return it->second;
    ObjectPtr object = makeStock(index);
    if (!object)
        return nullptr;
    // Set before the object enters the table, so that it is never there unprotected from
    // unregisterObject.
    object->stock = true;
    registerObject(object);
    stock[index] = object;
    return object;
}

std::shared_ptr<BitmapObject> defaultBitmap() {
    static std::shared_ptr<BitmapObject> bitmap = [] {
        auto b = std::make_shared<BitmapObject>(1, 1, true);
        b->stock = true;
        registerObject(b);
        return b;
    }();
    return bitmap;
}

// Clears out journals that have gone, then adds this one unless it is already listed, which would
// record each call twice.
void registerJournal(const JournalPtr& journal) {
    auto& registry = journalRegistry();
    registry.erase(
        std::remove_if(registry.begin(), registry.end(), [](const auto& w) { return w.expired(); }),
        registry.end());
    for (const auto& w : registry)
        if (w.lock() == journal)
            return;
    registry.push_back(journal);
}

void recordObjectCall(const char* function, const std::string& args, unsigned id) {
    for (const auto& weak : journalRegistry()) {
        if (JournalPtr journal = weak.lock()) {
            // Built anew for each journal, because add is given the entry by move.
            JournalEntry entry;
            entry.function = function;
            entry.args = args;
            entry.object = id;
            journal->add(std::move(entry));
        }
    }
}

namespace {
std::vector<std::string>& misuseList() {
    static std::vector<std::string> list;
    return list;
}
} // namespace

void reportMisuse(const std::string& what) {
    misuseList().push_back(what);
}
// A reference to the live list: later reports show up in it and clearMisuseReports empties it, so
// copy what must be kept.
const std::vector<std::string>& misuseReports() {
    return misuseList();
}
void clearMisuseReports() {
    misuseList().clear();
}

} // namespace win32::gdi
