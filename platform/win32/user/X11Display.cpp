// The window system on an X server. Every top-level window is an X window
// that shows the image the window paints into: frames and dialogs are
// windows the window manager places (without its own decorations: the
// window's frame is in its image), pop-ups (menus, dropped lists, tips) are
// placed by the program itself. The X server's pointer and keys become the
// window system's input; the desktop's clipboard follows the program's.

#include "platform/win32/user/X11Display.h"

#include "platform/win32/gdi/GdiObjects.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/HelperThreads.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"
#include "platform/win32/user/WindowTree.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <cairo.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <iterator>
#include <map>
#include <vector>

namespace win32::user {

namespace {

// A virtual key for a key that types a character of another keyboard
// layout, which no key of the US layout types.
constexpr int VK_OEM_8 = 0xDF;

// How long the program waits for another program's clipboard text.
constexpr int ClipboardWaitMs = 1000;

// How much wider and taller than the screen a window's image made ahead
// may need to be: a maximised frame's borders lie past the screen's edges.
constexpr int FrameAllowance = 32;

// How long a busy program lets the server lag behind the images it sends.
constexpr auto MaxPutsUnsettled = std::chrono::milliseconds(50);

// Errors about windows that went away meanwhile are not the program's.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Whether the server refused to share memory with the program (it runs on
// another machine, or may not read our memory).
bool sharingRefused = false;

int noteSharingRefused(Display*, XErrorEvent*) {
    sharingRefused = true;
    return 0;
}

const cairo_user_data_key_t sharedPixelsKey{};

// The program's side of a shared image goes with its surface.
void detachSharedPixels(void* pixels) {
    shmdt(pixels);
}

// Shared memory for a window's image, made and written white ahead of the
// window on a thread of its own. On a virtual machine the first write to a
// page of new memory is what costs most (some microseconds a page), and the
// main window's image is the largest the program makes: a screen's worth is
// made while the program reads its files at start, not when its first
// frame is painted.
struct PreparedPixels {
    int id = -1;
    void* pixels = nullptr;
    std::size_t size = 0;
};

PreparedPixels preparePixels(std::size_t size) {
    const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id == -1)
        return {};
    void* pixels = shmat(id, nullptr, 0);
    if (pixels == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return {};
    }
    // The pages come in one step first: a fault for every page as the
    // writing reaches it costs near twice as much.
#ifdef MADV_POPULATE_WRITE
    madvise(pixels, size, MADV_POPULATE_WRITE);
#endif
    std::memset(pixels, 0xFF, size);
    return PreparedPixels{id, pixels, size};
}

void discard(const PreparedPixels& prepared) {
    if (prepared.id == -1)
        return;
    shmdt(prepared.pixels);
    shmctl(prepared.id, IPC_RMID, nullptr);
}

struct Shown {
    ::Window xid = 0;
    cairo_surface_t* image = nullptr; // the window system's image, referenced
    bool managed = false;             // placed by the window manager
    bool mapped = false;
    bool wantsFocus = false;
    RECT placed{};              // where the program put it
    std::deque<RECT> requested; // placements not yet confirmed by the server
    std::string title;
    bool iconSet = false;
    // The image's pixels when the server reads them from shared memory
    // (shmid -1: they go through the connection).
    XShmSegmentInfo shared{0, -1, nullptr, False};
};

class X11Display final : public DisplayDriver {
public:
    explicit X11Display(::Display* display);
    ~X11Display() override;

    SIZE screenSize() const override;
    cairo_surface_t* createWindowSurface(HWND topLevel, int width, int height) override;
    void windowSurfaceReleased(HWND topLevel) override;
    void windowPlaced(HWND topLevel, const RECT& screen, bool visible) override;
    void present(HWND topLevel, const RECT& area) override;
    void cursorChanged(HCURSOR cursor) override;
    bool takesInput() const override { return true; }
    bool waitForInput(DWORD milliseconds) override;
    void pollInput() override;
    void windowActivated(HWND topLevel) override;
    void captureChanged(HWND capture) override;
    void clipboardChanged(const std::optional<std::string>& text) override;
    bool outsideClipboardOwned() override;
    std::optional<std::string> outsideClipboardText() override;
    void bell() override;

private:
    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }
    Shown* shownOf(HWND hwnd);
    HWND windowOf(::Window xid) const;
    void makeWindow(HWND hwnd, Shown& shown, int width, int height);
    void describe(HWND hwnd, Shown& shown);
    void setTitle(Shown& shown, const std::string& title);
    void setIcon(HWND hwnd, Shown& shown);
    void defineCursor(::Window xid);
    void destroy(HWND hwnd);
    bool processPending();
    void handle(XEvent& event);
    void handleKey(XKeyEvent& event, bool down);
    void handleButton(const XButtonEvent& event, bool down);
    void handleConfigure(HWND hwnd, Shown& shown, const XConfigureEvent& event);
    void handleSelectionRequest(const XSelectionRequestEvent& request);
    void handleClientMessage(HWND hwnd, const XClientMessageEvent& event);
    void answerDescribe(HWND hwnd, const Shown& shown, const XClientMessageEvent& event);
    void handleState(HWND hwnd, Shown& shown);
    bool windowManagerRunning();
    void flush() { XFlush(m_display); }
    cairo_surface_t* createSharedImage(Shown& shown, int width, int height);
    PreparedPixels takePreparedPixels(std::size_t size);
    void dropPreparedPixels();
    void releaseSharedImage(Shown& shown);
    void settlePuts();
    void focus(::Window xid);
    // The shown windows it owns, and those they own, go above it, as the
    // window system keeps them.
    void raiseOwned(HWND topLevel);
    void raiseUnderOwned(HWND topLevel, Shown& shown);

