#pragma once

// Acting on windows as a user would: the pointer, the keyboard, scroll bars
// and window frames. Points are in the window's client coordinates (its
// centre when none is given). Each action ends by running the program until
// it is idle. An action a user could not perform (a hidden, disabled or
// covered window, typing with no focus window) fails the test.

#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/UserHooks.h"

#include <optional>
#include <string_view>

namespace testdriver {

using win32::user::MouseButton;

// Keys held during an action.
enum Modifiers : unsigned { NoModifiers = 0, Shift = 1, Control = 2, Alt = 4 };

void moveMouse(HWND hwnd, std::optional<POINT> point = {});
void moveMouseToScreen(POINT screen);
void press(HWND hwnd, std::optional<POINT> point = {}, MouseButton button = MouseButton::Left,
           unsigned modifiers = NoModifiers);
void release(HWND hwnd, std::optional<POINT> point = {}, MouseButton button = MouseButton::Left,
             unsigned modifiers = NoModifiers);
void click(HWND hwnd, std::optional<POINT> point = {}, MouseButton button = MouseButton::Left,
           unsigned modifiers = NoModifiers);
void doubleClick(HWND hwnd, std::optional<POINT> point = {}, MouseButton button = MouseButton::Left);
// Press at `from`, moves in `steps` steps, release at `to`.
void drag(HWND hwnd, POINT from, POINT to, MouseButton button = MouseButton::Left, int steps = 4);
// The close box in a top-level window's caption.
void clickCloseBox(HWND topLevel);

// Keys go to the focus window (the active window when none has the focus).
// `extended` gives the keypad variant of a key (keypad Enter); `repeat`
// makes an auto-repeat of a key that is down.
void keyDown(int virtualKey, bool extended = false, bool repeat = false);
void keyUp(int virtualKey, bool extended = false);
void pressKey(int virtualKey, unsigned modifiers = NoModifiers, bool extended = false);
// Key down, character and key up for each character (US keyboard).
void type(std::string_view text);

// The window's own scroll bar dragged to a position (SB_THUMBTRACK,
// SB_THUMBPOSITION, SB_ENDSCROLL).
void scrollTo(HWND hwnd, int bar, int position);

// Drags an edge or corner (WMSZ_*) of a sizable window's frame by (dx, dy).
void dragFrame(HWND hwnd, UINT edge, int dx, int dy);

} // namespace testdriver
