#include "datatier/model/PropertyBag.h"

#include <utility>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"

namespace DataMgmt {

PropertyBag::PropertyBag(const char* className, StoreStatePtr state)
    : m_className(className), m_state(std::move(state)) {}

bool PropertyBag::propertyExists(const std::string& key) const {
    return m_values.count(key) != 0;
}

const PropertyBag::Value& PropertyBag::find(const std::string& key, const char* method) const {
    const auto found = m_values.find(key);
    if (found == m_values.end())
        throw Exceptions::MavletException("An key with id " + key + " does not exist.", m_className, method);
    return found->second;
}

long PropertyBag::numberOf(const std::string& key, const char* method) const {
    const Value& value = find(key, method);
    if (value.isNumber)
        return value.number;
    bool ok = false;
    const long number = Utils::strToNum(value.text, ok);
    return ok ? number : 0;
}

std::int8_t PropertyBag::getMVInt8Property(const std::string& key) const {
    return static_cast<std::int8_t>(numberOf(key, "getMVInt8Property"));
}

std::int16_t PropertyBag::getMVInt16Property(const std::string& key) const {
    return static_cast<std::int16_t>(numberOf(key, "getMVInt16Property"));
}

std::string PropertyBag::getStringProperty(const std::string& key) const {
    const Value& value = find(key, "getStringProperty");
    return value.isNumber ? std::to_string(value.number) : value.text;
}

void PropertyBag::write(const std::string& key, Value value) {
    m_values[key] = std::move(value);
    if (!m_state.isNull())
        m_state->propertyChanged = true;
}

void PropertyBag::setMVInt8Property(const std::string& key, std::int8_t value) {
    write(key, {true, value, ""});
}

void PropertyBag::setMVInt16Property(const std::string& key, std::int16_t value) {
    write(key, {true, value, ""});
}

void PropertyBag::setStringProperty(const std::string& key, const std::string& value) {
    write(key, {false, 0, value});
}

void PropertyBag::setStringPropertyQuietly(const std::string& key, const std::string& value) {
    m_values[key] = Value{false, 0, value};
}

std::vector<PropertyBag::Entry> PropertyBag::getEntries() const {
    std::vector<Entry> entries;
    for (const auto& [key, value] : m_values)
        entries.push_back(Entry{key, value.isNumber, value.number, value.text});
    return entries;
}

void PropertyBag::restore(const Entry& entry) {
    m_values[entry.key] = Value{entry.isNumber, entry.number, entry.text};
}

} // namespace DataMgmt
