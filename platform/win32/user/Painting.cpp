// Painting: update regions, WM_PAINT and WM_ERASEBKGND, device contexts on
// the top-level window's image, and scrolling a client area.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/gdi/SurfaceDC.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <cairo.h>

#include <algorithm>
#include <map>

using namespace win32::user;
using win32::gdi::Region;

namespace {

// Tracks which parts of each window are out of date and hands out the device contexts that repaint
// them. Invalidation adds to a window's update region and passes down the tree; findWindowToPaint
// picks parents before children, and BeginPaint turns the region into the clip of a DC from
// makeWindowDC. Windows under one top-level window share its image, so a DC carries an offset into
// it and a visible region. ReleaseDC, which EndPaint calls, deletes the DC and presents the
// window's part of the image; until then the DC stays in issuedDCs.
struct IssuedDC {
    HWND hwnd;
    bool paint;
};

std::map<HDC, IssuedDC>& issuedDCs() {
    static std::map<HDC, IssuedDC> dcs;
    return dcs;
}

// Read by makeWindowDC, which attaches the window's journal to each DC it makes.
std::map<HWND, win32::gdi::JournalPtr>& windowJournals() {
    static std::map<HWND, win32::gdi::JournalPtr> journals;
    return journals;
}

// The client area in its own coordinates: a clientRect of {10, 30, 210, 130} gives {0, 0, 200,
// 100}.
RECT clientBox(const Window& w) {
    return {0, 0, w.clientRect.right - w.clientRect.left, w.clientRect.bottom - w.clientRect.top};
}

RECT clientScreenRect(const Window& w) {
    POINT o = clientOrigin(w);
    return {o.x, o.y, o.x + (w.clientRect.right - w.clientRect.left),
            o.y + (w.clientRect.bottom - w.clientRect.top)};
}

Region unite(const Region& a, const Region& b) {
    return Region::combine(a, b, RGN_OR);
}
Region subtract(const Region& a, const RECT& r) {
    return Region::combine(a, Region(r), RGN_DIFF);
}

// Starts empty and grows by one rectangle at a time. The caller owns the result and must delete
// it, as makeWindowDC does.
HRGN toHrgn(const Region& region) {
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : region.rects()) {
        HRGN piece = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        CombineRgn(result, result, piece, RGN_OR);
        DeleteObject(piece);
    }
    return result;
}

} // namespace

