#include "platform/testdriver/XvfbSession.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// For the hook that sees the errors of one connection (XESetError); its
// macros would shadow the standard library's.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace testdriver {

namespace {

Display* display(void* connection) {
    return static_cast<Display*>(connection);
}

int quietErrors(Display*, XErrorEvent*) {
    return 0;
}

// What the server said on a session's connection: the requests it refused
// (the last one's error and request codes), and whether the connection broke.
struct ConnectionState {
    long refused = 0;
    int error = 0;
    int request = 0;
    bool gone = false;
};

// Xlib's error hooks name the connection only, so the sessions' states
// are kept by connection.
std::mutex connectionsGuard;
std::map<Display*, ConnectionState>& connections() {
    static std::map<Display*, ConnectionState> states;
    return states;
}

ConnectionState stateOf(Display* d) {
    const std::lock_guard lock(connectionsGuard);
    const auto found = connections().find(d);
    return found == connections().end() ? ConnectionState{} : found->second;
}

// Called for every error on a session's connection, before (and in place
// of) the process's error handler.
int noteRefusal(Display* d, xError* error, XExtCodes*, int*) {
    const std::lock_guard lock(connectionsGuard);
    if (const auto found = connections().find(d); found != connections().end()) {
        ++found->second.refused;
        found->second.error = error->errorCode;
        found->second.request = error->majorCode;
    }
    return 1;
}

// A broken connection ends the process by default; a session's ends only
// the session's input, which says so.
int brokenConnection(Display* d) {
    bool ours = false;
    {
        const std::lock_guard lock(connectionsGuard);
        ours = connections().contains(d);
    }
    if (!ours)
        std::fprintf(stderr, "X connection to %s broken\n", DisplayString(d));
    return 0;
}

void connectionGone(Display* d, void*) {
    const std::lock_guard lock(connectionsGuard);
    if (const auto found = connections().find(d); found != connections().end())
        found->second.gone = true;
}

// Where a key symbol is typed: its key code, and whether Shift is held.
struct KeyPlace {
    KeyCode code = 0;
    bool shifted = false;
};

// The server's keyboard map: the symbols of each key code, read anew for
// each piece of input (another client may have changed it).
class KeyboardMap {
public:
    explicit KeyboardMap(Display* d) {
        XDisplayKeycodes(d, &m_min, &m_max);
        KeySym* symbols = XGetKeyboardMapping(d, static_cast<KeyCode>(m_min), m_max - m_min + 1, &m_perCode);
        if (symbols) {
            m_symbols.assign(symbols, symbols + static_cast<std::size_t>(m_max - m_min + 1) * m_perCode);
            XFree(symbols);
        }
    }

    // The key that types the symbol unshifted, else one that types it with
    // Shift.
    std::optional<KeyPlace> find(KeySym wanted) const {
        for (const bool shifted : {false, true})
            for (int code = m_min; code <= m_max && !m_symbols.empty(); ++code)
                if (symbol(code, shifted) == wanted)
                    return KeyPlace{static_cast<KeyCode>(code), shifted};
        return std::nullopt;
    }

    // A key code without any symbol, from the top; 0 when there is none.
    KeyCode spare() const {
        for (int code = m_max; code >= m_min && !m_symbols.empty(); --code) {
            const auto first = m_symbols.begin() + static_cast<std::ptrdiff_t>(code - m_min) * m_perCode;
            if (std::all_of(first, first + m_perCode, [](KeySym s) { return s == NoSymbol; }))
                return static_cast<KeyCode>(code);
        }
        return 0;
    }

    // Gives a spare key code the symbol, shifted or not, on the server and here.
    void bind(Display* d, KeyCode code, KeySym symbol) {
        KeySym both[2] = {symbol, symbol};
        XChangeKeyboardMapping(d, code, 2, both, 1);
        const auto first = m_symbols.begin() + static_cast<std::ptrdiff_t>(code - m_min) * m_perCode;
        std::fill(first, first + std::min(m_perCode, 2), symbol);
    }

private:
    // The symbol of the first group, unshifted or shifted; a letter listed
    // alone types its capital with Shift.
    KeySym symbol(int code, bool shifted) const {
        const std::size_t at = static_cast<std::size_t>(code - m_min) * m_perCode;
        const KeySym plain = m_symbols[at];
        const KeySym upper = m_perCode > 1 ? m_symbols[at + 1] : NoSymbol;
        if (!shifted)
            return plain;
        if (upper != NoSymbol)
            return upper;
        KeySym lower = NoSymbol, capital = NoSymbol;
        XConvertCase(plain, &lower, &capital);
        return capital != lower ? capital : NoSymbol;
    }

