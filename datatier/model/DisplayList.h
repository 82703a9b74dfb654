#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/smartpointers/CountedPtr.h"

namespace DataMgmt {

// One record of a display list: 272 bytes, the opcode (a character) in byte 0,
// bytes 1 to 3 unused, then the opcode's payload at fixed offsets: little-endian
// words and double words, zero-terminated CP1252 texts, labels of 80 bytes.
// An item is mutable: a compiler may write into it (a link text with its macro
// expanded), and a later compile of the same list sees what it wrote.
class DisplayItem {
public:
    static constexpr int kSize = 272;
    // The payload of every opcode starts here.
    static constexpr int kPayload = 4;
    // A button label field: at most 79 characters and the terminating zero.
    static constexpr int kLabelSize = 80;

    // An item of zeros, or one with only its opcode.
    DisplayItem();
    explicit DisplayItem(unsigned char opcode);

    unsigned char* data() { return m_bytes; }
    const unsigned char* data() const { return m_bytes; }
    unsigned char getOpcode() const { return m_bytes[0]; }

    // The fields of the record. An offset at which the field does not fit in
    // the record throws MavletException.
    std::uint8_t getByte(int offset) const;
    std::uint16_t getWord(int offset) const;
    std::uint32_t getDWord(int offset) const;
    // The zero-terminated text from offset (it ends at the record's end when
    // no zero comes first).
    std::string getText(int offset) const;

    void setByte(int offset, std::uint8_t value);
    void setWord(int offset, std::uint16_t value);
    void setDWord(int offset, std::uint32_t value);
    // Writes the text and its terminating zero into the capacity bytes from
    // offset (to the record's end when capacity is -1); a text that does not
    // fit, or that holds a zero byte, throws MavletException.
    void setText(int offset, const std::string& text, int capacity = -1);

private:
    void checkRange(int offset, int size, const char* method) const;

    unsigned char m_bytes[kSize];
};

SMARTPOINTERS_DECLARE_PTR(DisplayItemPtr, DisplayItem);

class DisplayList;
SMARTPOINTERS_DECLARE_PTR(DisplayListPtr, DisplayList);

// A page as the data tier describes it: display items in order. The items
// belong to the list; getItem hands out shares of them.
class DisplayList {
public:
    // Prepares the list for reading and answers its item count. The
    // compilers call it once before they read the items.
    int getData() const { return getItemCount(); }
    int getItemCount() const { return static_cast<int>(m_items.size()); }
    // Throws MavletException for an index outside 0 to count - 1.
    DisplayItemPtr getItem(int index) const;
    // Kept for the callers that release a list this way; there is nothing to do.
    void CleanupForMac() {}

    void addItem(const DisplayItemPtr& item) { m_items.push_back(item); }
    // A list of copies of these items, which its holder may write into freely.
    DisplayListPtr copy() const;

private:
    std::vector<DisplayItemPtr> m_items;
};

} // namespace DataMgmt
