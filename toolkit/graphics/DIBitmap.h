#pragma once

namespace GraphicsMgmt {

// A device-independent bitmap. Components only point at one (the background
// a host view draws behind a viewport); loading and drawing come with the
// bitmap back-end.
class DIBitmap {
public:
    virtual ~DIBitmap() = default;
};

} // namespace GraphicsMgmt
