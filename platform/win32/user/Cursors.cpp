// Cursors and icons: the shared system cursors and icon, and the program's
// own from the resource table.

#include "platform/win32/gdi/Icons.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace win32::user;

namespace {

// Hands out cursor and icon handles, drawn in code for the system's ids or built from the
// program's resources. Both kinds of cursor, and icons loaded the shared way, are cached in one
// map under a text key, so a repeated load returns the same handle. A second map gives each loaded
// cursor a name and hot spot. LoadImageA can also make unshared icons, and DestroyIcon uses the
// shared map to tell the two apart.
struct CursorInfo {
    std::string name;
    POINT hotSpot;
};

std::map<HCURSOR, CursorInfo>& cursorInfo() {
    static std::map<HCURSOR, CursorInfo> info;
    return info;
}

// Icons and cursors that LoadIconA, LoadCursorA and LoadImageA with
// LR_SHARED hand out: one handle per resource, never destroyed.
std::map<std::string, HICON>& sharedImages() {
    static std::map<std::string, HICON> shared;
    return shared;
}

// The map is keyed by resource, so a handle can only be found by walking its values.
bool isShared(HICON icon) {
    for (const auto& [key, handle] : sharedImages())
        if (handle == icon)
            return true;
    return false;
}

// Builds the cache key from kind, module and name: id 101 in a module at 4096 gives
// "icon:4096:#101". Text names are lowered, so "Hand" and "HAND" share one handle.
std::string resourceKey(HINSTANCE instance, LPCSTR name, const char* kind) {
    std::string key =
        std::string(kind) + ":" + std::to_string(reinterpret_cast<std::uintptr_t>(instance)) + ":";
    if (IS_INTRESOURCE(name))
        return key + "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    for (const char* p = name; *p; ++p)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return key;
}

// Resource names compare without regard to case and read back in capitals.
std::string resourceName(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The system's images, drawn once: 32 x 32, black with a white edge.
std::vector<std::uint32_t> systemImage(int id) {
    constexpr std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF, clear = 0;
    std::vector<std::uint32_t> px(32 * 32, clear);
    // Points outside the 32 x 32 square are dropped rather than written past the buffer.
    auto set = [&](int x, int y, std::uint32_t c) {
        if (x >= 0 && x < 32 && y >= 0 && y < 32)
            px[y * 32 + x] = c;
    };
    switch (id) {
    case 32512: // arrow
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x <= y && x < 12; ++x)
                set(x, y, (x == 0 || x == y || y == 16) ? black : white);
        break;
    case 32513: // I-beam
        for (int y = 4; y < 28; ++y)
            set(15, y, black);
        for (int x = 12; x < 19; ++x) {
            set(x, 4, black);
            set(x, 27, black);
        }
        break;
    case 32514: // hourglass
        for (int y = 2; y < 30; ++y) {
            // The half width shrinks towards the middle row: 14 * 5 / 8 + 1 = 9 at y = 2, but 1 at
            // y = 16, where x runs from 15 to 17.
            int half = std::abs(16 - y) * 5 / 8 + 1;
            for (int x = 16 - half; x <= 16 + half; ++x)
                set(x, y, (x == 16 - half || x == 16 + half || y == 2 || y == 29) ? black : white);
        }
        break;
    default: // the application icon: a framed window
        for (int y = 4; y < 28; ++y)
            for (int x = 2; x < 30; ++x)
                set(x, y, (x == 2 || x == 29 || y == 4 || y == 27) ? black : (y < 9 ? 0xFF000080 : white));
        break;
    }
    return px;
}

HICON makeSystemImage(int id, const char* kind) {
    // The kind is part of the key, so a cursor and an icon with the same id get separate handles.
    std::string key = std::string(kind) + ":system:" + std::to_string(id);
    auto it = sharedImages().find(key);
    if (it != sharedImages().end())
        return it->second;
    auto px = systemImage(id);
    HICON icon = win32::gdi::createIcon(32, 32, px.data());
    sharedImages()[key] = icon;
    return icon;
}

const win32::user::IconImage* nearestImage(const IconResource& resource, int cx, int cy) {
    const IconImage* best = nullptr;
    long bestDistance = 0;
    for (int i = 0; i < resource.imageCount; ++i) {
        const IconImage& image = resource.images[i];
        // Distance is the sum of the differences in width and height. For 32 x 32 wanted, a 16 x
        // 16 image scores 32 and a 32 x 32 one scores 0. On a tie the earlier image stays; with no
        // images the result is null.
        long distance = std::labs(image.width - cx) + std::labs(image.height - cy);
        if (!best || distance < bestDistance) {
            best = &image;
            bestDistance = distance;
        }
    }
    return best;
}

// Makes a new icon on each call and does not cache it. LoadIconA shares the result itself, while
// LoadImageA passes it to the caller to destroy.
HICON iconFromResource(HINSTANCE instance, LPCSTR name, int cx, int cy) {
    HRSRC found = FindResourceA(instance, name, RT_GROUP_ICON);
    if (!found)
        return nullptr;
    auto* resource = static_cast<const IconResource*>(LockResource(LoadResource(instance, found)));
    if (!resource || SizeofResource(instance, found) < sizeof(IconResource))
        return nullptr;
    const IconImage* image = nearestImage(*resource, cx, cy);
    return image ? win32::gdi::createIcon(image->width, image->height, image->argb) : nullptr;
}

} // namespace

