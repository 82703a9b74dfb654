/*
 * Stores a button's settings as given; the topic, rectangle and compact link are no arguments and
 * wait for their setters.
 */
#include "glyphcontrols/RadioDIBBtnDescriptor.h"

namespace ControlMgmt {

RadioDIBBtnDescriptor::RadioDIBBtnDescriptor(std::string bitmapName, short buttonId, short width,
                                             short height, int value, bool flag)
    : m_bitmapName(std::move(bitmapName)), m_buttonId(buttonId), m_width(width), m_height(height),
      m_flag(flag), m_value(value) {}

} // namespace ControlMgmt
