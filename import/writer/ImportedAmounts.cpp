#include "import/writer/ImportedAmounts.h"

#include <cstdlib>

namespace ImportMgmt::ImportedAmounts {

namespace {

std::string itemsKey(int fieldId) {
    return "formprop_import_items_" + std::to_string(fieldId);
}

std::string writtenKey(int fieldId) {
    return "formprop_import_wrote_" + std::to_string(fieldId);
}

// A text kept on one line of a property, its fields apart.
std::string oneField(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string propertyOf(const DataMgmt::TaxForm& copy, const std::string& key) {
    const DataMgmt::SessionPropertiesPtr& properties = copy.getClientProperties();
    return properties->propertyExists(key) ? properties->getStringProperty(key) : std::string();
}

} // namespace

std::vector<Item> itemsOf(const DataMgmt::TaxForm& copy, int fieldId) {
    std::vector<Item> items;
    const std::string kept = propertyOf(copy, itemsKey(fieldId));
    // A line a item: "cents<tab>source<tab>title".
    for (std::size_t start = 0; start < kept.size();) {
        const std::size_t end = std::min(kept.find('\n', start), kept.size());
        const std::string line = kept.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos)
            continue;
        items.push_back({line.substr(first + 1, second - first - 1), line.substr(second + 1),
                         static_cast<std::int32_t>(std::strtol(line.c_str(), nullptr, 10))});
    }
    return items;
}

void setItems(DataMgmt::TaxForm& copy, int fieldId, const std::vector<Item>& items) {
    std::string kept;
    for (const Item& item : items)
        kept += (kept.empty() ? "" : "\n") + std::to_string(item.cents) + "\t" + oneField(item.source) +
                "\t" + oneField(item.title);
    if (kept != propertyOf(copy, itemsKey(fieldId)))
        copy.getClientProperties()->setStringProperty(itemsKey(fieldId), kept);
}

std::vector<int> ownersOf(const std::vector<DataMgmt::ItemizedItem>& list,
                          const std::vector<Item>& imported) {
    std::vector<int> owners(list.size(), -1);
    for (std::size_t made = 0; made < imported.size(); ++made)
        for (std::size_t index = 0; index < list.size(); ++index)
            if (owners[index] < 0 && list[index].getTitle() == imported[made].title) {
                owners[index] = static_cast<int>(made);
                break;
            }
    return owners;
}

std::optional<Written> writtenTo(const DataMgmt::TaxForm& copy, int fieldId) {
    const std::string kept = propertyOf(copy, writtenKey(fieldId));
    const std::size_t tab = kept.rfind('\t');
    if (tab == std::string::npos)
        return std::nullopt;
    return Written{kept.substr(0, tab), kept.substr(tab + 1)};
}

void setWritten(DataMgmt::TaxForm& copy, int fieldId, const std::string& source, const std::string& value) {
    const std::string kept = oneField(source) + "\t" + value;
    if (kept != propertyOf(copy, writtenKey(fieldId)))
        copy.getClientProperties()->setStringProperty(writtenKey(fieldId), kept);
}

} // namespace ImportMgmt::ImportedAmounts