    ::Display* m_display;
    int m_screen;
    ::Window m_root;
    Visual* m_visual;
    ::Window m_helper; // unmapped: owns the clipboard
    GC m_gc;
    // The screen takes the images' pixels as they are (24-bit TrueColor,
    // red highest, least significant byte first).
    bool m_sameLayout = false;
    // The server reads the windows' images from memory shared with it, when
    // it runs on this machine: a frame then costs no copy through the
    // connection.
    bool m_sharesMemory = false;
    // A screen's worth of shared memory being made for the first large
    // window; it is let go unused when the program first waits for input.
    std::future<PreparedPixels> m_prepared;
    std::size_t m_preparedSize = 0;
    // A screen's worth of a view's paint buffer.
    std::size_t m_bufferSize = 0;
    // A shared image was sent that the server may not have shown yet: the
    // request that sent the last one, and when the first of them went.
    bool m_putPending = false;
    unsigned long m_lastPut = 0;
    std::chrono::steady_clock::time_point m_putsSince;
    Time m_lastTime = CurrentTime;
    std::map<HWND, Shown> m_windows;
    Cursor m_cursor = None;
    std::map<std::string, Cursor> m_cursors;
    HWND m_grabbed = nullptr;
    std::optional<std::string> m_clipboard; // UTF-8, while the program owns the clipboard
    bool m_ownsClipboard = false;
    std::vector<XEvent> m_deferred;
    // Keys held down, for telling auto-repeat from a new press.
    std::vector<unsigned int> m_keysDown;
    // The request that gave a window the keyboard last: focus changes the
    // server reports from before it are answers to older requests.
    unsigned long m_focusRequest = 0;
    // Whether tests that drive the program from outside may ask what its
    // windows show (MAVLET_WINDOW_QUERIES set).
    bool m_answersQueries = false;
};

X11Display::X11Display(::Display* display)
    : m_display(display), m_screen(DefaultScreen(display)), m_root(RootWindow(display, m_screen)),
      m_visual(DefaultVisual(display, m_screen)) {
    XSetErrorHandler(ignoreErrors);
    m_sameLayout = DefaultDepth(m_display, m_screen) >= 24 && m_visual->red_mask == 0xFF0000 &&
                   m_visual->green_mask == 0xFF00 && m_visual->blue_mask == 0xFF &&
                   ImageByteOrder(m_display) == LSBFirst;
    // The window image's memory is begun first, before the round trips
    // below: its thread needs only the screen's size, which the connection
    // brought. A view's paint buffer is at most the screen; it is needed
    // after the window's image, and its memory is made once the image's is.
    m_bufferSize = static_cast<std::size_t>(cairo_format_stride_for_width(
                       CAIRO_FORMAT_ARGB32, DisplayWidth(m_display, m_screen))) *
                   static_cast<std::size_t>(DisplayHeight(m_display, m_screen));
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32,
                                                     DisplayWidth(m_display, m_screen) + FrameAllowance);
    if (m_sameLayout && stride > 0) {
        // A maximised frame reaches past the screen by its borders.
        m_preparedSize = static_cast<std::size_t>(stride) *
                         static_cast<std::size_t>(DisplayHeight(m_display, m_screen) + FrameAllowance);
        m_prepared = std::async(std::launch::async, [size = m_preparedSize, bufferSize = m_bufferSize,
                                                     starter = win32::currentProcessor()] {
            win32::leaveProcessor(starter);
            PreparedPixels prepared = preparePixels(size);
            gdi::prepareDrawnSurfaceMemory(bufferSize);
            return prepared;
        });
    }
    Bool supported = False;
    XkbSetDetectableAutoRepeat(m_display, True, &supported);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    m_helper = XCreateWindow(m_display, m_root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                             CWEventMask, &attributes);
    XSelectInput(m_display, m_root, PropertyChangeMask);
    // The atoms its windows are described with, asked for in one round trip
    // here rather than one each as a window first uses them: the display
    // connection keeps them.
    static const char* const windowAtoms[] = {"WM_PROTOCOLS",
                                              "WM_DELETE_WINDOW",
                                              "WM_STATE",
                                              "UTF8_STRING",
                                              "_NET_WM_PID",
                                              "_NET_WM_PING",
                                              "_NET_WM_ICON",
                                              "_NET_WM_STATE",
                                              "_NET_WM_STATE_MODAL",
                                              "_NET_WM_WINDOW_TYPE",
                                              "_NET_WM_WINDOW_TYPE_NORMAL",
                                              "_NET_WM_WINDOW_TYPE_DIALOG",
                                              "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                                              "_NET_WM_WINDOW_TYPE_TOOLTIP",
                                              "_MOTIF_WM_HINTS",
                                              "_MAVLET_DESCRIBE"};
    Atom interned[std::size(windowAtoms)];
    XInternAtoms(m_display, const_cast<char**>(windowAtoms), static_cast<int>(std::size(windowAtoms)), False,
                 interned);
    m_gc = DefaultGC(m_display, m_screen);
    const char* queries = std::getenv("MAVLET_WINDOW_QUERIES");
    m_answersQueries = queries != nullptr && *queries != '\0';
    m_sharesMemory = m_sameLayout && XShmQueryExtension(m_display);
    // Without the extension the window images go through the connection,
    // and the memory made ahead for sharing is let go unused.
    if (!m_sharesMemory)
        gdi::prepareDrawnSurfaceMemory(m_bufferSize);
}

