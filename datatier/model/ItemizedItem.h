#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace DataMgmt {

// One line of a field's itemized list: a description and an amount in cents.
class ItemizedItem {
public:
    ItemizedItem(std::string title, std::int32_t value) : m_title(std::move(title)), m_value(value) {}

    const std::string& getTitle() const { return m_title; }
    std::int32_t getValue() const { return m_value; }

private:
    std::string m_title;
    std::int32_t m_value;
};

} // namespace DataMgmt