namespace win32::user {

HCURSOR systemCursor(int id) {
    HCURSOR cursor = makeSystemImage(id, "cursor");
    // Name and hot spot are recorded on the first request only, since later ones get the same
    // handle back.
    if (!cursorInfo().count(cursor)) {
        const char* name = id == 32513 ? "ibeam" : id == 32514 ? "wait" : "arrow";
        POINT hot = id == 32512 ? POINT{0, 0} : POINT{15, 15};
        cursorInfo()[cursor] = {name, hot};
    }
    return cursor;
}

std::string cursorName(HCURSOR cursor) {
    auto it = cursorInfo().find(cursor);
    return it == cursorInfo().end() ? std::string() : it->second.name;
}

} // namespace win32::user

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    if (!instance) {
        if (!IS_INTRESOURCE(name))
            return nullptr;
        auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
        // Other ids are refused here, because systemImage would draw its default picture for them.
        if (id != 32512 && id != 32513 && id != 32514)
            return nullptr;
        return systemCursor(id);
    }
    std::string key = resourceKey(instance, name, "cursor");
    auto it = sharedImages().find(key);
    if (it != sharedImages().end())
        return it->second;
    HRSRC found = FindResourceA(instance, name, RT_GROUP_CURSOR);
    if (!found)
        return nullptr;
    auto* resource = static_cast<const CursorResource*>(LockResource(LoadResource(instance, found)));
    if (!resource || SizeofResource(instance, found) < sizeof(CursorResource))
        return nullptr;
    HCURSOR cursor = win32::gdi::createIcon(resource->width, resource->height, resource->argb);
    if (!cursor)
        return nullptr;
    // Stored only after every step has succeeded, so a failed load is tried afresh next time.
    sharedImages()[key] = cursor;
    cursorInfo()[cursor] = {resourceName(name), {resource->hotX, resource->hotY}};
    return cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = wm().cursor;
    // The display driver hears only of real changes; setting the same cursor again costs nothing.
    if (cursor != previous) {
        wm().cursor = cursor;
        displayDriver().cursorChanged(cursor);
    }
    return previous;
}

HCURSOR GetCursor() {
    return wm().cursor;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    if (!instance) {
        if (!IS_INTRESOURCE(name))
            return nullptr;
        auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
        return id >= 32512 && id <= 32516 ? makeSystemImage(id, "icon") : nullptr;
    }
    std::string key = resourceKey(instance, name, "icon");
    auto it = sharedImages().find(key);
    if (it != sharedImages().end())
        return it->second;
    const int size = GetSystemMetrics(SM_CXICON);
    // The key holds no size, so a shared icon is loaded at the standard size, the system's icon
    // width serving for both directions.
    HICON icon = iconFromResource(instance, name, size, size);
    if (icon)
        sharedImages()[key] = icon;
    return icon;
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    // Cursors ignore the requested size and the flags and are shared in any case.
    if (type == IMAGE_CURSOR)
        return LoadCursorA(instance, name);
    if (type != IMAGE_ICON)
        return nullptr;
    if (flags & LR_SHARED)
        return LoadIconA(instance, name);
    // System icons exist only as shared images, so they ignore the size too.
    if (!instance)
        return LoadIconA(instance, name);
    // Zero asks for the system's standard size in that direction; each is filled in on its own.
    if (cx == 0)
        cx = GetSystemMetrics(SM_CXICON);
    if (cy == 0)
        cy = GetSystemMetrics(SM_CYICON);
    return iconFromResource(instance, name, cx, cy);
}

BOOL DestroyIcon(HICON icon) {
    // Reports success but keeps the image: the cache will hand this handle out again, so
    // destroying it would break later loads.
    if (isShared(icon))
        return TRUE;
    return win32::gdi::destroyIcon(icon) ? TRUE : FALSE;
}
