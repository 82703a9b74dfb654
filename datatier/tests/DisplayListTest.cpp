#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/DisplayListBuilder.h"

namespace {

using DataMgmt::DisplayItem;
using DataMgmt::DisplayItemPtr;
using DataMgmt::DisplayListBuilder;
using DataMgmt::DisplayListPtr;

// One field of an item as a reader of its layout sees it: a byte, a word, a
// double word or a text at an offset.
struct Field {
    char kind; // 'b', 'w', 'd', 't'
    int offset;
    std::string expected;
};

std::string read(const DisplayItem& item, const Field& field) {
    switch (field.kind) {
    case 'b':
        return std::to_string(item.getByte(field.offset));
    case 'w':
        return std::to_string(item.getWord(field.offset));
    case 'd':
        return std::to_string(item.getDWord(field.offset));
    default:
        return item.getText(field.offset);
    }
}

TEST(DisplayListBuilder, WritesEveryItemLayoutAtItsOffsets) {
    struct Case {
        const char* what;
        std::function<void(DisplayListBuilder&)> write;
        unsigned char opcode;
        std::vector<Field> fields;
    } cases[] = {
        {"origin", [](DisplayListBuilder& b) { b.origin(300, 17); }, '@', {{'w', 4, "300"}, {'b', 6, "17"}}},
        {"worksheet",
         [](DisplayListBuilder& b) { b.worksheet(20, 4); },
         '*',
         {{'w', 4, "20"}, {'b', 6, "4"}}},
        {"text", [](DisplayListBuilder& b) { b.text(3, "Wages"); }, 'L', {{'b', 4, "3"}, {'t', 5, "Wages"}}},
        {"leader dots",
         [](DisplayListBuilder& b) { b.alignedText('.', 1, 40, "Interest"); },
         '.',
         {{'b', 4, "1"}, {'b', 5, "40"}, {'t', 6, "Interest"}}},
        {"field",
         [](DisplayListBuilder& b) { b.field(33279, 12); },
         '=',
         {{'d', 4, "33279"}, {'b', 8, "12"}}},
        {"line",
         [](DisplayListBuilder& b) { b.line(11, 124, 3, 6); },
         '|',
         {{'w', 4, "11"}, {'b', 6, "124"}, {'b', 7, "3"}, {'b', 8, "6"}}},
        {"rectangle",
         [](DisplayListBuilder& b) { b.rectangle(8, 30, 0, 12, 3); },
         '[',
         {{'w', 4, "8"}, {'b', 6, "30"}, {'b', 7, "0"}, {'b', 8, "12"}, {'b', 9, "3"}}},
        {"form id", [](DisplayListBuilder& b) { b.formId(10297); }, 'f', {{'w', 4, "10297"}}},
        {"field text",
         [](DisplayListBuilder& b) { b.fieldText(17, 52, 3, 10, "Wages"); },
         'D',
         {{'b', 4, "17"}, {'w', 6, "52"}, {'b', 8, "3"}, {'d', 12, "10"}, {'t', 16, "Wages"}}},
        {"radio button",
         [](DisplayListBuilder& b) { b.radioButton(2, 519); },
         'r',
         {{'b', 4, "2"}, {'d', 8, "519"}}},
        {"cumulative indent",
         [](DisplayListBuilder& b) { b.indent(true, -20); },
         'm',
         {{'b', 4, "105"}, {'w', 6, "65516"}}},
        {"screen rule", [](DisplayListBuilder& b) { b.rule(12, 5); }, '|', {{'b', 4, "12"}, {'b', 7, "5"}}},
        {"list",
         [](DisplayListBuilder& b) { b.beginList('A', -2); },
         '&',
         {{'w', 4, "65"}, {'w', 6, "65534"}}},
        {"table",
         [](DisplayListBuilder& b) { b.table(1, 4, 600, 9); },
         'T',
         {{'b', 4, "1"}, {'b', 5, "4"}, {'w', 6, "600"}, {'b', 8, "9"}}},
        {"table cell",
         [](DisplayListBuilder& b) { b.tableCell(50, 4); },
         'd',
         {{'w', 4, "50"}, {'b', 6, "4"}}},
        {"anchor", [](DisplayListBuilder& b) { b.anchor(7); }, 'a', {{'w', 4, "7"}}},
        {"link",
         [](DisplayListBuilder& b) { b.link(3, "mv:helpfile=w2.htm"); },
         'h',
         {{'w', 4, "3"}, {'t', 6, "mv:helpfile=w2.htm"}}},
        {"page button",
         [](DisplayListBuilder& b) { b.pageButton(1, "Next", "Go on"); },
         'p',
         {{'w', 4, "1"}, {'t', 6, "Next"}, {'t', 86, "Go on"}}},
        {"placed button",
         [](DisplayListBuilder& b) { b.placedButton(2, 101, "Yes"); },
         's',
         {{'w', 4, "2"}, {'w', 8, "101"}, {'t', 10, "Yes"}, {'t', 90, ""}}},
        {"task button",
         [](DisplayListBuilder& b) { b.taskButton(5, "Edit", "Edit it"); },
         'k',
         {{'w', 4, "5"}, {'t', 6, "Edit"}, {'t', 86, "Edit it"}}},
        {"plain list box",
         [](DisplayListBuilder& b) { b.listBox(4, true, -1); },
         '{',
         {{'b', 4, "4"}, {'b', 5, "1"}, {'d', 8, "4294967295"}}},
        {"form sync",
         [](DisplayListBuilder& b) { b.formSync(52, 10); },
         'F',
         {{'w', 4, "52"}, {'d', 8, "10"}}},
        {"chart by the general interface",
         [](DisplayListBuilder& b) { b.item('g').putText(4, "chtwhereitwent"); },
         'g',
         {{'t', 4, "chtwhereitwent"}}},
        {"mark", [](DisplayListBuilder& b) { b.mark(';'); }, ';', {{'b', 4, "0"}}},
    };
    for (const Case& c : cases) {
        DisplayListBuilder builder;
        c.write(builder);
        const DisplayListPtr list = builder.build();
        ASSERT_EQ(list->getItemCount(), 1) << c.what;
        const DisplayItemPtr item = list->getItem(0);
        EXPECT_EQ(item->getOpcode(), c.opcode) << c.what;
        for (int unused = 1; unused < 4; ++unused)
            EXPECT_EQ(item->getByte(unused), 0) << c.what;
        for (const Field& field : c.fields)
            EXPECT_EQ(read(*item, field), field.expected) << c.what << " at offset " << field.offset;
    }
}

TEST(DisplayListBuilder, NumbersAreLittleEndianAndTextsEndWithAZero) {
    DisplayListBuilder builder;
    builder.item('x').putWord(4, 0x1234).putDWord(8, 0x89ABCDEF).putText(20, "ab");
    const DisplayListPtr list = builder.build();
    const unsigned char* bytes = list->getItem(0)->data();
    const std::vector<int> expected = {0x34, 0x12, 0, 0, 0xEF, 0xCD, 0xAB, 0x89};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(bytes[4 + i], expected[i]) << "byte " << 4 + i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 20), 3), std::string("ab\0", 3));
}

