#pragma once

namespace GraphicsMgmt {

// An extent in device units. Layout managers read -1 as "no limit".
class Size {
public:
    Size() = default;
    Size(int width, int height) : width(width), height(height) {}
    Size(const Size&) = default;
    Size& operator=(const Size&) = default;
    virtual ~Size() = default;

    void setWidth(int value) { width = value; }
    void setHeight(int value) { height = value; }

    int width = 0;
    int height = 0;
};

} // namespace GraphicsMgmt
