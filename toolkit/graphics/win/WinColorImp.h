#pragma once

#include "platform/win32/base/WinTypes.h"
#include "toolkit/graphics/ColorImp.h"

namespace GraphicsMgmt {
class Color;
}

namespace GraphicsMgmtImp {

// A colour as Win32 paints it: red, green and blue, of which only the low
// bytes reach GDI.
class WinColorImp : public GraphicsMgmt::ColorImp {
public:
    WinColorImp(int red, int green, int blue) : m_red(red), m_green(green), m_blue(blue) {}

    // Equal when both give the same Windows colour value.
    bool equals(const GraphicsMgmt::ColorImp& other) const override;

    int getRed() const { return m_red; }
    int getGreen() const { return m_green; }
    int getBlue() const { return m_blue; }

private:
    int m_red;
    int m_green;
    int m_blue;
};

// The palette-relative Windows colour value (0x02BBGGRR) every Win32 use of
// a colour goes through, so that a palette display shows the nearest entry
// of the program's palette.
COLORREF toColorRef(const WinColorImp& color);
// The same for a colour made by the Win32 colour factory.
COLORREF toColorRef(const GraphicsMgmt::Color& color);

} // namespace GraphicsMgmtImp