TEST(DisplayListBuilder, RefusesWhatDoesNotFit) {
    const std::string longest(DisplayItem::kSize - 6 - 1, 'x');
    const std::string longestLabel(DisplayItem::kLabelSize - 1, 'y');
    DisplayListBuilder fits;
    fits.alignedText('C', 1, 10, longest).pageButton(1, longestLabel, longestLabel);
    EXPECT_EQ(fits.build()->getItem(0)->getText(6), longest);

    struct Case {
        const char* what;
        std::function<void(DisplayListBuilder&)> write;
    } cases[] = {
        {"a text one byte too long",
         [&](DisplayListBuilder& b) { b.alignedText('C', 1, 10, longest + "x"); }},
        {"a label of 80 characters", [&](DisplayListBuilder& b) { b.pageButton(1, longestLabel + "y"); }},
        {"a text with a zero byte", [](DisplayListBuilder& b) { b.text(1, std::string("a\0b", 3)); }},
        {"a byte above 255", [](DisplayListBuilder& b) { b.origin(2, 256); }},
        {"a word below -32768", [](DisplayListBuilder& b) { b.origin(-32769, 0); }},
        {"a double word above 32 bits", [](DisplayListBuilder& b) { b.field(4294967296LL, 1); }},
        {"a word across the record's end", [](DisplayListBuilder& b) { b.item('x').putWord(271, 1); }},
        {"a field before any item", [](DisplayListBuilder& b) { b.putByte(4, 1); }},
    };
    for (const Case& c : cases) {
        DisplayListBuilder builder;
        EXPECT_THROW(c.write(builder), Exceptions::MavletException) << c.what;
    }
}

TEST(DisplayList, ItemsBelongToTheListAndCopiesAreIndependent) {
    DisplayListBuilder builder;
    builder.link(1, "mv:helpfile=a.htm").mark(']');
    const DisplayListPtr list = builder.build();
    EXPECT_EQ(list->getData(), 2);
    EXPECT_EQ(builder.getItemCount(), 0);

    // A compiler writes an expanded link text back; the next reader sees it.
    list->getItem(0)->setText(6, "../us/a.htm");
    EXPECT_EQ(list->getItem(0)->getText(6), "../us/a.htm");

    const DisplayListPtr copy = list->copy();
    copy->getItem(0)->setText(6, "changed");
    EXPECT_EQ(list->getItem(0)->getText(6), "../us/a.htm");
    EXPECT_EQ(copy->getItemCount(), 2);
    EXPECT_EQ(copy->getItem(1)->getOpcode(), ']');

    for (int outside : {-1, 2})
        EXPECT_THROW(list->getItem(outside), Exceptions::MavletException);
    list->CleanupForMac();
    EXPECT_EQ(list->getItemCount(), 2);
}

TEST(DisplayItem, TextReadsStopAtTheRecordsEnd) {
    DisplayItem item('L');
    for (int i = 5; i < DisplayItem::kSize; ++i)
        item.data()[i] = 'z';
    EXPECT_EQ(item.getText(5), std::string(DisplayItem::kSize - 5, 'z'));
    EXPECT_EQ(item.getText(DisplayItem::kSize), "");
    EXPECT_THROW(item.getText(DisplayItem::kSize + 1), Exceptions::MavletException);
    EXPECT_THROW(item.getDWord(269), Exceptions::MavletException);
}

} // namespace
