// The picture the program shows while its main window is made
// ("IDB_SPLASH"): drawn with the program's own drawing calls when the program
// is built (resources/generate/SplashPicture.cpp) and kept here as a packed
// 24-bit bitmap, as a bitmap resource is.

#include "platform/win32/kernel/Resources.h"
#include "resources/ResourceIds.h"

#include <cstdint>

namespace resources {

namespace {

const std::uint8_t SplashPicture[] = {
#include "SplashPicture.inc"
};

} // namespace

void registerSplash() {
    win32::registerBuiltInResource(nullptr, RT_BITMAP, SplashBitmap, SplashPicture, sizeof SplashPicture);
}

} // namespace resources
