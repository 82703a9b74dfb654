#pragma once

// What a person sees of a top-level window, as text: the window, its menu
// bar, its child controls (with the items of list boxes and the entries of
// an open menu) and whatever else the layers above show inside a window
// (the elements of a page), each with its place on the screen. Tests that
// drive the program from outside, through the display's own input, read it
// to know where to click; the display driver hands it out when asked.
//
// One line per thing, fields separated by tabs:
//   kind  left  top  right  bottom  flags  id  class  text
// kind is "window", "menubar", "menuitem", "listitem" or what a describer
// adds ("element"); the rectangle is in screen coordinates; flags are
// letters: v visible, e enabled, c checked, f has the keyboard focus, s
// selected, h shows a horizontal scroll bar, r is scrolled sideways away
// from its left edge, p shown but waiting to be painted (the screen does
// not show it whole yet), q (a top-level window only) the program has
// input, messages or idle work it has not done yet; text is UTF-8 with tabs
// and line breaks turned into blanks.

#include "platform/win32/user/UserTypes.h"

#include <functional>
#include <string>

namespace win32::user {

struct DescribedThing {
    std::string kind;
    RECT screen{};
    std::string flags;
    std::string id;
    std::string klass;
    std::string text; // Windows-1252, as the program holds it
};

// Appends one line for the thing to out.
void appendDescription(std::string& out, const DescribedThing& thing);

// Adds lines for what a window shows beyond its child windows; called for
// the top-level window and for each of its descendants.
using WindowDescriber = std::function<void(HWND window, std::string& out)>;
void addWindowDescriber(WindowDescriber describer);

// The description of a top-level window and everything in it.
std::string describeWindowTree(HWND topLevel);

} // namespace win32::user
