#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/base/Primitives.h"
#include "datatier/model/SequenceIter.h"

namespace DataMgmt {

// What a list of entries is: a list made for one use (a report builds its
// own), or the store's list of what the last import brought in.
enum eEntryListType { kEntryListLocal = 2, kEntryListImport = 3 };

// How an entry is shown in the reports that list entries.
enum eEntryItemFormatCode {
    kEntryItemHeading = 0,
    kEntryItemValue = 1,
    kEntryItemError = 2,
    kEntryItemNote = 3,
    kEntryItemEmphasised = 4,
    kEntryItemDeletedCopy = 5,
    kEntryItemAccumulated = 6
};

// One entry of a report: the field it is about (form, copy, field), the
// texts shown for it as ids of the store's string pool, and how it is shown.
class EntryItem {
public:
    EntryItem(int entryStringId, int formatCode, const Primitives::MVImmutableFormIdentifier& formId,
              std::uint16_t copyNumber, const Primitives::MVImmutableIdentifier& fieldId,
              int descriptionStringId);
    virtual ~EntryItem();

    const Primitives::MVImmutableFormIdentifier& getFormId() const { return m_formId; }
    const Primitives::MVImmutableIdentifier& getFieldId() const { return m_fieldId; }
    std::uint16_t getCopyNumber() const { return m_copyNumber; }
    int getEntryStringId() const { return m_entryStringId; }
    int getDescriptionStringId() const { return m_descriptionStringId; }
    int getFormatCode() const { return m_formatCode; }

private:
    int m_entryStringId;
    int m_formatCode;
    Primitives::MVImmutableFormIdentifier m_formId;
    std::uint16_t m_copyNumber;
    Primitives::MVImmutableIdentifier m_fieldId;
    int m_descriptionStringId;
};

SMARTPOINTERS_DECLARE_PTR(EntryItemPtr, EntryItem);

class EntryListIter : public SequenceIter<EntryItemPtr> {
public:
    using SequenceIter::SequenceIter;
    EntryItemPtr getEntryItem() const { return current("EntryListIter", "getEntryItem"); }
};

// An ordered list of entries. The items are shared: a copy of an entry put
// into a second list is the same entry.
class EntryList {
public:
    EntryList(eEntryListType type, const std::string& name);
    virtual ~EntryList();

    void addItem(const EntryItemPtr& item);
    void addItem(int formatCode, int stringId, const Primitives::MVImmutableFormIdentifier& formId,
                 std::uint16_t copyNumber, const Primitives::MVImmutableIdentifier& fieldId);
    void addItem(int entryStringId, const Primitives::MVImmutableFormIdentifier& formId,
                 std::uint16_t copyNumber, const Primitives::MVImmutableIdentifier& fieldId,
                 int descriptionStringId, int formatCode);

    // Puts the entry before the one at index (at the end for the count).
    void insertItem(std::size_t index, const EntryItemPtr& item);

    // The entries in the order they were added, from the first.
    EntryListIter getIterator() const { return EntryListIter(m_items); }
    std::size_t getCount() const { return m_items.size(); }
    eEntryListType getType() const { return m_type; }
    const std::string& getName() const { return m_name; }
    bool isEmpty() const { return m_items.empty(); }

private:
    eEntryListType m_type;
    std::string m_name;
    std::vector<EntryItemPtr> m_items;
};

} // namespace DataMgmt