X11Display::~X11Display() {
    dropPreparedPixels();
    gdi::dropPreparedSurfaceMemory();
    for (auto& [hwnd, shown] : m_windows) {
        releaseSharedImage(shown);
        if (shown.image)
            cairo_surface_destroy(shown.image);
        if (shown.xid)
            XDestroyWindow(m_display, shown.xid);
    }
    for (auto& [name, cursor] : m_cursors)
        XFreeCursor(m_display, cursor);
    XDestroyWindow(m_display, m_helper);
    XCloseDisplay(m_display);
}

SIZE X11Display::screenSize() const {
    return SIZE{DisplayWidth(m_display, m_screen), DisplayHeight(m_display, m_screen)};
}

Shown* X11Display::shownOf(HWND hwnd) {
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : &it->second;
}

HWND X11Display::windowOf(::Window xid) const {
    for (const auto& [hwnd, shown] : m_windows)
        if (shown.xid == xid)
            return hwnd;
    return nullptr;
}

bool X11Display::windowManagerRunning() {
    char name[32];
    std::snprintf(name, sizeof name, "WM_S%d", m_screen);
    return XGetSelectionOwner(m_display, atom(name)) != None;
}

// Frames and dialogs belong to the window manager; pop-ups without a
// caption (menus, dropped lists, tips, the splash) are placed by the
// program and keep out of its way.
void X11Display::makeWindow(HWND hwnd, Shown& shown, int width, int height) {
    const Window* w = wm().find(hwnd);
    const DWORD style = w ? w->style : 0;
    shown.managed = !((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = shown.managed ? False : True;
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | KeyPressMask | KeyReleaseMask | FocusChangeMask |
                            PropertyChangeMask;
    const RECT at = w ? w->rect : RECT{0, 0, width, height};
    shown.xid = XCreateWindow(m_display, m_root, at.left, at.top, static_cast<unsigned>(std::max(width, 1)),
                              static_cast<unsigned>(std::max(height, 1)), 0, CopyFromParent, InputOutput,
                              CopyFromParent, CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask,
                              &attributes);
    shown.placed = at;
    describe(hwnd, shown);
    defineCursor(shown.xid);
}

// What the window manager is told of a window: its kind, its owner, that
// it draws its own frame, where it wants to be, how it closes.
void X11Display::describe(HWND hwnd, Shown& shown) {
    const Window* w = wm().find(hwnd);
    if (!w)
        return;
    XClassHint hint{const_cast<char*>("mavlet"), const_cast<char*>("Mavlet")};
    XSetClassHint(m_display, shown.xid, &hint);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(m_display, shown.xid, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const bool dialog = w->owner != nullptr;
    const Atom type =
        atom(shown.managed ? (dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL")
             : (w->exStyle & WS_EX_TOPMOST) ? "_NET_WM_WINDOW_TYPE_POPUP_MENU"
                                            : "_NET_WM_WINDOW_TYPE_TOOLTIP");
    XChangeProperty(m_display, shown.xid, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    if (!shown.managed)
        return;
    Atom protocols[] = {atom("WM_DELETE_WINDOW"), atom("_NET_WM_PING")};
    XSetWMProtocols(m_display, shown.xid, protocols, 2);
    // The window's own frame is in its image: no decorations of the manager.
    const long motif[5] = {2, 0, 0, 0, 0};
    XChangeProperty(m_display, shown.xid, atom("_MOTIF_WM_HINTS"), atom("_MOTIF_WM_HINTS"), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
    if (w->owner)
        if (Shown* owner = shownOf(topLevelOf(w->owner)))
            XSetTransientForHint(m_display, shown.xid, owner->xid);
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | PPosition;
    if (!(w->style & WS_THICKFRAME)) {
        size->flags |= PMinSize | PMaxSize;
        size->min_width = size->max_width = w->rect.right - w->rect.left;
        size->min_height = size->max_height = w->rect.bottom - w->rect.top;
    }
    XSetWMNormalHints(m_display, shown.xid, size);
    XFree(size);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XSetWMHints(m_display, shown.xid, hints);
    XFree(hints);
    setTitle(shown, w->text);
}

void X11Display::setTitle(Shown& shown, const std::string& title) {
    shown.title = title;
    const std::string utf8 = win32::ansiToUtf8(title);
    XChangeProperty(m_display, shown.xid, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    // WM_NAME in Latin-1: Windows-1252 less its own characters.
    std::string latin1 = title;
    for (char& c : latin1)
        if (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) < 0xA0)
            c = '?';
    XChangeProperty(m_display, shown.xid, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
}

// The window's icon (its own, else its class's) as _NET_WM_ICON: width,
// height, then the pixels as ARGB, not premultiplied.
void X11Display::setIcon(HWND hwnd, Shown& shown) {
    const Window* w = wm().find(hwnd);
    if (!w || !shown.managed)
        return;
    HICON icon = w->bigIcon ? w->bigIcon : w->smallIcon ? w->smallIcon : (w->cls ? w->cls->icon : nullptr);
    auto object =
        icon ? win32::gdi::findObjectAs<win32::gdi::IconObject>(icon, win32::gdi::ObjectKind::Icon) : nullptr;
    if (!object || !object->image)
        return;
    shown.iconSet = true;
    cairo_surface_flush(object->image);
    const unsigned char* data = cairo_image_surface_get_data(object->image);
    const int stride = cairo_image_surface_get_stride(object->image);
    std::vector<unsigned long> property{static_cast<unsigned long>(object->width),
                                        static_cast<unsigned long>(object->height)};
    for (int y = 0; y < object->height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < object->width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            auto unmultiply = [a](std::uint32_t c) {
                return a == 0 ? 0 : std::min<std::uint32_t>(255, c * 255 / a);
            };
            property.push_back((a << 24) | (unmultiply((p >> 16) & 0xFF) << 16) |
                               (unmultiply((p >> 8) & 0xFF) << 8) | unmultiply(p & 0xFF));
        }
    }
    XChangeProperty(m_display, shown.xid, atom("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.data()),
                    static_cast<int>(property.size()));
}

cairo_surface_t* X11Display::createWindowSurface(HWND topLevel, int width, int height) {
    Shown& shown = m_windows[topLevel];
    releaseSharedImage(shown);
    if (shown.image) {
        cairo_surface_destroy(shown.image);
        shown.image = nullptr;
    }
    cairo_surface_t* image = createSharedImage(shown, width, height);
    if (image == nullptr)
        image = gdi::createDrawnSurface(true, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    shown.image = cairo_surface_reference(image);
    if (!shown.xid) {
        makeWindow(topLevel, shown, width, height);
        // A window shown before it had an image shows now.
        if (const Window* w = wm().find(topLevel))
            windowPlaced(topLevel, w->rect, (w->style & WS_VISIBLE) != 0);
    }
    return image;
}

void X11Display::windowSurfaceReleased(HWND topLevel) {
    Shown* shown = shownOf(topLevel);
    if (!shown)
        return;
    releaseSharedImage(*shown);
    if (shown->image) {
        cairo_surface_destroy(shown->image);
        shown->image = nullptr;
    }
    // A window that is going keeps nothing; a window that was resized gets
    // its new image at once.
    const Window* w = wm().find(topLevel);
    if (!w || w->destroying)
        destroy(topLevel);
}

void X11Display::destroy(HWND hwnd) {
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return;
    Shown& shown = it->second;
    if (m_grabbed == hwnd) {
        XUngrabPointer(m_display, CurrentTime);
        m_grabbed = nullptr;
    }
    releaseSharedImage(shown);
    if (shown.image)
        cairo_surface_destroy(shown.image);
    if (shown.xid)
        XDestroyWindow(m_display, shown.xid);
    m_windows.erase(it);
    flush();
}

void X11Display::windowPlaced(HWND topLevel, const RECT& screen, bool visible) {
    Shown* shown = shownOf(topLevel);
    const Window* w = wm().find(topLevel);
    if (!shown || !shown->xid || !w)
        return;
    const bool iconic = w->minimized;
    if (screen.left != shown->placed.left || screen.top != shown->placed.top ||
        screen.right - screen.left != shown->placed.right - shown->placed.left ||
        screen.bottom - screen.top != shown->placed.bottom - shown->placed.top) {
        shown->placed = screen;
        if (shown->managed)
            shown->requested.push_back(screen);
        if (shown->managed && !(w->style & WS_THICKFRAME)) {
            XSizeHints* size = XAllocSizeHints();
            size->flags = USPosition | PPosition | PMinSize | PMaxSize;
            size->min_width = size->max_width = screen.right - screen.left;
            size->min_height = size->max_height = screen.bottom - screen.top;
            XSetWMNormalHints(m_display, shown->xid, size);
            XFree(size);
        }
        XMoveResizeWindow(m_display, shown->xid, screen.left, screen.top,
                          static_cast<unsigned>(std::max<LONG>(screen.right - screen.left, 1)),
                          static_cast<unsigned>(std::max<LONG>(screen.bottom - screen.top, 1)));
    }
    if (visible && !iconic) {
        if (!shown->iconSet)
            setIcon(topLevel, *shown);
        if (!shown->mapped) {
            // A dialog whose owner waits for it is modal to the window manager.
            if (shown->managed && w->owner && !IsWindowEnabled(topLevelOf(w->owner))) {
                const Atom modal = atom("_NET_WM_STATE_MODAL");
                XChangeProperty(m_display, shown->xid, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&modal), 1);
            }
            raiseUnderOwned(topLevel, *shown);
            XMapWindow(m_display, shown->xid);
            shown->mapped = true;
        }
    } else if (shown->mapped) {
        // A manager shows a minimised window as an icon; without one it is
        // only taken off the screen.
        if (visible && iconic && windowManagerRunning())
            XIconifyWindow(m_display, shown->xid, m_screen);
        else
            XUnmapWindow(m_display, shown->xid);
        shown->mapped = false;
    }
    flush();
}

cairo_surface_t* X11Display::createSharedImage(Shown& shown, int width, int height) {
    if (!m_sharesMemory)
        return nullptr;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0 || height <= 0)
        return nullptr;
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    int id = -1;
    void* pixels = nullptr;
    if (const PreparedPixels prepared = takePreparedPixels(size); prepared.id != -1) {
        id = prepared.id;
        pixels = prepared.pixels;
    } else {
        id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id == -1)
            return nullptr;
        pixels = shmat(id, nullptr, 0);
        if (pixels == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return nullptr;
        }
        // All of it is drawn at once: its pages come in one step rather than
        // one at a time as drawing first touches them.
#ifdef MADV_POPULATE_WRITE
        madvise(pixels, size, MADV_POPULATE_WRITE);
#endif
    }
    XShmSegmentInfo segment{0, id, static_cast<char*>(pixels), True};
    sharingRefused = false;
    XSetErrorHandler(noteSharingRefused);
    const Bool attached = XShmAttach(m_display, &segment);
    XSync(m_display, False);
    XSetErrorHandler(ignoreErrors);
    // The segment goes when both sides have let go of it, whatever happens
    // to the program.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached || sharingRefused) {
        shmdt(pixels);
        m_sharesMemory = false;
        dropPreparedPixels();
        return nullptr;
    }
    cairo_surface_t* image = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                 CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(image, &sharedPixelsKey, pixels, detachSharedPixels) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        XShmDetach(m_display, &segment);
        shmdt(pixels);
        return nullptr;
    }
    shown.shared = segment;
    return image;
}

// The prepared memory serves an image that fits in it and needs more than
// half of it (the main window, maximised or nearly); smaller images (the
// splash, menus, dialogs) are made as they come.
PreparedPixels X11Display::takePreparedPixels(std::size_t size) {
    if (!m_prepared.valid() || size > m_preparedSize || size * 2 <= m_preparedSize)
        return {};
    return m_prepared.get();
}

void X11Display::dropPreparedPixels() {
    if (m_prepared.valid())
        discard(m_prepared.get());
}

// The server lets go of a window's shared image; the program's side goes
// with the image's last reference.
void X11Display::releaseSharedImage(Shown& shown) {
    if (shown.shared.shmid == -1)
        return;
    XShmDetach(m_display, &shown.shared);
    shown.shared = XShmSegmentInfo{0, -1, nullptr, False};
}

void X11Display::present(HWND topLevel, const RECT& area) {
    Shown* shown = shownOf(topLevel);
    if (!shown || !shown->image || !shown->xid)
        return;
    const Window* w = wm().find(topLevel);
    if (w && w->text != shown->title && shown->managed)
        setTitle(*shown, w->text);
    cairo_surface_flush(shown->image);
    const int width = cairo_image_surface_get_width(shown->image);
    const int height = cairo_image_surface_get_height(shown->image);
    const int left = std::clamp<int>(area.left, 0, width), right = std::clamp<int>(area.right, 0, width);
    const int top = std::clamp<int>(area.top, 0, height), bottom = std::clamp<int>(area.bottom, 0, height);
    if (left >= right || top >= bottom)
        return;
    // The image's rows go to the server as they are, or pixel by pixel where
    // the screen lays its pixels out otherwise. Its alpha is not shown: a
    // window is opaque.
    unsigned char* data = cairo_image_surface_get_data(shown->image);
    const int stride = cairo_image_surface_get_stride(shown->image);
    const int depth = DefaultDepth(m_display, m_screen);
    if (shown->shared.shmid != -1) {
        XImage* image = XShmCreateImage(m_display, m_visual, static_cast<unsigned>(depth), ZPixmap,
                                        reinterpret_cast<char*>(data), &shown->shared,
                                        static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (image) {
            XShmPutImage(m_display, shown->xid, m_gc, image, left, top, left, top,
                         static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top), False);
            image->data = nullptr;
            XDestroyImage(image);
            // Sent without waiting: the server reads the pixels while the
            // program goes on. A paint that follows lands in the image before
            // the server may have read all of it, but it is presented in its
            // turn, so what the screen shows last is the image as painted.
            // The program waits for the server before it waits for input, so
            // an idle program's windows are on the screen (see pollInput).
            m_lastPut = NextRequest(m_display) - 1;
            XFlush(m_display);
            if (!m_putPending)
                m_putsSince = std::chrono::steady_clock::now();
            m_putPending = true;
            return;
        }
    }
    XImage* image = nullptr;
    std::vector<char> converted;
    if (m_sameLayout) {
        image = XCreateImage(m_display, m_visual, static_cast<unsigned>(depth), ZPixmap, 0,
                             reinterpret_cast<char*>(data), static_cast<unsigned>(width),
                             static_cast<unsigned>(height), 32, stride);
    } else {
        image = XCreateImage(m_display, m_visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                             static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top), 32, 0);
        if (image) {
            converted.resize(static_cast<std::size_t>(image->bytes_per_line) * (bottom - top));
            image->data = converted.data();
            for (int y = top; y < bottom; ++y) {
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
                for (int x = left; x < right; ++x) {
                    const std::uint32_t p = row[x];
                    XColor colour{};
                    colour.red = static_cast<unsigned short>(((p >> 16) & 0xFF) * 257);
                    colour.green = static_cast<unsigned short>(((p >> 8) & 0xFF) * 257);
                    colour.blue = static_cast<unsigned short>((p & 0xFF) * 257);
                    const unsigned long pixel =
                        ((colour.red * m_visual->red_mask / 65535) & m_visual->red_mask) |
                        ((colour.green * m_visual->green_mask / 65535) & m_visual->green_mask) |
                        ((colour.blue * m_visual->blue_mask / 65535) & m_visual->blue_mask);
                    XPutPixel(image, x - left, y - top, pixel);
                }
            }
        }
    }
    if (!image)
        return;
    if (m_sameLayout)
        XPutImage(m_display, shown->xid, m_gc, image, left, top, left, top,
                  static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top));
    else
        XPutImage(m_display, shown->xid, m_gc, image, 0, 0, left, top, static_cast<unsigned>(right - left),
                  static_cast<unsigned>(bottom - top));
    image->data = nullptr; // the pixels are not the image's to free
    XDestroyImage(image);
    flush();
}

void X11Display::defineCursor(::Window xid) {
    if (m_cursor != None)
        XDefineCursor(m_display, xid, m_cursor);
}

void X11Display::bell() {
    XBell(m_display, 0);
    XFlush(m_display);
}

void X11Display::cursorChanged(HCURSOR cursor) {
    const std::string name = cursor ? cursorName(cursor) : "arrow";
    unsigned int shape = XC_left_ptr;
    if (name == "ibeam")
        shape = XC_xterm;
    else if (name == "wait")
        shape = XC_watch;
    else if (name != "arrow")
        shape = XC_hand2; // the program's own cursor is its pointing hand
    Cursor& made = m_cursors[name];
    if (made == None)
        made = XCreateFontCursor(m_display, shape);
    if (made == m_cursor)
        return;
    m_cursor = made;
    for (auto& [hwnd, shown] : m_windows)
        defineCursor(shown.xid);
    flush();
}

void X11Display::focus(::Window xid) {
    m_focusRequest = NextRequest(m_display);
    XSetInputFocus(m_display, xid, RevertToParent, CurrentTime);
}

void X11Display::windowActivated(HWND topLevel) {
    // Whatever the server says of the keyboard from before this is old,
    // even for a window that shows nothing yet.
    m_focusRequest = NextRequest(m_display);
    Shown* shown = shownOf(topLevel);
    if (!shown || !shown->managed)
        return;
    raiseUnderOwned(topLevel, *shown);
    if (shown->mapped) {
        focus(shown->xid);
    } else {
        shown->wantsFocus = true; // once it shows
    }
    flush();
}

// Brings a window to the front under the pictures it owns (the start's
// splash, which showed first and stays over it). Without a window manager
// the pictures are raised and the window is put right under the lowest of
// them in one request, so that it never shows over them, not even between
// two requests; a manager keeps its own order of frames, so there the
// window is raised and its pictures after it.
void X11Display::raiseUnderOwned(HWND topLevel, Shown& shown) {
    const Shown* lowest = nullptr;
    for (HWND other : wm().topLevel) { // top first
        const Shown* owned = isOwnedBy(other, topLevel) ? shownOf(other) : nullptr;
        if (owned && owned->mapped)
            lowest = owned;
    }
    if (lowest && !windowManagerRunning()) {
        raiseOwned(topLevel);
        XWindowChanges changes{};
        changes.sibling = lowest->xid;
        changes.stack_mode = Below;
        XConfigureWindow(m_display, shown.xid, CWSibling | CWStackMode, &changes);
        return;
    }
    XRaiseWindow(m_display, shown.xid);
    raiseOwned(topLevel);
}

void X11Display::raiseOwned(HWND topLevel) {
    const std::vector<HWND> order = wm().topLevel; // top first
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Shown* owned = isOwnedBy(*it, topLevel) ? shownOf(*it) : nullptr;
        if (owned && owned->mapped)
            XRaiseWindow(m_display, owned->xid);
    }
}