namespace win32::user {

// The part of a window (or of its client area) that can be seen, in screen
// coordinates: inside every ancestor's client area, without the siblings
// above it when it clips siblings, without its children when it clips them.
Region visibleArea(const Window& w, bool client) {
    Region area(client ? clientScreenRect(w) : screenRect(w));
    const Window* cur = &w;
    // Climbs to the top-level window and cuts the area at each level, so a sibling that covers a
    // parent covers this window too.
    while (!isTopLevel(*cur)) {
        const Window* parent = wm().find(cur->parent);
        if (!parent)
            break;
        area = area.intersected(clientScreenRect(*parent));
        // Children are listed topmost first, so stopping at the window itself leaves out the
        // siblings beneath it. The style asked is that of the window at this level, not of the one
        // the climb began with.
        if (cur->style & WS_CLIPSIBLINGS) {
            for (HWND sibling : parent->children) {
                if (sibling == cur->handle)
                    break;
                const Window* s = wm().find(sibling);
                if (s && (s->style & WS_VISIBLE))
                    area = subtract(area, screenRect(*s));
            }
        }
        cur = parent;
    }
    // Only the window's own children are cut out; deeper ones lie inside them.
    if (w.style & WS_CLIPCHILDREN) {
        for (HWND child : w.children) {
            const Window* c = wm().find(child);
            if (c && (c->style & WS_VISIBLE))
                area = subtract(area, screenRect(*c));
        }
    }
    return area;
}

// The image is made on first use and then kept. A window without width or height still gets one
// pixel each way.
cairo_surface_t* surfaceOf(Window& top) {
    if (!top.surface) {
        int width = std::max<LONG>(1, top.rect.right - top.rect.left);
        int height = std::max<LONG>(1, top.rect.bottom - top.rect.top);
        top.surface = displayDriver().createWindowSurface(top.handle, width, height);
    }
    return top.surface;
}

void releaseSurface(Window& w) {
    if (!w.surface)
        return;
    cairo_surface_destroy(w.surface);
    // Cleared so that surfaceOf makes a new image when one is next needed.
    w.surface = nullptr;
    displayDriver().windowSurfaceReleased(w.handle);
}

void present(Window& top, const RECT& area) {
    displayDriver().present(top.handle, area);
}

// The area is in the window's client coordinates and is trimmed to the client box before it is
// added.
void invalidateTree(Window& w, const Region& area, bool erase) {
    // With redraw off the request is dropped for the whole subtree, not saved for later.
    if (!w.redraw)
        return;
    Region clip = area.intersected(clientBox(w));
    if (clip.isEmpty())
        return;
    w.update = unite(w.update, clip);
    // One request to erase is enough: a later one without it does not take it back.
    w.erasePending = w.erasePending || erase;
    // A parent that clips its children does not draw over them, so they keep what they show.
    if (w.style & WS_CLIPCHILDREN)
        return;
    for (HWND child : w.children) {
        Window* c = wm().find(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        Region part = clip.intersected(c->rect);
        if (part.isEmpty())
            continue;
        c->frameDirty = true;
        // From the parent's client coordinates to the child's. With a child rect of {40, 40, 80,
        // 80} and a clientRect of {42, 42, 78, 78}, a fully covered child gets {-2, -2, 38, 38},
        // which the call below trims to {0, 0, 36, 36}.
        part.offset(-c->clientRect.left, -c->clientRect.top);
        invalidateTree(*c, part, erase);
    }
}

void invalidateFrame(Window& w) {
    w.frameDirty = true;
}

// Every window of the tree is painted again, children that their parent
// clips included: what they showed is gone (the top-level window's image
// was made anew at its new size).
void invalidateAll(Window& w) {
    if (!w.redraw)
        return;
    w.frameDirty = true;
    // Added directly, because invalidateTree would stop at a parent with WS_CLIPCHILDREN.
    w.update = unite(w.update, Region(clientBox(w)));
    w.erasePending = true;
    for (HWND child : w.children)
        if (Window* c = wm().find(child); c && (c->style & WS_VISIBLE))
            invalidateAll(*c);
}

void exposeUnder(Window& child, const RECT& rectInParent) {
    Window* parent = wm().find(child.parent);
    if (!parent)
        return;
    // The rectangle is in the parent's client coordinates. This call may stop at the parent when
    // it clips its children, so the siblings are gone through one by one below.
    invalidateTree(*parent, Region(rectInParent), true);
    for (HWND sibling : parent->children) {
        Window* s = wm().find(sibling);
        if (!s || s == &child || !(s->style & WS_VISIBLE))
            continue;
        Region overlap = Region(rectInParent).intersected(s->rect);
        if (overlap.isEmpty())
            continue;
        s->frameDirty = true;
        overlap.offset(-s->clientRect.left, -s->clientRect.top);
        invalidateTree(*s, overlap, true);
    }
}

// A hidden window, or one with redraw off, keeps its region but is not offered for painting.
bool windowNeedsPaint(const Window& w) {
    return !w.update.isEmpty() && w.redraw && isVisible(w);
}

namespace {

// Parents before children; among siblings the bottom one first, so that the
// ones above paint last. Frames on the way are painted as they come.
HWND paintOrder(Window& w, HWND filter, bool inFilter) {
    // A hidden window takes its whole subtree out of the search.
    if (!(w.style & WS_VISIBLE))
        return nullptr;
    HWND hwnd = w.handle;
    // Once the filter's window is reached, everything below it counts as well. Windows outside are
    // still walked, and their frames painted.
    inFilter = inFilter || !filter || hwnd == filter;
    if (w.frameDirty) {
        paintFrame(w);
        // Looked up by handle again, because painting the frame may have destroyed the window and
        // left the reference dangling.
        if (!(wm().find(hwnd)))
            return nullptr;
    }
    if (inFilter && windowNeedsPaint(w))
        return hwnd;
    // A copy, since the frames painted during the walk may change the real list.
    auto children = w.children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Window* c = wm().find(*it);
        if (!c)
            continue;
        if (HWND found = paintOrder(*c, filter, inFilter))
            return found;
    }
    return nullptr;
}

} // namespace

HWND findWindowToPaint(HWND filter) {
    auto tops = wm().topLevel;
    for (HWND top : tops) {
        Window* w = wm().find(top);
        if (!w)
            continue;
        if (HWND found = paintOrder(*w, filter, false))
            return found;
    }
    return nullptr;
}

namespace {

// What a DC on a window nobody can see draws on: its visible region is
// empty, so nothing reaches these pixels.
cairo_surface_t* unseenWindowSurface() {
    static cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    return surface;
}

} // namespace

HDC makeWindowDC(Window& w, bool wholeWindow, const Region* restrictTo) {
    HWND topHandle = topLevelOf(w.handle);
    Window* top = wm().find(topHandle);
    if (!top)
        return nullptr;
    // A hidden window that never had an image gets none for a DC (a window
    // asked for its font's measures before it is first shown): the image
    // would bring a window on the display with it, and a round trip to the
    // server. It gets its image when it is first painted.
    cairo_surface_t* surface = !top->surface && !isVisible(*top) ? unseenWindowSurface() : surfaceOf(*top);
    // The DC's place in the shared image is the difference of two screen origins: a top-level
    // window at (100, 100) and a client area at (110, 130) give an offset of (10, 30).
    POINT topOrigin = windowOrigin(*top);
    POINT dcOrigin = wholeWindow ? windowOrigin(w) : clientOrigin(w);
    // A hidden window gets an empty region: its DC can be used, but nothing drawn on it shows.
    Region visible = isVisible(w) ? visibleArea(w, !wholeWindow) : Region();
    visible = visible.intersected(screenRect(*top));
    // Moved from screen to DC coordinates before the next step, because restrictTo is already in
    // those.
    visible.offset(-dcOrigin.x, -dcOrigin.y);
    if (restrictTo)
        visible = Region::combine(visible, *restrictTo, RGN_AND);
    HRGN rgn = toHrgn(visible);
    HDC hdc =
        gdi::createSurfaceDC(surface, {dcOrigin.x - topOrigin.x, dcOrigin.y - topOrigin.y}, rgn, w.handle);
    DeleteObject(rgn);
    auto journal = windowJournals().find(w.handle);
    if (hdc && journal != windowJournals().end() && journal->second)
        gdi::attachJournal(hdc, journal->second);
    return hdc;
}

// Takes effect with the next DC made for the window; a null journal removes the entry.
void setWindowJournal(HWND hwnd, gdi::JournalPtr journal) {
    if (journal)
        windowJournals()[hwnd] = std::move(journal);
    else
        windowJournals().erase(hwnd);
}

// Screen DCs are not recorded, so they do not appear here.
std::vector<HDC> unreleasedWindowDCs() {
    std::vector<HDC> list;
    for (const auto& [hdc, issued] : issuedDCs())
        list.push_back(hdc);
    return list;
}

cairo_surface_t* windowSurface(HWND topLevel, bool paintFirst) {
    Window* w = wm().find(topLevel);
    if (!w || !isTopLevel(*w))
        return nullptr;
    if (paintFirst) {
        while (HWND next = findWindowToPaint(topLevel))
            SendMessageA(next, WM_PAINT, 0, 0);
    }
    // Painting runs window procedures, which may have destroyed the window.
    w = wm().find(topLevel);
    return w ? surfaceOf(*w) : nullptr;
}

// Deletes the DCs still out without presenting what was drawn on them.
void resetPainting() {
    for (const auto& [hdc, issued] : issuedDCs())
        DeleteDC(hdc);
    issuedDCs().clear();
    windowJournals().clear();
}

} // namespace win32::user

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    // No window, or the desktop, stands for all top-level windows, each in full.
    if (!hwnd || isDesktop(hwnd)) {
        for (HWND top : wm().topLevel)
            InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    invalidateTree(*w, Region(rect ? *rect : clientBox(*w)), erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    if (!rect) {
        w->update = Region();
        w->erasePending = false;
    } else {
        // The wish to erase outlives a partial validation and goes only with the last of the
        // region.
        w->update = subtract(w->update, *rect);
        if (w->update.isEmpty())
            w->erasePending = false;
    }
    return TRUE;
}

// Only reports the bounding box; the region stays to be painted.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->update.bounds();
    return w->update.isEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    // The frame comes first, and the window is looked up again since painting it may have
    // destroyed it. WM_PAINT is then sent, not queued, so the painting is done on return.
    if (w->frameDirty && isVisible(*w))
        paintFrame(*w);
    if ((w = wm().find(hwnd)) && windowNeedsPaint(*w))
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* w = window(hwnd);
    if (!w || !paint)
        return nullptr;
    if (w->frameDirty && isVisible(*w))
        paintFrame(*w);
    if (!(w = wm().find(hwnd)))
        return nullptr;
    Region area = w->update.intersected(clientBox(*w));
    const bool erase = w->erasePending;
    // Emptied before any drawing, so that whatever is invalidated during the painting starts a new
    // region and brings another WM_PAINT. The area and the erase flag were saved above for this.
    w->update = Region();
    w->erasePending = false;
    HDC hdc = makeWindowDC(*w, false, &area);
    issuedDCs()[hdc] = {hwnd, true};
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    paint->rcPaint = area.bounds();
    // Sent last because the background is drawn through the new DC. A handler that returns 0 has
    // not erased, and fErase then tells the program to do it.
    if (erase)
        paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint)
        return FALSE;
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd || isDesktop(hwnd))
        return win32::gdi::createScreenDC();
    Window* w = window(hwnd);
    if (!w)
        return nullptr;
    HDC hdc = makeWindowDC(*w, false, nullptr);
    issuedDCs()[hdc] = {hwnd, false};
    return hdc;
}

