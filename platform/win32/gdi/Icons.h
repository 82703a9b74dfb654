#pragma once

// Icons: small images with a transparency mask, drawn at their own size by
// DrawIcon. The window system makes them from the program's icon resources.

#include "platform/win32/base/WinTypes.h"

#include <cstdint>

namespace win32::gdi {

// A new icon from `width` x `height` pixels, top row first, each
// 0xAARRGGBB (alpha 0 is transparent, 255 opaque; not premultiplied).
// NULL when the size is not positive.
HICON createIcon(int width, int height, const std::uint32_t* argb);
// False for a handle that is not a live icon.
bool destroyIcon(HICON icon);
// The icon's size; {0, 0} for a handle that is not a live icon.
SIZE iconSize(HICON icon);

} // namespace win32::gdi
