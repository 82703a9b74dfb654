#include "datatier/model/DisplayListBuilder.h"

#include "datatier/base/MavletException.h"

namespace DataMgmt {

namespace {

std::uint32_t checked(std::int64_t value, std::int64_t min, std::int64_t max, int offset,
                      const char* method) {
    if (value < min || value > max)
        throw Exceptions::MavletException("The value " + std::to_string(value) + " does not fit at offset " +
                                              std::to_string(offset) + ".",
                                          "DisplayListBuilder", method);
    return static_cast<std::uint32_t>(value);
}

} // namespace

DisplayListBuilder::DisplayListBuilder() : m_list(new DisplayList()) {}

DisplayItem& DisplayListBuilder::current(const char* method) {
    if (m_item.isNull())
        throw Exceptions::MavletException("No item has been begun.", "DisplayListBuilder", method);
    return *m_item;
}

DisplayListBuilder& DisplayListBuilder::item(unsigned char opcode) {
    m_item = DisplayItemPtr(new DisplayItem(opcode));
    m_list->addItem(m_item);
    return *this;
}

DisplayListBuilder& DisplayListBuilder::putByte(int offset, int value) {
    current("putByte").setByte(offset,
                               static_cast<std::uint8_t>(checked(value, -128, 255, offset, "putByte")));
    return *this;
}

DisplayListBuilder& DisplayListBuilder::putWord(int offset, int value) {
    current("putWord").setWord(offset,
                               static_cast<std::uint16_t>(checked(value, -32768, 65535, offset, "putWord")));
    return *this;
}

DisplayListBuilder& DisplayListBuilder::putDWord(int offset, std::int64_t value) {
    current("putDWord").setDWord(offset, checked(value, INT32_MIN, UINT32_MAX, offset, "putDWord"));
    return *this;
}

DisplayListBuilder& DisplayListBuilder::putText(int offset, const std::string& text) {
    current("putText").setText(offset, text);
    return *this;
}

DisplayListBuilder& DisplayListBuilder::putLabel(int offset, const std::string& label) {
    current("putLabel").setText(offset, label, DisplayItem::kLabelSize);
    return *this;
}

DisplayListBuilder& DisplayListBuilder::origin(int row, int column) {
    return item('@').putWord(4, row).putByte(6, column);
}

DisplayListBuilder& DisplayListBuilder::worksheet(int row, int column) {
    return item('*').putWord(4, row).putByte(6, column);
}

DisplayListBuilder& DisplayListBuilder::text(int font, const std::string& text) {
    return item('L').putByte(4, font).putText(5, text);
}

DisplayListBuilder& DisplayListBuilder::alignedText(unsigned char opcode, int font, int width,
                                                    const std::string& text) {
    return item(opcode).putByte(4, font).putByte(5, width).putText(6, text);
}

DisplayListBuilder& DisplayListBuilder::field(std::int64_t fieldId, int width) {
    return item('=').putDWord(4, fieldId).putByte(8, width);
}

DisplayListBuilder& DisplayListBuilder::line(int row, int column, int kind, int length) {
    return item('|').putWord(4, row).putByte(6, column).putByte(7, kind).putByte(8, length);
}

DisplayListBuilder& DisplayListBuilder::rectangle(int row, int column, int unshaded, int width, int height) {
    return item('[')
        .putWord(4, row)
        .putByte(6, column)
        .putByte(7, unshaded)
        .putByte(8, width)
        .putByte(9, height);
}

DisplayListBuilder& DisplayListBuilder::formId(int formId) {
    return item('f').putWord(4, formId);
}

DisplayListBuilder& DisplayListBuilder::mark(unsigned char opcode) {
    return item(opcode);
}

DisplayListBuilder& DisplayListBuilder::fieldText(int font, int formId, int copy, std::int64_t fieldId,
                                                  const std::string& text) {
    return item('D')
        .putByte(4, font)
        .putWord(6, formId)
        .putByte(8, copy)
        .putDWord(12, fieldId)
        .putText(16, text);
}

DisplayListBuilder& DisplayListBuilder::radioButton(int groupId, std::int64_t fieldId) {
    return item('r').putByte(4, groupId).putDWord(8, fieldId);
}

DisplayListBuilder& DisplayListBuilder::indent(bool cumulative, int amount) {
    return item('m').putByte(4, cumulative ? 'i' : 'p').putWord(6, amount);
}

DisplayListBuilder& DisplayListBuilder::rule(int startX, int kind) {
    return item('|').putByte(4, startX).putByte(7, kind);
}

DisplayListBuilder& DisplayListBuilder::beginList(unsigned char style, int start) {
    return item('&').putWord(4, style).putWord(6, start);
}

DisplayListBuilder& DisplayListBuilder::table(int border, int padding, int word6, int byte8) {
    return item('T').putByte(4, border).putByte(5, padding).putWord(6, word6).putByte(8, byte8);
}

DisplayListBuilder& DisplayListBuilder::tableCell(int width, int unit) {
    return item('d').putWord(4, width).putByte(6, unit);
}

DisplayListBuilder& DisplayListBuilder::anchor(int id) {
    return item('a').putWord(4, id);
}

DisplayListBuilder& DisplayListBuilder::link(int linkId, const std::string& target) {
    return item('h').putWord(4, linkId).putText(6, target);
}

DisplayListBuilder& DisplayListBuilder::pageButton(int commandId, const std::string& label,
                                                   const std::string& altLabel) {
    return item('p').putWord(4, commandId).putLabel(6, label).putLabel(86, altLabel);
}

DisplayListBuilder& DisplayListBuilder::placedButton(int position, int commandId, const std::string& label,
                                                     const std::string& altLabel) {
    return item('s').putWord(4, position).putWord(8, commandId).putLabel(10, label).putLabel(90, altLabel);
}

DisplayListBuilder& DisplayListBuilder::taskButton(int commandId, const std::string& label,
                                                   const std::string& altLabel) {
    return item('k').putWord(4, commandId).putLabel(6, label).putLabel(86, altLabel);
}

DisplayListBuilder& DisplayListBuilder::listBox(int visibleRows, bool multiSelect, std::int64_t fieldId) {
    return item('{').putByte(4, visibleRows).putByte(5, multiSelect ? 1 : 0).putDWord(8, fieldId);
}

DisplayListBuilder& DisplayListBuilder::formSync(int formId, std::int64_t fieldId) {
    return item('F').putWord(4, formId).putDWord(8, fieldId);
}

DisplayListPtr DisplayListBuilder::build() {
    DisplayListPtr list = m_list;
    m_list = DisplayListPtr(new DisplayList());
    m_item = DisplayItemPtr();
    return list;
}

} // namespace DataMgmt