// The window holding the pointer gets it wherever the pointer goes, as
// pressing a button gives it while the button is down.
void X11Display::captureChanged(HWND capture) {
    if (capture == nullptr) {
        if (m_grabbed) {
            XUngrabPointer(m_display, CurrentTime);
            m_grabbed = nullptr;
            flush();
        }
        return;
    }
    Shown* shown = shownOf(topLevelOf(capture));
    if (!shown || !shown->mapped)
        return;
    const int grabbed =
        XGrabPointer(m_display, shown->xid, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    m_grabbed = grabbed == GrabSuccess ? topLevelOf(capture) : nullptr;
    flush();
}

// ------------------------------------------------------------ input

bool X11Display::waitForInput(DWORD milliseconds) {
    flush();
    settlePuts();
    dropPreparedPixels();
    gdi::dropPreparedSurfaceMemory();
    if (processPending())
        return true;
    pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
    const int timeout =
        milliseconds == Forever ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
    poll(&fd, 1, timeout);
    return processPending();
}

// A busy program takes what the server has sent so far and paints on while
// the server takes in the images already sent (a window's first image costs
// the server some milliseconds). It waits for the server only when images
// have stayed unsettled for a while, so that a long task's screen keeps up
// with it, and before it waits for input.
void X11Display::pollInput() {
    if (m_putPending && std::chrono::steady_clock::now() - m_putsSince >= MaxPutsUnsettled)
        settlePuts();
    processPending();
    // The events read tell how far the server has come.
    if (m_putPending && LastKnownRequestProcessed(m_display) >= m_lastPut)
        m_putPending = false;
}

// Waits until the server has shown the images sent.
void X11Display::settlePuts() {
    if (!m_putPending)
        return;
    XSync(m_display, False);
    m_putPending = false;
}

// Handles what the server has sent; true when any event came.
bool X11Display::processPending() {
    bool any = false;
    std::vector<XEvent> deferred;
    deferred.swap(m_deferred);
    for (XEvent& event : deferred) {
        any = true;
        handle(event);
    }
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Of a run of pointer moves only the last counts.
        if (event.type == MotionNotify)
            while (XCheckTypedWindowEvent(m_display, event.xmotion.window, MotionNotify, &event)) {
            }
        any = true;
        handle(event);
    }
    return any;
}

