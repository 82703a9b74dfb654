/*
 * Keeps display and value pairs beside the combo box's own items, so that callers work with stored
 * values while the base class handles display texts. The two lists run in parallel, which is why
 * adding, clearing and refilling change both.
 */
#include "toolkit/controls/DisplayValueComboBox.h"

#include "datatier/properties/DisplayValuePairs.h"

namespace ControlMgmt {

DisplayValueComboBox::DisplayValueComboBox(unsigned short id, Viewport* parent, bool restricted)
    : ComboBox(id, parent, restricted), m_restricted(restricted) {}

DisplayValueComboBox::~DisplayValueComboBox() = default;

short DisplayValueComboBox::addString(std::string text) {
    return addPair(text, text);
}

short DisplayValueComboBox::addPair(std::string display, std::string value) {
    // The display text is copied into the pair because the next line still has to move it into the
    // base list.
    m_pairs.emplace_back(display, std::move(value));
    return ComboBox::addString(std::move(display));
}

std::string DisplayValueComboBox::getString(unsigned short index) {
    return index < m_pairs.size() ? m_pairs[index].second : std::string();
}

std::string DisplayValueComboBox::getDisplayText(unsigned short index) {
    return index < m_pairs.size() ? m_pairs[index].first : std::string();
}

void DisplayValueComboBox::resetContent() {
    ComboBox::resetContent();
    m_pairs.clear();
}

int DisplayValueComboBox::findStringExact(int, std::string value) {
    for (std::size_t i = 0; i < m_pairs.size(); ++i)
        if (m_pairs[i].second == value)
            return static_cast<int>(i);
    return -1;
}

int DisplayValueComboBox::selectString(std::string value) {
    const int index = findStringExact(0, value);
    // The base class knows only display texts, so the value is translated first: with the pair
    // "Yes" and "1", selecting "1" asks the base class for "Yes".
    if (index != -1)
        return ComboBox::selectString(m_pairs[static_cast<std::size_t>(index)].first);
    if (m_restricted)
        return -1;
    // A value that is none of the choices becomes an item of its own, so
    // that every item the box shows has its pair.
    if (!value.empty() && ComboBox::findStringExact(-1, value) == -1)
        addPair(value, value);
    // An empty value, or one the base list already shows as a display text, gets here without a
    // new pair.
    return ComboBox::selectString(value);
}

std::string DisplayValueComboBox::getText() {
    const std::string text = ComboBox::getText();
    // When several pairs share a display text, the value of the first one is answered.
    for (const auto& [display, value] : m_pairs)
        if (display == text)
            return value;
    return m_restricted ? std::string() : text;
}

void DisplayValueComboBox::setPairs(const Properties::DisplayValuePairs& pairs) {
    resetContent();
    m_pairs.assign(pairs.begin(), pairs.end());
    // Calls the base version on purpose: this class's addString would append a second pair to
    // m_pairs while the loop walks it.
    for (const auto& pair : m_pairs)
        ComboBox::addString(pair.first);
}

} // namespace ControlMgmt
