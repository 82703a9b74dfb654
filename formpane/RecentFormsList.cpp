/*
 * Keeps one process-wide list of visited form copies, stored oldest to newest in a vector, and
 * reads it back newest first. Adding a form moves its copy to the back and removing one can
 * renumber the later copies; both then refresh the recent forms dialog, while clearing closes it.
 * An iterator points straight at the shared vector and holds only a position, so it has to be
 * taken anew after the list changes.
 */
#include "formpane/RecentFormsList.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormPaneServices.h"

namespace UIMgmt {

bool RecentFormEntry::isSameFormCopy(const RecentFormEntry& other) const {
    return returnType == other.returnType && formId == other.formId && copy == other.copy;
}

std::vector<RecentFormEntry>& RecentFormsList::entries() {
    static std::vector<RecentFormEntry> list;
    return list;
}

void RecentFormsList::addForm(DataMgmt::TaxReturnType returnType,
                              const Primitives::MVImmutableFormIdentifier& formId,
                              const Primitives::MVImmutableIdentifier& fieldId, std::uint16_t copy) {
    const RecentFormEntry entry{returnType, formId, fieldId, copy};
    std::vector<RecentFormEntry>& list = entries();
    // Dropping the old entry first keeps each form copy in the list once: revisiting A in A, B, C
    // gives B, C, A, with A now holding the field just passed in.
    std::erase_if(list, [&](const RecentFormEntry& e) { return e.isSameFormCopy(entry); });
    list.push_back(entry);
    FormPaneServices::getInstance().refreshRecentFormsDialog();
}

void RecentFormsList::removeCopy(DataMgmt::TaxReturnType returnType,
                                 const Primitives::MVImmutableFormIdentifier& formId, std::uint16_t copy,
                                 bool laterCopiesMoved) {
    const RecentFormEntry removed{returnType, formId, {}, copy};
    std::vector<RecentFormEntry>& list = entries();
    std::erase_if(list, [&](const RecentFormEntry& e) { return e.isSameFormCopy(removed); });
    // The erase has to come before this loop. With copies 1, 2 and 3 listed and copy 2 deleted,
    // copy 3 becomes 2 and would otherwise match the entry being removed.
    if (laterCopiesMoved)
        for (RecentFormEntry& e : list)
            if (e.returnType == returnType && e.formId == formId && e.copy > copy)
                --e.copy;
    FormPaneServices::getInstance().refreshRecentFormsDialog();
}

void RecentFormsList::clear() {
    entries().clear();
    FormPaneServices::getInstance().closeRecentFormsDialog();
}

int RecentFormsList::getCount() {
    return static_cast<int>(entries().size());
}

RecentFormsListIter RecentFormsList::getIterator() {
    return RecentFormsListIter(&entries());
}

// Starting at the size makes the newest entry current; an empty list gives 0, which is already the
// end.
RecentFormsListIter::RecentFormsListIter(const std::vector<RecentFormEntry>* list)
    : m_list(list), m_position(list->size()) {}

void RecentFormsListIter::next() {
    if (!atEOL())
        --m_position;
}

void RecentFormsListIter::moveTo(int index) {
    const std::size_t count = m_list->size();
    // With five entries, index 0 gives position 5 (element 4, the newest) and index 4 gives
    // position 1 (element 0, the oldest); -1 or 5 goes to the end.
    m_position = index < 0 || static_cast<std::size_t>(index) >= count ? 0 : count - index;
}

const RecentFormEntry& RecentFormsListIter::current() const {
    if (atEOL())
        throw Exceptions::MavletException("Attempt to read past the end of the iterator.",
                                          "RecentFormsListIter", "nextField");
    return (*m_list)[m_position - 1];
}

std::string RecentFormsListIter::getFormName(const DataMgmt::TaxDataStoreHandle& store) const {
    const RecentFormEntry& entry = current();
    DataMgmt::TaxDataStoreHandle returns = store;
    const DataMgmt::TaxReturnHandle taxReturn = returns.getTaxReturn(entry.returnType);
    const DataMgmt::TaxFormDescHandle descriptor = taxReturn.getTaxFormDescriptor(entry.formId);
    std::string name = descriptor.getMenuName();
    // "- Wages" becomes "Wages"; a name of just "-" becomes empty, as erase stops at the string's
    // end.
    if (name.starts_with("-"))
        name.erase(0, 2);
    if (taxReturn.getMaxCopies(descriptor.getID()) > 1)
        name += ", Copy " + std::to_string(entry.copy);
    return name;
}

DataMgmt::TaxReturnType RecentFormsListIter::getReturnType() const {
    return current().returnType;
}

Primitives::MVImmutableFormIdentifier RecentFormsListIter::getFormIdentifier() const {
    return current().formId;
}

Primitives::MVImmutableIdentifier RecentFormsListIter::getIdentifier() const {
    return current().fieldId;
}

std::uint16_t RecentFormsListIter::getCopyNumber() const {
    return current().copy;
}

} // namespace UIMgmt