void X11Display::handle(XEvent& event) {
    const ::Window xid = event.xany.window;
    const HWND hwnd = windowOf(xid);
    Shown* shown = hwnd ? shownOf(hwnd) : nullptr;
    switch (event.type) {
    case Expose:
        if (shown)
            present(hwnd, RECT{event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                               event.xexpose.y + event.xexpose.height});
        break;
    case MapNotify:
        if (shown) {
            shown->mapped = true;
            if (shown->wantsFocus || wm().active == hwnd) {
                shown->wantsFocus = false;
                focus(shown->xid);
            }
            // Shown again by the manager: the window is restored.
            if (const Window* w = wm().find(hwnd); w && w->minimized)
                PostMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        }
        break;
    case ConfigureNotify:
        if (shown)
            handleConfigure(hwnd, *shown, event.xconfigure);
        break;
    case MotionNotify:
        m_lastTime = event.xmotion.time;
        queueMouseMove(POINT{event.xmotion.x_root, event.xmotion.y_root});
        break;
    case ButtonPress:
    case ButtonRelease:
        m_lastTime = event.xbutton.time;
        handleButton(event.xbutton, event.type == ButtonPress);
        break;
    case KeyPress:
    case KeyRelease:
        m_lastTime = event.xkey.time;
        handleKey(event.xkey, event.type == KeyPress);
        break;
    case FocusIn:
        // The manager gave a window the keyboard: it becomes the active one.
        // A focus change from before the program's own last request is the
        // server's answer to an older request of the program's, not the
        // manager's doing: following it would make the program give the
        // keyboard back and forth between two windows for ever.
        // Nor is the keyboard falling back to the window under the pointer
        // (NotifyPointer), as when a window that had it goes away.
        if (shown && shown->managed && wm().active != hwnd && event.xfocus.mode == NotifyNormal &&
            event.xfocus.detail != NotifyPointer && event.xfocus.serial >= m_focusRequest) {
            const Window* w = wm().find(hwnd);
            if (w && !(w->style & WS_DISABLED) && (w->style & WS_VISIBLE))
                SetActiveWindow(hwnd);
        }
        break;
    case ClientMessage:
        if (shown)
            handleClientMessage(hwnd, event.xclient);
        break;
    case PropertyNotify:
        m_lastTime = event.xproperty.time;
        if (shown && event.xproperty.atom == atom("WM_STATE"))
            handleState(hwnd, *shown);
        break;
    case MappingNotify:
        // Keys were given other symbols (as tools that type do): look them up anew.
        XRefreshKeyboardMapping(&event.xmapping);
        break;
    case SelectionRequest:
        handleSelectionRequest(event.xselectionrequest);
        break;
    case SelectionClear:
        if (event.xselectionclear.selection == atom("CLIPBOARD")) {
            m_ownsClipboard = false;
            m_clipboard.reset();
        }
        break;
    default:
        break;
    }
}