    int m_min = 0, m_max = 0, m_perCode = 0;
    std::vector<KeySym> m_symbols;
};

// Presses the keys of the symbols in turn, Shift first for one typed
// shifted, and releases them in the opposite order. A symbol no key types
// gets a spare key code. Nothing goes when a symbol cannot be given a key.
std::string pressTogether(Display* d, KeyboardMap& keyboard, const std::vector<KeySym>& symbols) {
    std::vector<KeyCode> pressed;
    bool shiftDown = false;
    for (const KeySym symbol : symbols) {
        std::optional<KeyPlace> place = keyboard.find(symbol);
        if (!place) {
            const KeyCode spare = keyboard.spare();
            if (spare == 0) {
                char name[16];
                std::snprintf(name, sizeof name, "0x%lx", symbol);
                return std::string("the keyboard has no key for the symbol ") + name +
                       " and no spare key code to give it";
            }
            keyboard.bind(d, spare, symbol);
            place = KeyPlace{spare, false};
        }
        if (place->shifted && !shiftDown) {
            const std::optional<KeyPlace> shift = keyboard.find(XK_Shift_L);
            if (!shift)
                return "the keyboard has no Shift key";
            pressed.push_back(shift->code);
            shiftDown = true;
        }
        if (symbol == XK_Shift_L || symbol == XK_Shift_R)
            shiftDown = true;
        pressed.push_back(place->code);
    }
    for (const KeyCode code : pressed)
        XTestFakeKeyEvent(d, code, True, CurrentTime);
    for (auto code = pressed.rbegin(); code != pressed.rend(); ++code)
        XTestFakeKeyEvent(d, *code, False, CurrentTime);
    return {};
}

// The X names of keys, and the short names of modifiers.
std::optional<KeySym> keySymbolNamed(const std::string& name) {
    static const std::map<std::string, KeySym> shortNames = {
        {"alt", XK_Alt_L},     {"ctrl", XK_Control_L}, {"control", XK_Control_L},
        {"shift", XK_Shift_L}, {"meta", XK_Meta_L},    {"super", XK_Super_L}};
    if (const auto found = shortNames.find(name); found != shortNames.end())
        return found->second;
    const KeySym symbol = XStringToKeysym(name.c_str());
    return symbol == NoSymbol ? std::nullopt : std::optional<KeySym>(symbol);
}

// The key symbols that type a UTF-8 text, one a character; the first
// thing that cannot be typed otherwise.
std::vector<KeySym> symbolsTyping(const std::string& text, std::string& problem) {
    std::vector<KeySym> symbols;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            problem = "the text is not UTF-8 at byte " + std::to_string(i);
            return {};
        }
        unsigned long character = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            character =
                character << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (character == '\n')
            symbols.push_back(XK_Return);
        else if (character == '\t')
            symbols.push_back(XK_Tab);
        else if ((character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF))
            symbols.push_back(character); // Latin-1 characters are their own symbols
        else if (character >= 0x100)
            symbols.push_back(0x01000000 | character);
        else {
            problem = "no key types the character " + std::to_string(character);
            return {};
        }
    }
    return symbols;
}

std::string windowName(Display* d, Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        name.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    if (name.empty()) {
        char* fetched = nullptr;
        if (XFetchName(d, w, &fetched) && fetched) {
            name = fetched;
            XFree(fetched);
        }
    }
    return name;
}

// The bits of a mask, as a shift and a width.
void maskBits(std::uint32_t mask, int& shift, int& width) {
    shift = 0;
    width = 0;
    if (mask == 0)
        return;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1u) {
        mask >>= 1;
        ++width;
    }
}

std::uint32_t channel(std::uint32_t pixel, int shift, int width) {
    if (width == 0)
        return 0;
    const std::uint32_t value = (pixel >> shift) & ((1u << width) - 1);
    return width >= 8 ? value >> (width - 8) : value * 255 / ((1u << width) - 1);
}

// A rectangle of the screen.
struct Area {
    int left = 0, top = 0, width = 0, height = 0;
};

