#pragma once

// How the window system and the spooler make device contexts on their own
// drawing surfaces, and how tests look at what a DC drew.
//
// A window DC is a DC on part of a top-level window's cairo image surface:
// its device (0, 0) lies at `origin` of that surface and it draws only inside
// `visible` (device coordinates: the window's visible region, or the update
// region while painting). Release it with DeleteDC.

#include "platform/win32/base/WinTypes.h"

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace win32::gdi {

// A DC on `surface` (referenced while the DC lives). `visible` is copied;
// NULL means the whole surface. The
// device capabilities are the screen's. `window` is remembered for
// journals (see Journal.h) and may be NULL.
HDC createSurfaceDC(cairo_surface_t* surface, POINT origin, HRGN visible, HWND window);

// Changes the visible region of a DC made by createSurfaceDC (a copy is
// kept; NULL restores the whole surface). The DC's own clip is kept.
void setVisibleRegion(HDC hdc, HRGN visible);

// The window a DC was made for, or NULL.
HWND windowOfDC(HDC hdc);

// A DC on the whole screen (what GetDC(NULL) answers). The headless screen
// is a scratch surface of the screen's size.
HDC createScreenDC();

// Writes what a DC shows as a PNG file (POSIX path): the bitmap selected in
// a memory DC, the visible part of a window or screen DC, the current page
// of a printer DC. False when the file cannot be written.
bool writePng(HDC hdc, const std::string& path);

// The image surface a DC draws on (a memory DC: its bitmap's), or null for
// a printer. The reference stays the DC's.
cairo_surface_t* imageSurfaceOf(HDC hdc);

} // namespace win32::gdi