void X11Display::handleButton(const XButtonEvent& event, bool down) {
    const POINT at{event.x_root, event.y_root};
    // The press went to the window the screen shows there. When another
    // hand (the window manager, a task bar) raised it, the program's own
    // order of its windows still has it below: it follows the screen's.
    if (down && !wm().capture) {
        const HWND pressed = windowOf(event.window);
        const Window* w = wm().find(pressed);
        if (w && isTopLevel(*w) && topLevelOf(mouseTargetAt(at)) != pressed)
            placeOnTop(pressed);
    }
    switch (event.button) {
    case Button1:
        queueMouseButton(MouseButton::Left, down, at);
        break;
    case Button2:
        queueMouseButton(MouseButton::Middle, down, at);
        break;
    case Button3:
        queueMouseButton(MouseButton::Right, down, at);
        break;
    case Button4:
    case Button5:
        if (down)
            queueMouseWheel(event.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA, at);
        break;
    default:
        break;
    }
}

void X11Display::handleKey(XKeyEvent& event, bool down) {
    char text[16] = "";
    KeySym keysym = NoSymbol;
    XLookupString(&event, text, sizeof text, &keysym, nullptr);
    // The key itself, whatever the modifiers make it type.
    const KeySym plain = XLookupKeysym(&event, 0);
    X11Key key = x11Key(keysym);
    if (key.virtualKey == 0)
        key.virtualKey = x11Key(plain).virtualKey;
    if (key.virtualKey == 0 && key.character >= 0)
        key.virtualKey = VK_OEM_8;
    if (key.virtualKey == 0)
        return;
    // Control and a letter types its control character.
    if ((event.state & ControlMask) && key.virtualKey >= 'A' && key.virtualKey <= 'Z')
        key.character = key.virtualKey - 'A' + 1;
    const auto held = std::find(m_keysDown.begin(), m_keysDown.end(), event.keycode);
    const bool repeat = down && held != m_keysDown.end();
    if (down && !repeat)
        m_keysDown.push_back(event.keycode);
    else if (!down && held != m_keysDown.end())
        m_keysDown.erase(held);
    queueTypedKey(key.virtualKey, down, key.character, key.extended, repeat);
}