// The server's pixels as an RGB24 image.
cairo_surface_t* imageFromXImage(XImage* pixels) {
    int redShift, redWidth, greenShift, greenWidth, blueShift, blueWidth;
    maskBits(static_cast<std::uint32_t>(pixels->red_mask), redShift, redWidth);
    maskBits(static_cast<std::uint32_t>(pixels->green_mask), greenShift, greenWidth);
    maskBits(static_cast<std::uint32_t>(pixels->blue_mask), blueShift, blueWidth);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels->width, pixels->height);
    unsigned char* out = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < pixels->height; ++y) {
        auto* target = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < pixels->width; ++x) {
            const auto pixel = static_cast<std::uint32_t>(XGetPixel(pixels, x, y));
            target[x] = channel(pixel, redShift, redWidth) << 16 |
                        channel(pixel, greenShift, greenWidth) << 8 | channel(pixel, blueShift, blueWidth);
        }
    }
    cairo_surface_mark_dirty(image);
    return image;
}

// The screen of the display (or an area within it) as it stands, read on a
// connection of its own; null when it cannot be read.
cairo_surface_t* picture(const std::string& displayName, std::optional<Area> area) {
    if (displayName.empty())
        return nullptr;
    Display* d = XOpenDisplay(displayName.c_str());
    if (!d)
        return nullptr;
    const int screenWidth = DisplayWidth(d, DefaultScreen(d));
    const int screenHeight = DisplayHeight(d, DefaultScreen(d));
    const Area wanted = area.value_or(Area{0, 0, screenWidth, screenHeight});
    cairo_surface_t* image = nullptr;
    if (wanted.left >= 0 && wanted.top >= 0 && wanted.width > 0 && wanted.height > 0 &&
        wanted.left + wanted.width <= screenWidth && wanted.top + wanted.height <= screenHeight) {
        XImage* pixels =
            XGetImage(d, DefaultRootWindow(d), wanted.left, wanted.top, static_cast<unsigned>(wanted.width),
                      static_cast<unsigned>(wanted.height), AllPlanes, ZPixmap);
        if (pixels) {
            image = imageFromXImage(pixels);
            XDestroyImage(pixels);
        }
    }
    XCloseDisplay(d);
    return image;
}

} // namespace

bool XvfbSession::installed() {
    return programInstalled("Xvfb");
}

