/*
 * Builds report entries and keeps them in order in a vector of counted pointers. The two addItem
 * overloads that take separate values wrap them in a new EntryItem and pass it to the pointer
 * overload, which appends it.
 */
#include "datatier/reports/EntryList.h"

#include <algorithm>

namespace DataMgmt {

EntryItem::EntryItem(int entryStringId, int formatCode, const Primitives::MVImmutableFormIdentifier& formId,
                     std::uint16_t copyNumber, const Primitives::MVImmutableIdentifier& fieldId,
                     int descriptionStringId)
    : m_entryStringId(entryStringId), m_formatCode(formatCode), m_formId(formId), m_copyNumber(copyNumber),
      m_fieldId(fieldId), m_descriptionStringId(descriptionStringId) {}

EntryItem::~EntryItem() = default;

EntryList::EntryList(eEntryListType type, const std::string& name) : m_type(type), m_name(name) {}

EntryList::~EntryList() = default;

void EntryList::addItem(const EntryItemPtr& item) {
    m_items.push_back(item);
}

void EntryList::insertItem(std::size_t index, const EntryItemPtr& item) {
    // The index is clamped to the count, which keeps the iterator valid: in a list of three, index
    // 10 inserts at 3, the end.
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), item);
}

void EntryList::addItem(int formatCode, int stringId, const Primitives::MVImmutableFormIdentifier& formId,
                        std::uint16_t copyNumber, const Primitives::MVImmutableIdentifier& fieldId) {
    // This overload takes the format code first and stores 0 as the description id.
    addItem(EntryItemPtr(new EntryItem(stringId, formatCode, formId, copyNumber, fieldId, 0)));
}

void EntryList::addItem(int entryStringId, const Primitives::MVImmutableFormIdentifier& formId,
                        std::uint16_t copyNumber, const Primitives::MVImmutableIdentifier& fieldId,
                        int descriptionStringId, int formatCode) {
    // Here the entry string id comes first and the format code last; both are plain ints, so the
    // compiler will not notice a swap.
    addItem(EntryItemPtr(
        new EntryItem(entryStringId, formatCode, formId, copyNumber, fieldId, descriptionStringId)));
}

} // namespace DataMgmt