// Unlike GetDC, the origin is the window's own corner and the frame can be drawn on.
HDC GetWindowDC(HWND hwnd) {
    if (!hwnd || isDesktop(hwnd))
        return win32::gdi::createScreenDC();
    Window* w = window(hwnd);
    if (!w)
        return nullptr;
    HDC hdc = makeWindowDC(*w, true, nullptr);
    issuedDCs()[hdc] = {hwnd, false};
    return hdc;
}

int ReleaseDC(HWND hwnd, HDC dc) {
    auto it = issuedDCs().find(dc);
    if (it == issuedDCs().end()) {
        // The screen DC, or a DC released twice: Windows tolerates both.
        if (dc && (!hwnd || isDesktop(hwnd)))
            return DeleteDC(dc) ? 1 : 0;
        return 0;
    }
    // The window comes from the record, not from the argument, and is read before the entry is
    // erased.
    HWND owner = it->second.hwnd;
    issuedDCs().erase(it);
    DeleteDC(dc);
    // The window may have gone while its DC was out; then there is nothing to present.
    if (Window* w = wm().find(owner)) {
        if (Window* top = wm().find(topLevelOf(owner))) {
            // The window's part of its top-level window's image.
            RECT area = screenRect(*w);
            // From screen to image coordinates: a window at (130, 150) in a top-level window at
            // (100, 100) starts at (30, 50).
            const POINT origin = windowOrigin(*top);
            area.left -= origin.x;
            area.right -= origin.x;
            area.top -= origin.y;
            area.bottom -= origin.y;
            present(*top, area);
        }
    }
    return 1;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    // Children move along only when the whole client area scrolls. Their list is copied because
    // SetWindowPos can run window procedures that change it.
    if (!scroll) {
        auto children = w->children;
        for (HWND child : children) {
            Window* c = wm().find(child);
            if (!c)
                continue;
            SetWindowPos(child, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            InvalidateRect(child, nullptr, TRUE);
            if ((c = wm().find(child)))
                c->frameDirty = true;
        }
    }
    // The content moves: all of the area is painted again rather than copied.
    InvalidateRect(hwnd, clip ? clip : scroll, TRUE);
    return TRUE;
}
