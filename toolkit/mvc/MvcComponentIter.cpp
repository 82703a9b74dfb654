/*
 * Bounds checks for walking a child list by index: reading at the end throws, while advancing
 * there leaves the position where it is.
 */
#include "toolkit/mvc/MvcComponentIter.h"

#include "datatier/base/MavletException.h"

namespace MvcMgmt {

MvcComponentPtr MvcComponentIter::nextField() const {
    if (isDone())
        throw Exceptions::MavletException("Attempt to read past the end of the iterator.", "MvcComponentIter",
                                          "nextField");
    return (*m_children)[m_position];
}

void MvcComponentIter::advance() {
    if (!isDone())
        ++m_position;
}

} // namespace MvcMgmt
