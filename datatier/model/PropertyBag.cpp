#include "datatier/model/PropertyBag.h"

#include <functional>
#include <set>
#include <utility>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"

namespace DataMgmt {

// What the windows show of a return, kept in it so that the next session
// shows the same: a person who only looked at the return changed nothing
// that asks to be saved.
bool isViewStateProperty(const std::string& key) {
    static const std::set<std::string, std::less<>> viewState = {"ui_prop_interview_topic_id",
                                                                 "ui_prop_interview_instance",
                                                                 "ui_prop_form_copy",
                                                                 "ui_prop_temp_form_copy_available",
                                                                 "ui_prop_interview_status_form_id",
                                                                 "ui_prop_interview_start_state",
                                                                 "ui_prop_file_topic_id",
                                                                 "ui_prop_file_instance",
                                                                 "ui_prop_file_start_state",
                                                                 "ui_prop_plan_topic_id",
                                                                 "ui_prop_plan_instance",
                                                                 "ui_prop_plan_start_state",
                                                                 "ui_prop_start_state_tab_screen",
                                                                 "ui_prop_last_active_tab",
                                                                 "ui_prop_last_state_tab_return_type",
                                                                 "ui_prop_file_return_type",
                                                                 "ui_prop_error_check_errors",
                                                                 "ui_prop_file_efile_error_msgs",
                                                                 "ui_prop_file_efile_warning_msgs",
                                                                 "ui_prop_error_check_invoked",
                                                                 "ui_prop_show_error_check_info",
                                                                 "ui_prop_show_hide_interview_form",
                                                                 "ui_prop_forms_with_data"};
    return viewState.count(key) != 0;
}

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

// Writing the value a property already holds changes nothing to save.
void PropertyBag::write(const std::string& key, Value value) {
    const auto found = m_values.find(key);
    if (found != m_values.end() && found->second.isNumber == value.isNumber &&
        found->second.number == value.number && found->second.text == value.text)
        return;
    m_values[key] = std::move(value);
    if (!m_state.isNull() && !isViewStateProperty(key))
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
