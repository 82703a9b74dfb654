#include "datatier/model/DisplayList.h"

#include <algorithm>
#include <cstring>

#include "datatier/base/MavletException.h"

namespace DataMgmt {

DisplayItem::DisplayItem() {
    std::memset(m_bytes, 0, sizeof m_bytes);
}

DisplayItem::DisplayItem(unsigned char opcode) : DisplayItem() {
    m_bytes[0] = opcode;
}

void DisplayItem::checkRange(int offset, int size, const char* method) const {
    if (offset < 0 || size < 0 || offset > kSize - size)
        throw Exceptions::MavletException("The offset " + std::to_string(offset) +
                                              " lies outside the display item.",
                                          "DisplayItem", method);
}

std::uint8_t DisplayItem::getByte(int offset) const {
    checkRange(offset, 1, "getByte");
    return m_bytes[offset];
}

std::uint16_t DisplayItem::getWord(int offset) const {
    checkRange(offset, 2, "getWord");
    return static_cast<std::uint16_t>(m_bytes[offset] | m_bytes[offset + 1] << 8);
}

std::uint32_t DisplayItem::getDWord(int offset) const {
    checkRange(offset, 4, "getDWord");
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | m_bytes[offset + i];
    return value;
}

std::string DisplayItem::getText(int offset) const {
    checkRange(offset, 0, "getText");
    const unsigned char* begin = m_bytes + offset;
    const unsigned char* end = std::find(begin, m_bytes + kSize, 0);
    return std::string(begin, end);
}

void DisplayItem::setByte(int offset, std::uint8_t value) {
    checkRange(offset, 1, "setByte");
    m_bytes[offset] = value;
}

void DisplayItem::setWord(int offset, std::uint16_t value) {
    checkRange(offset, 2, "setWord");
    m_bytes[offset] = static_cast<unsigned char>(value);
    m_bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

void DisplayItem::setDWord(int offset, std::uint32_t value) {
    checkRange(offset, 4, "setDWord");
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

void DisplayItem::setText(int offset, const std::string& text, int capacity) {
    if (capacity < 0)
        capacity = kSize - offset;
    checkRange(offset, capacity, "setText");
    if (text.find('\0') != std::string::npos)
        throw Exceptions::MavletException("A display item text cannot hold a zero byte.", "DisplayItem",
                                          "setText");
    if (static_cast<int>(text.size()) >= capacity)
        throw Exceptions::MavletException("The text \"" + text.substr(0, 40) + "\" is longer than " +
                                              std::to_string(capacity - 1) + " characters.",
                                          "DisplayItem", "setText");
    std::memcpy(m_bytes + offset, text.data(), text.size());
    m_bytes[offset + text.size()] = 0;
}

DisplayItemPtr DisplayList::getItem(int index) const {
    return itemAt(index);
}

const DisplayItemPtr& DisplayList::itemAt(int index) const {
    if (index < 0 || index >= getItemCount())
        throw Exceptions::MavletException("An key with id " + std::to_string(index) + " does not exist.",
                                          "DisplayList", "getItem");
    return m_items[static_cast<std::size_t>(index)];
}

DisplayListPtr DisplayList::copy() const {
    DisplayListPtr list(new DisplayList());
    for (const DisplayItemPtr& item : m_items)
        list->addItem(DisplayItemPtr(new DisplayItem(*item)));
    return list;
}

} // namespace DataMgmt
