// The program's bitmap resources: packed bitmaps (the information header,
// the colour table and the rows) made by scripts/make-bitmaps.

#include "platform/win32/kernel/Resources.h"
#include "resources/ResourceIds.h"

#include <cstdint>
#include <vector>

namespace resources {

namespace {

struct BitmapResource {
    const char* name;
    std::vector<std::uint8_t> packed;
};

const std::vector<BitmapResource>& bitmapResources() {
    static const std::vector<BitmapResource> all = {
#include "resources/BitmapResources.inc"
    };
    return all;
}

} // namespace

void registerBitmaps() {
    for (const BitmapResource& bitmap : bitmapResources())
        win32::registerBuiltInResource(nullptr, RT_BITMAP, bitmap.name, bitmap.packed.data(),
                                       bitmap.packed.size());
}

} // namespace resources
