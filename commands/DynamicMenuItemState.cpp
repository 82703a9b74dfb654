/*
 * Reading is checked: an empty or exhausted list makes the getter throw, so a loop tests atEOL
 * before each read.
 */
#include "commands/DynamicMenuItemState.h"

#include "datatier/base/MavletException.h"

namespace UIMgmt {

DynamicMenuItemState* DynamicMenuItemStateIter::getDynamicMenuItemState() const {
    if (atEOL())
        throw Exceptions::MavletException("Attempt to read past end of iterator.", "DynamicMenuItemStateIter",
                                          "getDynamicMenuItemState");
    return m_states[m_position];
}

} // namespace UIMgmt