XvfbSession::XvfbSession(int width, int height) {
    if (!installed()) {
        m_problem = "Xvfb is not installed";
        return;
    }
    // The server picks a free display number and tells it on its output.
    m_server = std::make_unique<ChildProcess>(std::vector<std::string>{
        "Xvfb", "-displayfd", "1", "-screen", "0",
        std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"});
    if (!m_server->started() ||
        !waitUntil(
            [this] { return m_server->output().find('\n') != std::string::npos || !m_server->running(); },
            20000) ||
        m_server->output().find('\n') == std::string::npos) {
        m_problem = "Xvfb did not start: " + m_server->errors();
        return;
    }
    m_name = ":" + m_server->output().substr(0, m_server->output().find('\n'));
    XSetErrorHandler(quietErrors);
    XSetIOErrorHandler(brokenConnection);
    Display* d = XOpenDisplay(m_name.c_str());
    if (!d) {
        m_problem = "cannot open " + m_name;
        return;
    }
    m_display = d;
    {
        const std::lock_guard lock(connectionsGuard);
        connections()[d] = {};
    }
    XESetError(d, XAddExtension(d)->extension, noteRefusal);
    XSetIOErrorExitHandler(d, connectionGone, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    m_canFakeInput = XTestQueryExtension(d, &event, &error, &major, &minor);
    // A key is pressed and released at once, but a server starved of the
    // processor on a loaded machine can take the half-second between the
    // two for a key held down and type it twice: a person's keyboard never
    // repeats a key that quickly let go.
    XAutoRepeatOff(d);
    XSync(d, False);
}

XvfbSession::~XvfbSession() {
    if (m_display) {
        {
            const std::lock_guard lock(connectionsGuard);
            connections().erase(display(m_display));
        }
        XCloseDisplay(display(m_display));
    }
    m_server.reset();
}

void XvfbSession::listenForBells() {
    const std::lock_guard lock(m_connection);
    if (!m_display)
        return;
    Display* d = display(m_display);
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(d, &opcode, &m_xkbEvent, &error, &major, &minor)) {
        m_xkbEvent = -1;
        return;
    }
    XkbSelectEvents(d, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(d, False);
    m_bells = 0;
}

int XvfbSession::bellsRung(int atLeast, int timeoutMs) {
    if (!m_display || m_xkbEvent < 0)
        return -1;
    Display* d = display(m_display);
    const auto count = [&] {
        const std::lock_guard lock(m_connection);
        XSync(d, False);
        while (XPending(d) > 0) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type == m_xkbEvent && reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify)
                ++m_bells;
        }
        return m_bells >= atLeast;
    };
    if (!count())
        waitUntil(count, timeoutMs);
    const std::lock_guard lock(m_connection);
    return m_bells;
}

std::vector<XWindowInfo> XvfbSession::windows() {
    std::vector<XWindowInfo> found;
    const std::lock_guard lock(m_connection);
    if (!m_display)
        return found;
    Display* d = display(m_display);
    XSync(d, False);
    // The order and the states are read with the server held, so that they
    // are of one moment: a window mapped between the two would otherwise
    // seem to show where it stood before it was placed.
    XGrabServer(d);
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) {
        XUngrabServer(d);
        XFlush(d);
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        XWindowInfo info;
        info.id = children[i];
        info.name = windowName(d, children[i]);
        XClassHint hint{};
        if (XGetClassHint(d, children[i], &hint)) {
            info.klass = hint.res_class ? hint.res_class : "";
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        info.x = attributes.x;
        info.y = attributes.y;
        info.width = attributes.width;
        info.height = attributes.height;
        info.viewable = true;
        info.overrideRedirect = attributes.override_redirect != False;
        found.push_back(info);
    }
    XUngrabServer(d);
    XFlush(d);
    if (children)
        XFree(children);
    return found;
}

std::optional<XWindowInfo> XvfbSession::waitForWindow(const std::string& name, int timeoutMs, bool exact) {
    std::optional<XWindowInfo> result;
    waitUntil(
        [&] {
            for (const XWindowInfo& window : windows())
                if (!window.overrideRedirect &&
                    (exact ? window.name == name : window.name.find(name) != std::string::npos)) {
                    result = window;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return result;
}

bool XvfbSession::waitForWindowGone(const std::string& name, int timeoutMs, bool exact) {
    return waitUntil(
        [&] {
            for (const XWindowInfo& window : windows())
                if (exact ? window.name == name : window.name.find(name) != std::string::npos)
                    return false;
            return true;
        },
        timeoutMs);
}

std::vector<XWindowInfo> XvfbSession::waitForPopups(std::size_t count, int timeoutMs) {
    std::vector<XWindowInfo> popups;
    waitUntil(
        [&] {
            popups.clear();
            for (const XWindowInfo& window : windows())
                if (window.overrideRedirect)
                    popups.push_back(window);
            return popups.size() == count;
        },
        timeoutMs);
    return popups;
}

std::string XvfbSession::inputProblem(bool faked) const {
    if (!m_display)
        return m_problem.empty() ? "no X server" : m_problem;
    if (stateOf(display(m_display)).gone)
        return "the connection to the X server " + m_name + " is gone" +
               (m_server->running() ? "" : " (the server ended)");
    if (faked && !m_canFakeInput)
        return "the X server " + m_name + " has no XTest extension to take input from";
    return {};
}

InputSent XvfbSession::taken(long refusedBefore) {
    Display* d = display(m_display);
    XSync(d, False);
    if (std::string problem = inputProblem(false); !problem.empty())
        return {problem};
    const ConnectionState state = stateOf(d);
    if (state.refused == refusedBefore)
        return {};
    char text[160] = "";
    XGetErrorText(d, state.error, text, sizeof text);
    return {"the X server refused it: " + std::string(text) + " (request " + std::to_string(state.request) +
            ")"};
}

InputSent XvfbSession::send(bool faked, const std::function<std::string(_XDisplay*)>& input) {
    const std::lock_guard lock(m_connection);
    if (std::string problem = inputProblem(faked); !problem.empty())
        return {problem};
    Display* d = display(m_display);
    const long refused = stateOf(d).refused;
    const std::string problem = input(d);
    InputSent sent = taken(refused);
    if (sent && !problem.empty())
        sent.problem = problem;
    return sent;
}

InputSent XvfbSession::movePointer(int x, int y) {
    return send(true, [&](Display* d) {
        XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
        return std::string();
    });
}

InputSent XvfbSession::sendButton(int button, bool press, bool release) {
    return send(true, [&](Display* d) {
        if (press)
            XTestFakeButtonEvent(d, static_cast<unsigned>(button), True, CurrentTime);
        if (release)
            XTestFakeButtonEvent(d, static_cast<unsigned>(button), False, CurrentTime);
        return std::string();
    });
}

InputSent XvfbSession::pressButton(int button) {
    return sendButton(button, true, false);
}

InputSent XvfbSession::releaseButton(int button) {
    return sendButton(button, false, true);
}

InputSent XvfbSession::clickButton(int button) {
    return sendButton(button, true, true);
}

InputSent XvfbSession::click(int x, int y) {
    // The move and the click go to the server in that order on one
    // connection, so the click lands where the pointer went.
    return send(true, [&](Display* d) {
        XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
        XTestFakeButtonEvent(d, Button1, True, CurrentTime);
        XTestFakeButtonEvent(d, Button1, False, CurrentTime);
        return std::string();
    });
}

InputSent XvfbSession::type(const std::string& text) {
    std::string problem;
    const std::vector<KeySym> symbols = symbolsTyping(text, problem);
    if (!problem.empty())
        return {problem};
    return send(true, [&](Display* d) {
        KeyboardMap keyboard(d);
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            // A person's pace: each key pressed and released at once (never
            // held long enough to repeat), then a pause before the next.
            if (i > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::string failed = pressTogether(d, keyboard, {symbols[i]}); !failed.empty())
                return failed;
            XFlush(d);
        }
        return std::string();
    });
}

InputSent XvfbSession::key(const std::string& name) {
    std::vector<KeySym> symbols;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t plus = name.find('+', start + 1); // "+" alone, or at the end, is the plus key
        const std::string part =
            name.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const std::optional<KeySym> symbol = keySymbolNamed(part);
        if (!symbol)
            return {"no key is named \"" + part + "\""};
        symbols.push_back(*symbol);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    return send(true, [&](Display* d) {
        KeyboardMap keyboard(d);
        return pressTogether(d, keyboard, symbols);
    });
}

InputSent XvfbSession::raiseWindow(unsigned long window) {
    return send(false, [&](Display* d) {
        XRaiseWindow(d, window);
        return std::string();
    });
}

cairo_surface_t* XvfbSession::screenshot() {
    return picture(m_name, std::nullopt);
}

cairo_surface_t* XvfbSession::screenshot(int left, int top, int width, int height) {
    return picture(m_name, Area{left, top, width, height});
}

void XvfbSession::closeWindow(unsigned long window) {
    const std::lock_guard lock(m_connection);
    if (!m_display)
        return;
    Display* d = display(m_display);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &request);
    // Waited for, so that a refusal (a window gone meanwhile) is not taken
    // for a refusal of the input after it.
    XSync(d, False);
}

bool XvfbSession::saveScreenshot(const std::string& path) {
    cairo_surface_t* shot = screenshot();
    if (!shot)
        return false;
    const bool saved = cairo_surface_write_to_png(shot, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(shot);
    return saved;
}

std::optional<std::string> XvfbSession::describe(unsigned long window, int timeoutMs) {
    if (!m_display)
        return std::nullopt;
    Display* d = display(m_display);
    std::unique_lock lock(m_connection);
    const Atom property = XInternAtom(d, "_MAVLET_WINDOW_TREE", False);
    const std::string expected = "serial " + std::to_string(++m_serial) + "\n";
    XDeleteProperty(d, window, property);
    XEvent question{};
    question.xclient.type = ClientMessage;
    question.xclient.window = window;
    question.xclient.message_type = XInternAtom(d, "_MAVLET_DESCRIBE", False);
    question.xclient.format = 32;
    question.xclient.data.l[0] = m_serial;
    XSendEvent(d, window, False, NoEventMask, &question);
    XFlush(d);
    lock.unlock();
    std::optional<std::string> answer;
    waitUntil(
        [&] {
            const std::lock_guard polling(m_connection);
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d, window, property, 0, 1 << 22, False, AnyPropertyType, &type, &format,
                                   &count, &after, &data) == Success &&
                data && format == 8) {
                std::string text(reinterpret_cast<const char*>(data), count);
                if (text.starts_with(expected))
                    answer = text.substr(expected.size());
            }
            if (data)
                XFree(data);
            // A window that went away meanwhile (a progress window closing,
            // a message answered) shows nothing: that is its answer.
            XWindowAttributes attributes{};
            if (!answer &&
                (!XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable))
                answer = std::string();
            return answer.has_value();
        },
        timeoutMs);
    return answer;
}

long differingPixels(cairo_surface_t* a, int ax, int ay, cairo_surface_t* b, int bx, int by, int width,
                     int height) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const unsigned char* da = cairo_image_surface_get_data(a);
    const unsigned char* db = cairo_image_surface_get_data(b);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    long differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto pa =
                reinterpret_cast<const std::uint32_t*>(da + static_cast<std::size_t>(ay + y) * sa)[ax + x];
            const auto pb =
                reinterpret_cast<const std::uint32_t*>(db + static_cast<std::size_t>(by + y) * sb)[bx + x];
            if ((pa & 0xFFFFFF) != (pb & 0xFFFFFF))
                ++differing;
        }
    return differing;
}

} // namespace testdriver
