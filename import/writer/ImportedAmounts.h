#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datatier/model/DataBodies.h"

// What imports wrote into a form copy, kept with the copy (client
// properties, saved with the return), so that an import of a source again
// can tell what the person changed since the source's last import: the
// items of a line's itemized list that imports made, and the amount an
// import last wrote into any other field.
namespace ImportMgmt::ImportedAmounts {

// An item an import made in a line's itemized list: the source, the item's
// title and the amount it was made with, in cents.
struct Item {
    std::string source;
    std::string title;
    std::int32_t cents = 0;
    bool operator==(const Item&) const = default;
};

// The items imports made in the field's list, in the order they were made.
std::vector<Item> itemsOf(const DataMgmt::TaxForm& copy, int fieldId);
void setItems(DataMgmt::TaxForm& copy, int fieldId, const std::vector<Item>& items);

// For each item of a list, the imported item it is (its index in
// `imported`), -1 for an item the person made: items are matched by title,
// in order, so that two transactions of one title are two items.
std::vector<int> ownersOf(const std::vector<DataMgmt::ItemizedItem>& list, const std::vector<Item>& imported);

// The amount an import last wrote into a field that keeps no list: the
// source and the field's text as the import left it.
struct Written {
    std::string source;
    std::string value;
};
std::optional<Written> writtenTo(const DataMgmt::TaxForm& copy, int fieldId);
void setWritten(DataMgmt::TaxForm& copy, int fieldId, const std::string& source, const std::string& value);

} // namespace ImportMgmt::ImportedAmounts
