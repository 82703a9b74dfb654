#pragma once

// What a window shows, after its pending paints: as a PNG file, or pixel by
// pixel for the few tests about pixels.

#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/UserTypes.h"

#include <string>

namespace testdriver {

// The window with its frame and children; false when it cannot be written.
bool saveWindowPng(HWND hwnd, const std::string& posixPath);

// The colour at a point of the window's client area (CLR_INVALID outside
// its top-level window).
COLORREF windowPixel(HWND hwnd, POINT clientPoint);

} // namespace testdriver
