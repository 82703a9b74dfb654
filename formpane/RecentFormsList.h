#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxReturnType.h"

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace UIMgmt {

class RecentFormsListIter;

// One form copy worked on in a form pane, with the field last visited
// there. Two entries name the same form copy when return type, form and
// copy are equal; the field takes no part.
struct RecentFormEntry {
    DataMgmt::TaxReturnType returnType = 0;
    Primitives::MVImmutableFormIdentifier formId;
    Primitives::MVImmutableIdentifier fieldId;
    std::uint16_t copy = 0;

    bool isSameFormCopy(const RecentFormEntry& other) const;
};

// The form copies most recently worked on in the form panes of this run,
// oldest first, newest last, each form copy once. There is one list for
// the process; it starts empty and is never saved. An entry names its
// return by type only: readers resolve it against the return set they
// serve.
class RecentFormsList {
public:
    RecentFormsList() = delete;

    // The form copy becomes the newest entry, taking the field; the recent
    // forms dialog is refreshed.
    static void addForm(DataMgmt::TaxReturnType returnType,
                        const Primitives::MVImmutableFormIdentifier& formId,
                        const Primitives::MVImmutableIdentifier& fieldId, std::uint16_t copy);
    // A copy of a form was deleted: its entry goes and, when the data tier
    // moved the later copies of that form down (laterCopiesMoved), their
    // entries are numbered one lower with them. A form kept for each spouse
    // keeps its copies' places, so the spouse's entry still leads to copy 2.
    static void removeCopy(DataMgmt::TaxReturnType returnType,
                           const Primitives::MVImmutableFormIdentifier& formId, std::uint16_t copy,
                           bool laterCopiesMoved = true);
    // Forgets every entry and closes the recent forms dialog.
    static void clear();
    static int getCount();
    // On the newest entry. Any change of the list invalidates it.
    static RecentFormsListIter getIterator();

private:
    friend class RecentFormsListIter;
    static std::vector<RecentFormEntry>& entries();
};

// Reads the recent forms list newest first.
class RecentFormsListIter {
public:
    explicit RecentFormsListIter(const std::vector<RecentFormEntry>* list);
    virtual ~RecentFormsListIter() = default;

    bool atEOL() const { return m_position == 0; }
    // Towards older entries; nothing at the end.
    void next();
    // The n-th newest entry (0 the newest), wherever the iterator stood.
    void moveTo(int index);

    // The getters throw MavletException at the end.
    // The form's menu name without a leading "-" and the character after it,
    // with ", Copy " and the copy number for a form that may have several
    // copies.
    std::string getFormName(const DataMgmt::TaxDataStoreHandle& store) const;
    DataMgmt::TaxReturnType getReturnType() const;
    Primitives::MVImmutableFormIdentifier getFormIdentifier() const;
    Primitives::MVImmutableIdentifier getIdentifier() const;
    std::uint16_t getCopyNumber() const;

private:
    const RecentFormEntry& current() const;

    const std::vector<RecentFormEntry>* m_list;
    // One past the current entry.
    std::size_t m_position;
};

} // namespace UIMgmt
