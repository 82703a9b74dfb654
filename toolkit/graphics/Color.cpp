#include "toolkit/graphics/Color.h"

#include "toolkit/graphics/ColorFactory.h"

namespace GraphicsMgmt {

Color::Color() : Color(0, 0, 0) {}

Color::Color(int red, int green, int blue) : m_imp(getColorFactory()->createColor(red, green, blue)) {}

} // namespace GraphicsMgmt