void X11Display::handleConfigure(HWND hwnd, Shown& shown, const XConfigureEvent& event) {
    // Only the manager moves and sizes managed windows besides the program.
    if (!shown.managed)
        return;
    int x = event.x, y = event.y;
    if (!event.send_event) {
        ::Window child = 0;
        XTranslateCoordinates(m_display, shown.xid, m_root, 0, 0, &x, &y, &child);
    }
    const RECT now{x, y, x + event.width, y + event.height};
    auto same = [&now](const RECT& r) {
        return r.left == now.left && r.top == now.top && r.right == now.right && r.bottom == now.bottom;
    };
    // The program's own placements come back in order; older ones are stale.
    const auto confirmed = std::find_if(shown.requested.begin(), shown.requested.end(), same);
    if (confirmed != shown.requested.end()) {
        shown.requested.erase(shown.requested.begin(), confirmed + 1);
        return;
    }
    if (!shown.requested.empty() || same(shown.placed))
        return;
    const Window* w = wm().find(hwnd);
    if (!w || w->minimized)
        return;
    shown.placed = now;
    SetWindowPos(hwnd, nullptr, now.left, now.top, now.right - now.left, now.bottom - now.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void X11Display::handleClientMessage(HWND hwnd, const XClientMessageEvent& event) {
    if (m_answersQueries && event.message_type == atom("_MAVLET_DESCRIBE")) {
        if (const Shown* shown = shownOf(hwnd))
            answerDescribe(hwnd, *shown, event);
        return;
    }
    if (event.message_type != atom("WM_PROTOCOLS"))
        return;
    const Atom protocol = static_cast<Atom>(event.data.l[0]);
    if (protocol == atom("WM_DELETE_WINDOW")) {
        // The manager's close: as the close box, unless a dialog holds the window.
        if (IsWindowEnabled(hwnd))
            PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (protocol == atom("_NET_WM_PING")) {
        XEvent reply{};
        reply.xclient = event;
        reply.xclient.window = m_root;
        XSendEvent(m_display, m_root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
        flush();
    }
}

// What the window shows goes into a property of its X window, after the
// number the asker gave, so that the asker knows the answer is to its
// question. The question is answered by the loop that takes input, so an
// answer also says that the program still takes it.
void X11Display::answerDescribe(HWND hwnd, const Shown& shown, const XClientMessageEvent& event) {
    const std::string text = "serial " + std::to_string(event.data.l[0]) + "\n" + describeWindowTree(hwnd);
    XChangeProperty(m_display, shown.xid, atom("_MAVLET_WINDOW_TREE"), atom("UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    flush();
}

// The manager minimised or restored a window by its own means.
void X11Display::handleState(HWND hwnd, Shown& shown) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, shown.xid, atom("WM_STATE"), 0, 2, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success ||
        !data)
        return;
    const long state = count > 0 ? reinterpret_cast<long*>(data)[0] : 0;
    XFree(data);
    const Window* w = wm().find(hwnd);
    if (!w)
        return;
    if (state == IconicState && !w->minimized)
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

// ------------------------------------------------------------ the clipboard

void X11Display::clipboardChanged(const std::optional<std::string>& text) {
    if (!text)
        return;
    m_clipboard = win32::ansiToUtf8(*text);
    XSetSelectionOwner(m_display, atom("CLIPBOARD"), m_helper, m_lastTime);
    m_ownsClipboard = XGetSelectionOwner(m_display, atom("CLIPBOARD")) == m_helper;
    flush();
}

void X11Display::handleSelectionRequest(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    const Atom utf8 = atom("UTF8_STRING");
    const Atom property = request.property == None ? request.target : request.property;
    if (request.selection == atom("CLIPBOARD") && m_ownsClipboard && m_clipboard) {
        if (request.target == atom("TARGETS")) {
            const Atom targets[] = {atom("TARGETS"), utf8, XA_STRING, atom("TEXT")};
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 4);
            reply.property = property;
        } else if (request.target == utf8 || request.target == atom("TEXT") || request.target == XA_STRING) {
            std::string text = *m_clipboard;
            Atom type = utf8;
            if (request.target == XA_STRING) {
                // Latin-1: the program's text less the characters Windows-1252 adds.
                text = win32::utf8ToAnsi(text);
                for (char& c : text)
                    if (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) < 0xA0)
                        c = '?';
                type = XA_STRING;
            }
            XChangeProperty(m_display, request.requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
            reply.property = property;
        }
    }
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    flush();
}

bool X11Display::outsideClipboardOwned() {
    const ::Window owner = XGetSelectionOwner(m_display, atom("CLIPBOARD"));
    return owner != None && owner != m_helper;
}

std::optional<std::string> X11Display::outsideClipboardText() {
    const Atom clipboard = atom("CLIPBOARD");
    const ::Window owner = XGetSelectionOwner(m_display, clipboard);
    if (owner == None || owner == m_helper)
        return std::nullopt;
    const Atom property = atom("MAVLET_CLIPBOARD");
    XConvertSelection(m_display, clipboard, atom("UTF8_STRING"), property, m_helper, m_lastTime);
    flush();
    // Only the answer is taken now; the rest waits for the loop.
    const auto start = std::chrono::steady_clock::now();
    XEvent event;
    for (;;) {
        if (XCheckTypedWindowEvent(m_display, m_helper, SelectionNotify, &event))
            break;
        while (XCheckTypedEvent(m_display, SelectionRequest, &event))
            handleSelectionRequest(event.xselectionrequest);
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (waited.count() >= ClipboardWaitMs)
            return std::nullopt;
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        poll(&fd, 1, 20);
        XEventsQueued(m_display, QueuedAfterReading);
    }
    if (event.xselection.property == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> text;
    if (XGetWindowProperty(m_display, m_helper, property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 8) {
        const std::string bytes(reinterpret_cast<const char*>(data), count);
        text = type == XA_STRING ? bytes : win32::utf8ToAnsi(bytes);
    }
    if (data)
        XFree(data);
    return text;
}

} // namespace

std::unique_ptr<DisplayDriver> openX11Display(const char* name, std::string* error) {
    ::Display* display = XOpenDisplay(name != nullptr && *name != '\0' ? name : nullptr);
    if (!display) {
        if (error)
            *error = std::string("cannot open the display ") + XDisplayName(name);
        return nullptr;
    }
    return std::make_unique<X11Display>(display);
}

} // namespace win32::user
