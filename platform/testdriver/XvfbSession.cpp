#include "platform/testdriver/XvfbSession.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace testdriver {

namespace {

Display* display(void* connection) {
    return static_cast<Display*>(connection);
}

int quietErrors(Display*, XErrorEvent*) {
    return 0;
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

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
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
    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display)
        m_problem = "cannot open " + m_name;
}

XvfbSession::~XvfbSession() {
    if (m_display)
        XCloseDisplay(display(m_display));
    m_server.reset();
}

void XvfbSession::listenForBells() {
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
    return m_bells;
}

std::vector<XWindowInfo> XvfbSession::windows() {
    std::vector<XWindowInfo> found;
    if (!m_display)
        return found;
    Display* d = display(m_display);
    XSync(d, False);
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count))
        return found;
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

ProcessResult XvfbSession::xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    // Starting a program is slow on a busy machine: xdotool took about a
    // second a click at a load of twenty, and now and then over twenty.
    // Its bound is that of the journeys' other waits.
    return runProgram(std::move(arguments), {{"DISPLAY", m_name}}, 60000);
}

ProcessResult XvfbSession::click(int x, int y) {
    // The move and the click go to the server in that order on one
    // connection, so the click lands where the pointer went without
    // waiting to see it there.
    return xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

ProcessResult XvfbSession::type(const std::string& text) {
    return xdotool({"type", "--delay", "20", text});
}

ProcessResult XvfbSession::key(const std::string& name) {
    return xdotool({"key", name});
}

cairo_surface_t* XvfbSession::screenshot() {
    const ProcessResult dump = runProgram({"xwd", "-root", "-silent", "-display", m_name}, {}, 20000);
    return dump.exitCode == 0 ? imageFromXwd(dump.out) : nullptr;
}

void XvfbSession::closeWindow(unsigned long window) {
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
    XFlush(d);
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
    std::optional<std::string> answer;
    waitUntil(
        [&] {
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

cairo_surface_t* imageFromXwd(const std::string& bytes) {
    if (bytes.size() < 100)
        return nullptr;
    const std::uint32_t headerSize = bigEndian(bytes, 0);
    const std::uint32_t width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
    const std::uint32_t byteOrder = bigEndian(bytes, 28), bitsPerPixel = bigEndian(bytes, 44);
    const std::uint32_t bytesPerLine = bigEndian(bytes, 48);
    const std::uint32_t redMask = bigEndian(bytes, 56), greenMask = bigEndian(bytes, 60),
                        blueMask = bigEndian(bytes, 64);
    const std::uint32_t colours = bigEndian(bytes, 76);
    const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
    if (bitsPerPixel != 32 || bytes.size() < start + static_cast<std::size_t>(bytesPerLine) * height)
        return nullptr;
    int redShift, redWidth, greenShift, greenWidth, blueShift, blueWidth;
    maskBits(redMask, redShift, redWidth);
    maskBits(greenMask, greenShift, greenWidth);
    maskBits(blueMask, blueShift, blueWidth);
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
    unsigned char* out = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(bytes.data() + start +
                                                                 static_cast<std::size_t>(y) * bytesPerLine);
        auto* target = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * stride);
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + x * 4;
            const std::uint32_t pixel =
                byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24)
                               : (static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            target[x] = channel(pixel, redShift, redWidth) << 16 |
                        channel(pixel, greenShift, greenWidth) << 8 | channel(pixel, blueShift, blueWidth);
        }
    }
    cairo_surface_mark_dirty(image);
    return image;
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
