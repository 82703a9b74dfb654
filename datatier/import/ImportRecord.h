#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "datatier/model/DataBodies.h"
#include "datatier/reports/EntryList.h"

// The store's record of what its imports brought in (the import entry
// list, which Review Financial Imports lists and the return file keeps):
// each import a section of its own, its headings (the kind of data, then
// "Source: " and the source) followed by its lines.
//
// A line about an entry of the return keeps the form copy it was written
// into, so that the record says where the entry is as the return holds it
// now: when an earlier copy of the form is deleted, the line goes with its
// copy to the copy's new number; when its own copy is deleted, the line is
// of a deleted copy (kEntryItemDeletedCopy where it is shown or kept).
//
// An import of a source replaces the record of that source's earlier
// imports, so that the record holds each source once however often it is
// imported.
namespace ImportMgmt {

// A line of the record about a field of a copy of the federal return.
class ImportRecordLine : public DataMgmt::EntryItem {
public:
    ImportRecordLine(const DataMgmt::EntryItem& line, DataMgmt::TaxFormPtr copy);

    const DataMgmt::TaxFormPtr& getFormCopy() const { return m_copy; }

private:
    DataMgmt::TaxFormPtr m_copy;
};

namespace ImportRecord {

// The text that starts a section's source heading.
inline constexpr const char* kSourcePrefix = "Source: ";

// What a W-2 an import wrote keeps of it (client properties of the copy):
// the source and the person's copy of it ("<source>#T1", "#S" for the
// spouse's), and the employer it was imported for, as comparableName gives it.
inline constexpr const char* kW2RecordKey = "formprop_import_record";
inline constexpr const char* kW2EmployerKey = "formprop_import_employer";

// Appends a line to the store's record. A value line (kEntryItemValue,
// kEntryItemAccumulated) of a copy of the federal return keeps that copy.
void addLine(DataMgmt::TaxDataStore& store, int format, int textId, int formId, int copy, int fieldId,
             int descriptionId);

// Ties the value lines of a store just read from its file to the copies
// they name; a line naming a copy the return does not have is a line of a
// deleted copy. Returns saved before the record followed its copies kept
// the number each copy had at its import: a W-2 whose number another
// employer's W-2 took since (an earlier W-2 was deleted) is found again by
// the employer its import wrote, or is of a deleted W-2.
void attachCopies(DataMgmt::TaxDataStore& store);

// The record as the return holds it now: each value line with its copy's
// number now, a line of a deleted copy as kEntryItemDeletedCopy with the
// number the copy had.
DataMgmt::EntryList current(const DataMgmt::TaxDataStore& store);

// One import's part of a record: its lines [begin, end) and its source
// (empty for lines that no heading names, as returns of old kept them).
struct Section {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string source;
};
// The sections of the record's first `limit` lines.
std::vector<Section> sectionsOf(const DataMgmt::EntryList& record, const Utils::StringPool& strings,
                                std::size_t limit = static_cast<std::size_t>(-1));

// Drops the sections of the source among the lines before the line
// `before` (the lines of an import being written follow it); answers how
// many lines went.
std::size_t dropSections(DataMgmt::TaxDataStore& store, const std::string& source, std::size_t before);

// The source of the last import that wrote the field of the copy (any of
// its fields for fieldId 0); empty when the record names none.
std::string ownerOf(const DataMgmt::TaxDataStore& store, const DataMgmt::TaxFormPtr& copy, int fieldId);

// A copy of a form that an import of the source wrote and that was deleted
// since: its form, the number it had and the texts the import wrote in it
// (field, text), an employer's or payer's name among them.
struct DeletedCopy {
    int formId = 0;
    int copy = 0;
    std::vector<std::pair<int, std::string>> texts;
};
std::vector<DeletedCopy> deletedCopiesOf(const DataMgmt::TaxDataStore& store, const std::string& source);

// The copy as a person knows it: "W-2 of Maple Foods (copy 3)", "Schedule B".
std::string describe(const DataMgmt::TaxDataStore& store, const DeletedCopy& copy);

} // namespace ImportRecord

} // namespace ImportMgmt
