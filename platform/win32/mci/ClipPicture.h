#pragma once

// What a clip of the media device shows: its current frame (where playing
// has got to, the last frame once the end is reached), drawn by whoever
// shows the clip: the device's own clip window, or a program that draws the
// picture in a window of its own.

#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/mci/Mci.h"

namespace win32::mci {

// Paints the device's current frame scaled into `where` (logical
// coordinates of dc); false when the device is not open or has no clip.
bool paintCurrentFrame(MCIDEVICEID device, HDC dc, const RECT& where);

} // namespace win32::mci
