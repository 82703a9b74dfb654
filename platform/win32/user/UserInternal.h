#pragma once

// Functions shared by the parts of the window system. Internal.

#include "platform/win32/user/UserTypes.h"

#include <memory>
#include <string>
#include <string_view>

namespace win32::gdi {
class Region;
}

namespace win32::user {

struct DialogState;
struct Window;
struct WindowClass;

bool sameText(std::string_view a, std::string_view b); // ASCII letters folded

// Classes.
void ensureSystemClasses();
void registerSystemClass(const char* name, UINT style, WNDPROC proc, HCURSOR cursor, HBRUSH background);
std::shared_ptr<WindowClass> findWindowClass(LPCSTR name, HINSTANCE instance);
extern const char* const DialogClassName; // "#32770"

// Creation with the state a dialog window carries from its first message.
HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param,
                  std::unique_ptr<DialogState> dialog);

// Geometry.
void recalcClient(Window& w);     // WM_NCCALCSIZE, then WM_SIZE / WM_MOVE when they changed
MINMAXINFO minMaxInfo(Window& w); // defaults filled, then WM_GETMINMAXINFO
void hideOwnedPopups(HWND owner, bool hide);

// The loop that moves or sizes a top-level window as a person drags its
// caption (HTCAPTION) or a side of its frame (HTLEFT ... HTBOTTOMRIGHT).
void trackMoveOrSize(HWND hwnd, int hit, POINT start);
// A press on a window's standard scroll bar (SB_HORZ or SB_VERT): an arrow
// scrolls a line, the track a page, the thumb is dragged.
void trackScrollBar(HWND hwnd, int bar, POINT start);

// Painting.
HDC makeWindowDC(Window& w, bool wholeWindow, const gdi::Region* restrictTo);
bool windowNeedsPaint(const Window& w);
// The pixels a child leaves at `rectInParent` stay until what lies under it
// (its parent and the siblings there) paints again.
void exposeUnder(Window& child, const RECT& rectInParent);
HWND findWindowToPaint(HWND filter);
void paintPendingFrames();

void resetPainting();

// The queue.
bool retrieveMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);

// Input.
void syncKeyState(const std::uint8_t* state);
int charOfKey(int virtualKey, const std::uint8_t* state, bool* isDead);

// Dialogs.
DialogState* dialogState(HWND hwnd);
class ModalHandler;
ModalHandler* modalHandler();
void setDialogFocus(HWND dialog, HWND control);

// Cursors.
HCURSOR systemCursor(int id);

} // namespace win32::user
