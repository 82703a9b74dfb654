#pragma once

// An X server of the test's own (Xvfb, on a display number it picks itself)
// and what a person does and sees on it: the pointer moved, buttons clicked,
// keys pressed and text typed (sent with the server's XTest extension from
// the session's own connection), the top-level windows with their names,
// places and whether they show, and pictures of the screen as images. Every wait
// is bounded; nothing waits on the wall clock otherwise, but for the pace of
// typing. The connection is the session's: the calls of several threads on
// one session take turns on it.

#include "platform/testdriver/ChildProcess.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
struct _XDisplay;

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

// Whether a piece of input reached the X server; why not otherwise.
struct InputSent {
    std::string problem; // empty when it went
    explicit operator bool() const { return problem.empty(); }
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
    // Waits until no viewable window's name holds (or is) `name`; the
    // default bound, as the one above, allows for a busy machine.
    bool waitForWindowGone(const std::string& name, int timeoutMs = 60000, bool exact = false);
    // Waits until `count` pop-ups the program placed itself (menus, lists,
    // tips) show.
    std::vector<XWindowInfo> waitForPopups(std::size_t count, int timeoutMs = 60000);

    // A person's hands on the server. Each returns once the server has
    // taken the input (it has reached the windows' programs' queues then, in
    // the order sent), or says why it did not go.
    //
    // Moves the pointer there.
    InputSent movePointer(int x, int y);
    // Presses, releases, or presses and releases a pointer button where the
    // pointer is: 1 the left, 2 the middle, 3 the right, 4 and 5 the wheel
    // turned up and down.
    InputSent pressButton(int button);
    InputSent releaseButton(int button);
    InputSent clickButton(int button);
    // Moves the pointer there and clicks the left button.
    InputSent click(int x, int y);
    // Types the text (UTF-8) into whatever has the keyboard, a character
    // every 20 ms as a quick typist types. A character the server's keyboard
    // has no key for gets a spare key code of its own, kept for the rest of
    // the session (a program may look a key up only when it takes it).
    InputSent type(const std::string& text);
    // Presses keys by their X names joined with '+', released in the
    // opposite order ("Escape", "Return", "alt+f", "shift+Tab"); alt, ctrl,
    // control, shift, meta and super name the left ones.
    InputSent key(const std::string& name);
    // Raises a window above the others, as a task bar does without asking
    // the program.
    InputSent raiseWindow(unsigned long window);

    // Asks a window to close as a window manager's close button does
    // (WM_DELETE_WINDOW).
    void closeWindow(unsigned long window);

    // The whole screen as it stands, as an RGB24 image (owned by the caller);
    // null when it cannot be read.
    cairo_surface_t* screenshot();
    // A rectangle of it, which must lie within the screen. A picture is read
    // on a connection of its own, so that any thread may take one, and costs
    // the time of its pixels alone: a journey may read the screen many times
    // a second, however busy the machine.
    cairo_surface_t* screenshot(int left, int top, int width, int height);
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
    // What keeps input from going now (`faked`: input the server takes as
    // a device's); empty when it can.
    std::string inputProblem(bool faked = true) const;
    // Waits until the server has taken what was sent since it had refused
    // `refusedBefore` requests of the connection; why not otherwise.
    InputSent taken(long refusedBefore);
    // Sends input on the connection, in turn with other threads: `input`
    // makes the requests and answers what kept any of them from going.
    InputSent send(bool faked, const std::function<std::string(_XDisplay*)>& input);
    InputSent sendButton(int button, bool press, bool release);

    std::unique_ptr<ChildProcess> m_server;
    void* m_display = nullptr; // the test's own connection
    std::mutex m_connection;   // taken by every use of m_display
    bool m_canFakeInput = false;
    std::string m_name;
    std::string m_problem;
    long m_serial = 0;
    int m_xkbEvent = -1; // the XKB extension's event code, once listening for bells
    int m_bells = 0;
};

// The number of pixels that differ between `a` at (ax, ay) and `b` at
// (bx, by) over width x height, colours compared without alpha.
long differingPixels(cairo_surface_t* a, int ax, int ay, cairo_surface_t* b, int bx, int by, int width,
                     int height);

} // namespace testdriver
