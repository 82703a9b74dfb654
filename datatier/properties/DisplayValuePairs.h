#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Properties {

// An ordered list of (display text, stored value) pairs: the choices of a list field.
class DisplayValuePairs {
public:
    using Pair = std::pair<std::string, std::string>;

    void add(const std::string& display, const std::string& value) { m_pairs.emplace_back(display, value); }
    std::size_t size() const { return m_pairs.size(); }
    // Range errors of the index surface as std::out_of_range.
    const std::string& getDisplay(std::size_t i) const { return m_pairs.at(i).first; }
    const std::string& getValue(std::size_t i) const { return m_pairs.at(i).second; }
    void clear() { m_pairs.clear(); }

    std::vector<Pair>::const_iterator begin() const { return m_pairs.begin(); }
    std::vector<Pair>::const_iterator end() const { return m_pairs.end(); }

private:
    std::vector<Pair> m_pairs;
};

} // namespace Properties
