#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "datatier/base/MavletException.h"

namespace DataMgmt {

// The one shape of the data tier's iterators: atEOL, a named getter of the
// current element (in the derived class) and next. A copy walks on its own.
template <class Element> class SequenceIter {
public:
    SequenceIter() = default;
    explicit SequenceIter(std::vector<Element> elements) : m_elements(std::move(elements)) {}

    bool atEOL() const { return m_position >= m_elements.size(); }
    void next() {
        if (!atEOL())
            ++m_position;
    }
    std::size_t size() const { return m_elements.size(); }
    void reset() { m_position = 0; }

protected:
    const Element& current(const char* className, const char* methodName) const {
        if (atEOL())
            throw Exceptions::MavletException("Attempt to read past the end of the iterator.", className,
                                              methodName);
        return m_elements[m_position];
    }

private:
    std::vector<Element> m_elements;
    std::size_t m_position = 0;
};

} // namespace DataMgmt
