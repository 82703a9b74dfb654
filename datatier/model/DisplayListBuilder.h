#pragma once

#include <cstdint>
#include <string>

#include "datatier/model/DisplayList.h"

namespace DataMgmt {

// Writes a display list item by item: an item is begun with its opcode and
// its payload is written field by field at the offsets of its layout. The
// named operations write the items of form pages and the screen items with
// several fields; any other layout is written with item and the put
// operations. A value that does not fit its field, or a field outside the
// record, throws MavletException, so a mistake in a fixture shows at once.
//
//     DisplayListBuilder b;
//     b.origin(10, 4).text(1, "Wages").field(7, 12);
//     b.item('g').putText(4, "chtwhereitwent");
//     DisplayListPtr list = b.build();
class DisplayListBuilder {
public:
    DisplayListBuilder();

    // Begins a new item with this opcode; the put operations write into it.
    DisplayListBuilder& item(unsigned char opcode);
    // A byte takes -128 to 255, a word -32768 to 65535 (both written as
    // their low bits), a double word any 32-bit signed or unsigned value.
    DisplayListBuilder& putByte(int offset, int value);
    DisplayListBuilder& putWord(int offset, int value);
    DisplayListBuilder& putDWord(int offset, std::int64_t value);
    // A zero-terminated text from offset to the record's end.
    DisplayListBuilder& putText(int offset, const std::string& text);
    // A zero-terminated text in a field of 80 bytes.
    DisplayListBuilder& putLabel(int offset, const std::string& label);

    // Form pages. Rows count half lines; columns count half characters;
    // widths count characters.
    DisplayListBuilder& origin(int row, int column);    // '@'
    DisplayListBuilder& worksheet(int row, int column); // '*': a mini-worksheet from here
    DisplayListBuilder& text(int font, const std::string& text);
    // 'C' centred, 'R' right-aligned, '.' followed by leader dots.
    DisplayListBuilder& alignedText(unsigned char opcode, int font, int width, const std::string& text);
    DisplayListBuilder& field(std::int64_t fieldId, int width); // '='
    // '|': kinds 2 and 4 vertical, 3 vertical shown only with the
    // mini-worksheets hidden (length in rows); other kinds horizontal (length
    // in half characters).
    DisplayListBuilder& line(int row, int column, int kind, int length);
    // '[': shaded grey when unshaded is 0; a height of 1 is the row's band.
    DisplayListBuilder& rectangle(int row, int column, int unshaded, int width, int height);
    DisplayListBuilder& formId(int formId); // 'f'
    // An item that is its opcode alone: shapes, page breaks, '(' and ')' ...
    DisplayListBuilder& mark(unsigned char opcode);

    // Screen items with several fields.
    DisplayListBuilder& fieldText(int font, int formId, int copy, std::int64_t fieldId,
                                  const std::string& text);                   // 'D'
    DisplayListBuilder& radioButton(int groupId, std::int64_t fieldId);       // 'r'
    DisplayListBuilder& indent(bool cumulative, int amount);                  // 'm'
    DisplayListBuilder& rule(int startX, int kind);                           // '|' on a screen
    DisplayListBuilder& beginList(unsigned char style, int start);            // '&'
    DisplayListBuilder& table(int border, int padding, int word6, int byte8); // 'T'
    DisplayListBuilder& tableCell(int width, int unit);                       // 'd'
    DisplayListBuilder& anchor(int id);                                       // 'a'
    DisplayListBuilder& link(int linkId, const std::string& target);          // 'h'
    DisplayListBuilder& pageButton(int commandId, const std::string& label,
                                   const std::string& altLabel = ""); // 'p'
    DisplayListBuilder& placedButton(int position, int commandId, const std::string& label,
                                     const std::string& altLabel = ""); // 's'
    DisplayListBuilder& taskButton(int commandId, const std::string& label,
                                   const std::string& altLabel = "");                     // 'k'
    DisplayListBuilder& listBox(int visibleRows, bool multiSelect, std::int64_t fieldId); // '{'
    DisplayListBuilder& formSync(int formId, std::int64_t fieldId);                       // 'F'

    int getItemCount() const { return m_list->getItemCount(); }
    // Hands the list over; the builder starts a new one.
    DisplayListPtr build();

private:
    DisplayItem& current(const char* method);

    DisplayListPtr m_list;
    DisplayItemPtr m_item;
};

} // namespace DataMgmt
