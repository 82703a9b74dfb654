#pragma once

// The display driver of an X server: each top-level window is an X window
// showing the window's image, and the X server's input reaches the window
// system. Chosen when the program starts with a display.

#include "platform/win32/user/DisplayDriver.h"

#include <memory>
#include <string>

namespace win32::user {

// Opens the X display named (nullptr or "": the one $DISPLAY names); null
// when it cannot be opened, with the reason in *error.
std::unique_ptr<DisplayDriver> openX11Display(const char* name, std::string* error);

// The virtual key and the character (Windows-1252, -1 for none) of an X
// key symbol; the key is 0 for a symbol no key of ours stands for.
struct X11Key {
    int virtualKey = 0;
    bool extended = false;
    int character = -1;
};
X11Key x11Key(unsigned long keysym);

} // namespace win32::user
