#pragma once

// An X server of the test's own (Xvfb, on a display number it picks itself)
// and what a person does and sees on it: the X tools that move the pointer,
// click and type (xdotool), the top-level windows with their names, places
// and whether they show, and screenshots (xwd) as images. Every wait is
// bounded; nothing waits on the wall clock otherwise.

#include "platform/testdriver/ChildProcess.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace testdriver {

struct XWindowInfo {
    unsigned long id = 0;
    std::string name;  // _NET_WM_NAME, else WM_NAME (UTF-8)
    std::string klass; // the class part of WM_CLASS
    int x = 0, y = 0;  // on the screen
    int width = 0, height = 0;
    bool viewable = false;
    bool overrideRedirect = false;
};

class XvfbSession {
public:
    // Starts the server with a screen of that size; check available().
    explicit XvfbSession(int width = 1024, int height = 768);
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // Whether Xvfb is installed at all (tests skip without it).
    static bool installed();
    // Whether the server runs; why not otherwise.
    bool available() const { return m_display != nullptr; }
    const std::string& problem() const { return m_problem; }
    // ":<n>"
    const std::string& displayName() const { return m_name; }

    // The viewable top-level windows, bottom first.
    std::vector<XWindowInfo> windows();
    // The first viewable top-level window whose name holds `name` (or is
    // `name`, when exact), waited for at most timeoutMs. The default bound
    // allows for a start of the sanitized program on a busy machine.
    std::optional<XWindowInfo> waitForWindow(const std::string& name, int timeoutMs = 60000,
                                             bool exact = false);
    // Waits until no viewable window's name holds (or is) `name`.
    bool waitForWindowGone(const std::string& name, int timeoutMs = 20000, bool exact = false);
    // Waits until `count` pop-ups the program placed itself (menus, lists,
    // tips) show.
    std::vector<XWindowInfo> waitForPopups(std::size_t count, int timeoutMs = 20000);

    // Runs xdotool with these arguments on this display.
    ProcessResult xdotool(std::vector<std::string> arguments);
    // Moves the pointer there and clicks the left button. Each of these
    // answers how xdotool ended, for a caller that must know the input went.
    ProcessResult click(int x, int y);
    // Types the text into whatever has the keyboard.
    ProcessResult type(const std::string& text);
    // Presses a key by its X name ("Escape", "Return", "alt+f").
    ProcessResult key(const std::string& name);

    // Asks a window to close as a window manager's close button does
    // (WM_DELETE_WINDOW).
    void closeWindow(unsigned long window);

    // The whole screen as xwd takes it, as an RGB24 image (owned by the caller).
    cairo_surface_t* screenshot();
    // The whole screen saved as a PNG file; false when it could not be.
    bool saveScreenshot(const std::string& path);

    // Starts counting the rings of the server's bell (a program's beeps);
    // bellsRung then answers how many rang since, waiting at most timeoutMs
    // for at least `atLeast` of them. -1 when the server cannot tell (no XKB).
    void listenForBells();
    int bellsRung(int atLeast = 0, int timeoutMs = 0);

    // What a window of the program shows, as the program itself describes
    // it when it answers window queries (MAVLET_WINDOW_QUERIES set; the
    // lines of win32/user/WindowTree.h); nothing when no answer came within
    // timeoutMs. The question is answered by the program's input loop, so
    // an answer also says that the program takes input; a window that is
    // gone or no longer shown before it answered shows nothing (an empty
    // answer), whatever the program does.
    std::optional<std::string> describe(unsigned long window, int timeoutMs = 10000);

private:
    std::unique_ptr<ChildProcess> m_server;
    void* m_display = nullptr; // the test's own connection
    std::string m_name;
    std::string m_problem;
    long m_serial = 0;
    int m_xkbEvent = -1; // the XKB extension's event code, once listening for bells
    int m_bells = 0;
};

// The bytes of an xwd dump of a 24- or 32-bit TrueColor screen as an RGB24
// image; null when it cannot be read.
cairo_surface_t* imageFromXwd(const std::string& bytes);

// The number of pixels that differ between `a` at (ax, ay) and `b` at
// (bx, by) over width x height, colours compared without alpha.
long differingPixels(cairo_surface_t* a, int ax, int ay, cairo_surface_t* b, int bx, int by, int width,
                     int height);

} // namespace testdriver
