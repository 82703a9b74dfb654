#pragma once

// What the window system offers beyond the Win32 functions: the hooks the
// class library (MFC) and the test driver plug into. The program's own code
// does not use these.

#include "platform/win32/user/UserTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace win32::gdi {
class Journal;
}

namespace win32::user {

// ---------------------------------------------------------------- message loops

// A filter sees each message a loop has retrieved before it is translated and
// dispatched, and answers true when it consumed the message. Every loop of
// the platform (a modal dialog's, a message box's, the application's, the
// test driver's pumping) hands its messages to processMessage, which asks the
// innermost loop's filter, then translates and dispatches.
using MessageFilter = std::function<bool(MSG&)>;

void processMessage(MSG& msg);

// The filter of the outermost loop: the class library's pre-translation of
// messages (walking the windows from the target up to its top-level window).
void setApplicationFilter(MessageFilter filter);

// Pushes a loop's filter for as long as the object lives.
class ScopedMessageFilter {
public:
    explicit ScopedMessageFilter(MessageFilter filter);
    ~ScopedMessageFilter();
    ScopedMessageFilter(const ScopedMessageFilter&) = delete;
    ScopedMessageFilter& operator=(const ScopedMessageFilter&) = delete;
};

// The application's idle processing (CWinApp::OnIdle): called with 0, 1, 2 ...
// while it answers true, by whoever pumps messages until the queue is idle.
void setApplicationIdle(std::function<bool(long count)> onIdle);
bool runApplicationIdle(long count);
// Whether the application's idle processing has work left (set by the
// application's message loop): what it was given is not all done yet.
void setIdleWorkPending(bool pending);
bool idleWorkPending();

// Retrieves and processes messages until nothing is queued, no window needs
// painting and no timer is due, then runs the application's idle processing;
// repeats while that produced new messages. Answers false when WM_QUIT was
// retrieved (it is posted again for the outer loop).
bool pumpUntilIdle();

// True when PeekMessageA would find something now.
bool hasPendingMessages();

// True while the program is amid something: a window procedure is running,
// or a modal loop is (a dialog's or a message box's). What another program
// asks of this one waits until it is not, so that it never cuts into a
// question or a command half done.
bool busyWithMessage();

// ---------------------------------------------------------------- modal loops

// Shows the dialog and processes its messages through `filter` (for a plain
// dialog: IsDialogMessageA) until EndDialog ends it; answers EndDialog's
// result. The caller creates the dialog, disables its owner and destroys it
// afterwards.
INT_PTR runModalLoop(HWND dialog, MessageFilter filter);

// As a modal dialog or message box ends, with its owner enabled again: the
// window the person was in before the dialog took the activation is active
// again (a window that came up while the dialog ran, as a report of the
// dialog's work, when it was), else the owner. Nothing changes when another
// window than the dialog is active by then.
void returnFromModal(HWND dialog, HWND owner);

// The name of the template a dialog was made from ("#123" for an integer id),
// for the test driver's matching.
void setDialogTemplateName(HWND dialog, std::string name);
std::string dialogTemplateName(HWND dialog);

struct ModalRequest {
    enum Kind { Dialog, MessageBox } kind = Dialog;
    HWND window = nullptr; // the dialog; NULL for a message box
    HWND owner = nullptr;
    std::string templateName;
    std::string caption;
    std::string text; // a message box's text
    UINT type = 0;    // a message box's MB_ flags
};

// In tests every modal loop asks the handler instead of waiting for input:
// runDialog acts on the dialog as a user would and must end it (the loop then
// returns at once); answerMessageBox gives a message box's answer. Without a
// handler the loops wait for real input.
class ModalHandler {
public:
    virtual ~ModalHandler() = default;
    virtual void runDialog(const ModalRequest& request) = 0;
    virtual int answerMessageBox(const ModalRequest& request) = 0;
    // A modal loop that was not ended by runDialog: report it; the loop ends
    // the dialog with IDCANCEL.
    virtual void dialogLeftOpen(const ModalRequest& request) = 0;
};
ModalHandler* setModalHandler(ModalHandler* handler);

// When GetMessageA finds nothing to retrieve and no timer is due it asks the
// wait handler, which must make something retrievable (in tests: fail and
// post WM_QUIT). Without a handler it waits for the display driver's input
// or the next timer.
using WaitHandler = std::function<void()>;
WaitHandler setWaitHandler(WaitHandler handler);

// ---------------------------------------------------------------- creation

// Called for each window being created, after it exists and before its first
// message, while set (the class library attaches its window objects here).
using CreateHook = std::function<void(HWND)>;
CreateHook setCreateHook(CreateHook hook);

// ---------------------------------------------------------------- input

enum class MouseButton { Left, Right, Middle };

// Queues input as the hardware would: the keyboard state changes now, the
// message reaches its window when it is retrieved. A key's scan code and
// extended flag come from the US keyboard table unless `extended` asks for
// the keypad variant (keypad Enter). Keys go to the focus window (the active
// window when nothing has the focus); the pointer's messages to the capture
// window or the window under the point.
void queueKey(int virtualKey, bool down, bool extended = false, bool repeat = false);
// A key of a keyboard that says which character it types (-1: none), which
// TranslateMessage then gives instead of the US layout's.
void queueTypedKey(int virtualKey, bool down, int character, bool extended = false, bool repeat = false);
void queueMouseMove(POINT screen);
void queueMouseButton(MouseButton button, bool down, POINT screen);
// The wheel turned by `delta` (WHEEL_DELTA a notch, positive away from the
// user): WM_MOUSEWHEEL to the window under the pointer.
void queueMouseWheel(int delta, POINT screen);

// The user drags an edge or corner (WMSZ_*) of a top-level window's frame by
// (dx, dy): WM_SIZING may change the rectangle, which is then held within the
// tracking limits of WM_GETMINMAXINFO, the dragged side giving way.
void sizeInteractively(HWND hwnd, UINT edge, int dx, int dy);

// The scan code of a virtual key on the US keyboard (0 when it has none).
UINT scanCodeOf(int virtualKey);

// The key that types a character on the US keyboard, and whether Shift is
// held for it ("\n" is Enter); none for a character the keyboard lacks.
struct KeyStroke {
    int virtualKey;
    bool shift;
};
std::optional<KeyStroke> keyForCharacter(char c);

// The window a pointer message at this screen point would go to, before
// capture: the deepest visible window, which is enabled, under the point
// (top-level windows topmost first); NULL for none or a disabled top-level.
HWND mouseTargetAt(POINT screen);

// ---------------------------------------------------------------- timers

// The tick at which the next timer falls due.
std::optional<std::uint64_t> nextTimerDue();
// Makes SetTimer fail (answer 0) while set.
void setTimersFail(bool fail);
// The timers running: window (NULL for a thread timer) and id.
struct TimerEntry {
    HWND hwnd;
    UINT_PTR id;
};
std::vector<TimerEntry> liveTimers();
// Called after each timer is set (a test driver then makes sure its clock
// will fire it).
void setTimerStartedHook(std::function<void()> hook);

// ---------------------------------------------------------------- inspection

// Every live window; the top-level ones in z-order (top first).
std::vector<HWND> allWindows();
std::vector<HWND> topLevelWindows();
// Called before each window procedure call with the message it gets (sent
// or dispatched); answers an id for removeMessageObserver.
using MessageObserver = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
int addMessageObserver(MessageObserver observer);
void removeMessageObserver(int id);

// The image a top-level window paints into (its window rectangle's size),
// after pending paints when `paintFirst`. NULL for a child or a dead handle.
cairo_surface_t* windowSurface(HWND topLevel, bool paintFirst = true);

// Every DC made for the window from now on (paint DCs included) also records
// into `journal`; null stops it.
void setWindowJournal(HWND hwnd, std::shared_ptr<gdi::Journal> journal);

// Window DCs given out by GetDC, GetWindowDC or BeginPaint and not released.
std::vector<HDC> unreleasedWindowDCs();

// A cursor's name: "arrow", "ibeam", "wait", or its resource name.
std::string cursorName(HCURSOR cursor);

// The beeps asked for, in order (MessageBeep's type).
const std::vector<UINT>& beeps();

// ---------------------------------------------------------------- sessions

// Destroys every window and forgets the queue, timers, focus, capture,
// keyboard state, classes registered by the program and beeps: a fresh window
// system for the next test. Registered message ids are kept.
void resetWindowSystem();

// ---------------------------------------------------------------- resources

// A cursor in the resource table (RT_CURSOR, our own layout): the hot spot and
// the image, `width` x `height` pixels 0xAARRGGBB, top row first.
struct CursorResource {
    int hotX;
    int hotY;
    int width;
    int height;
    const std::uint32_t* argb;
};

// An icon in the resource table (RT_GROUP_ICON, our own layout): the images
// of one icon at their sizes, each `width` x `height` pixels 0xAARRGGBB.
struct IconImage {
    int width;
    int height;
    const std::uint32_t* argb;
};
struct IconResource {
    const IconImage* images;
    int imageCount;
};

} // namespace win32::user
