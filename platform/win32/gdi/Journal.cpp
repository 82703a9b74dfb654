/*
 * Searches recorded drawing calls and connects journals to device contexts. The filter lives in
 * find, and lines and count build on it, so they treat names and marks alike. A journal hangs on
 * one context or sits in the single global slot, and both ways hand it to registerJournal.
 */
#include "platform/win32/gdi/Journal.h"

#include "platform/win32/gdi/DeviceContext.h"

namespace win32::gdi {

namespace {
JournalPtr& globalJournal() {
    static JournalPtr journal;
    return journal;
}
} // namespace

// The pointers lead into m_entries, so use them before the next add or clear.
std::vector<const JournalEntry*> Journal::find(std::string_view function, size_t since) const {
    std::vector<const JournalEntry*> out;
    for (size_t i = since; i < m_entries.size(); ++i)
        if (function.empty() || m_entries[i].function == function)
            out.push_back(&m_entries[i]);
    return out;
}

std::vector<std::string> Journal::lines(std::string_view function, size_t since) const {
    std::vector<std::string> out;
    for (const JournalEntry* entry : find(function, since))
        out.push_back(entry->line());
    return out;
}

int Journal::count(std::string_view function, size_t since) const {
    return static_cast<int>(find(function, since).size());
}

std::string Journal::dump(size_t since) const {
    std::string out;
    for (size_t i = since; i < m_entries.size(); ++i)
        out += m_entries[i].line() + "\n";
    return out;
}

// An unknown hdc still yields a journal, but one attached to no DC.
JournalPtr startJournal(HDC hdc) {
    auto journal = std::make_shared<Journal>();
    attachJournal(hdc, journal);
    return journal;
}

void attachJournal(HDC hdc, JournalPtr journal) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !journal)
        return;
    // A journal already in the list is not added twice.
    for (const JournalPtr& existing : dc->journals)
        if (existing == journal)
            return;
    dc->journals.push_back(journal);
    registerJournal(journal);
}

void setGlobalJournal(JournalPtr journal) {
    globalJournal() = journal;
    if (journal)
        registerJournal(journal);
}

const JournalPtr& currentGlobalJournal() {
    return globalJournal();
}

} // namespace win32::gdi
