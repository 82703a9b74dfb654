#include "datatier/import/ImportRecord.h"

#include <algorithm>
#include <map>
#include <optional>

#include "datatier/import/ImportSources.h"
#include "datatier/import/PayerRows.h"
#include "datatier/model/FormCatalog.h"

namespace ImportMgmt {

ImportRecordLine::ImportRecordLine(const DataMgmt::EntryItem& line, DataMgmt::TaxFormPtr copy)
    : EntryItem(line), m_copy(std::move(copy)) {}

namespace ImportRecord {

namespace {

using DataMgmt::EntryItem;
using DataMgmt::EntryItemPtr;
using DataMgmt::EntryList;

bool isValueFormat(int format) {
    return format == DataMgmt::kEntryItemValue || format == DataMgmt::kEntryItemAccumulated;
}

// A line about an entry of a copy of a form.
bool namesACopy(const EntryItem& line) {
    return line.getFormId().getImmutableID() != 0 && line.getCopyNumber() >= 1;
}

// Where a line's entry is now: the copy (null when it is gone) and the
// number that copy has, or had when it was deleted.
struct Whereabouts {
    DataMgmt::TaxFormPtr copy;
    int number = 0;
    bool deleted = false;
};

Whereabouts whereaboutsOf(const DataMgmt::TaxReturnPtr& federal, const EntryItem& line) {
    Whereabouts where;
    where.number = line.getCopyNumber();
    if (const auto* kept = dynamic_cast<const ImportRecordLine*>(&line);
        kept != nullptr && !kept->getFormCopy().isNull()) {
        where.copy = kept->getFormCopy();
        where.number = where.copy->getCopy();
        where.deleted = where.copy->isDeleted();
        return where;
    }
    if (!federal.isNull())
        where.copy = federal->findCopy(line.getFormId().getImmutableID(), line.getCopyNumber());
    where.deleted = where.copy.isNull();
    return where;
}

EntryItemPtr withCopy(const EntryItem& line, int format, int copy) {
    return EntryItemPtr(new EntryItem(line.getEntryStringId(), format, line.getFormId(),
                                      static_cast<std::uint16_t>(copy), line.getFieldId(),
                                      line.getDescriptionStringId()));
}

// The store's record rebuilt from the lines given.
void replaceRecord(DataMgmt::TaxDataStore& store, const std::vector<EntryItemPtr>& lines) {
    EntryList& record = store.getEntryList(DataMgmt::kEntryListImport);
    EntryList rebuilt(DataMgmt::kEntryListImport, record.getName());
    for (const EntryItemPtr& line : lines)
        rebuilt.addItem(line);
    record = rebuilt;
}

std::vector<EntryItemPtr> linesOf(const EntryList& record) {
    std::vector<EntryItemPtr> lines;
    lines.reserve(record.getCount());
    for (DataMgmt::EntryListIter it = record.getIterator(); !it.atEOL(); it.next())
        lines.push_back(it.getEntryItem());
    return lines;
}

bool isTextField(const DataMgmt::TaxDataStore& store, int formId, int fieldId) {
    const DataMgmt::TaxFormDescPtr* form = store.getCatalog()->findFormDesc(formId);
    if (form == nullptr)
        return false;
    const DataMgmt::FormFieldDescPtr* field = (*form)->findFieldDesc(fieldId);
    return field != nullptr && (*field)->isText();
}

constexpr int kW2Form = 52;
constexpr int kW2EmployerName = 62;

// The W-2s of the section whose numbers another employer's W-2 has now
// (see attachCopies): each line of such a W-2 goes to the W-2 of the
// source imported for that employer, or is a line of a deleted W-2.
void followMovedW2s(const DataMgmt::TaxDataStore& store, const DataMgmt::TaxReturnPtr& federal,
                    const Section& section, std::vector<EntryItemPtr>& lines) {
    std::size_t width = 0;
    if (const DataMgmt::TaxFormDescPtr* form = store.getCatalog()->findFormDesc(kW2Form))
        if (const DataMgmt::FormFieldDescPtr* field = (*form)->findFieldDesc(kW2EmployerName))
            width = (*field)->get().displayLength;
    const auto employerOf = [&](const DataMgmt::TaxForm& copy) -> std::optional<std::string> {
        const DataMgmt::SessionPropertiesPtr& properties = copy.getClientProperties();
        const std::string employer =
            properties->propertyExists(kW2EmployerKey) ? properties->getStringProperty(kW2EmployerKey) : "";
        if (employer.empty())
            return std::nullopt;
        return comparableName(employer, width);
    };
    const auto isSourcesW2 = [&](const DataMgmt::TaxForm& copy) {
        const DataMgmt::SessionPropertiesPtr& properties = copy.getClientProperties();
        if (!properties->propertyExists(kW2RecordKey))
            return false;
        const std::string key = properties->getStringProperty(kW2RecordKey);
        return ImportSources::isSameSource(key.substr(0, key.rfind('#')), section.source);
    };
    // The employer the import wrote for each W-2 number of the section.
    std::map<int, std::string> named;
    for (std::size_t index = section.begin; index < section.end; ++index) {
        const EntryItem& line = *lines[index];
        if (isValueFormat(line.getFormatCode()) && namesACopy(line) &&
            line.getFormId().getImmutableID() == kW2Form &&
            line.getFieldId().getImmutableID() == kW2EmployerName)
            named[line.getCopyNumber()] =
                comparableName(store.getStringPool().findString(line.getEntryStringId()), width);
    }
    std::map<int, DataMgmt::TaxFormPtr> moved;
    for (const auto& [number, employer] : named) {
        // The number is still this employer's W-2's (or cannot be told
        // another's); else the W-2 moved down, or went.
        const DataMgmt::TaxFormPtr now = federal->findCopy(kW2Form, number);
        if (!now.isNull()) {
            const std::optional<std::string> nowFor = employerOf(*now);
            if (!nowFor || *nowFor == employer)
                continue;
        }
        DataMgmt::TaxFormPtr found;
        for (const DataMgmt::TaxFormPtr& copy : federal->getCopies(kW2Form))
            if (employerOf(*copy) == employer && isSourcesW2(*copy)) {
                found = copy;
                break;
            }
        moved[number] = found;
    }
    for (std::size_t index = section.begin; index < section.end && !moved.empty(); ++index) {
        const EntryItem& line = *lines[index];
        if (!isValueFormat(line.getFormatCode()) || !namesACopy(line) ||
            line.getFormId().getImmutableID() != kW2Form)
            continue;
        const auto to = moved.find(line.getCopyNumber());
        if (to == moved.end())
            continue;
        lines[index] = to->second.isNull()
                           ? withCopy(line, DataMgmt::kEntryItemDeletedCopy, line.getCopyNumber())
                           : EntryItemPtr(new ImportRecordLine(
                                 *withCopy(line, line.getFormatCode(), to->second->getCopy()), to->second));
    }
}

} // namespace

void addLine(DataMgmt::TaxDataStore& store, int format, int textId, int formId, int copy, int fieldId,
             int descriptionId) {
    EntryList& record = store.getEntryList(DataMgmt::kEntryListImport);
    const EntryItem line(textId, format, Primitives::MVImmutableFormIdentifier(formId, false),
                         static_cast<std::uint16_t>(copy), Primitives::MVImmutableIdentifier(fieldId),
                         descriptionId);
    const DataMgmt::TaxReturnPtr federal = store.findReturn(DataMgmt::kFederalReturn);
    const DataMgmt::TaxFormPtr form = isValueFormat(format) && namesACopy(line) && !federal.isNull()
                                          ? federal->findCopy(formId, copy)
                                          : DataMgmt::TaxFormPtr();
    record.addItem(form.isNull() ? EntryItemPtr(new EntryItem(line))
                                 : EntryItemPtr(new ImportRecordLine(line, form)));
}

void attachCopies(DataMgmt::TaxDataStore& store) {
    const EntryList* record = store.findImportEntries();
    if (record == nullptr)
        return;
    const DataMgmt::TaxReturnPtr federal = store.findReturn(DataMgmt::kFederalReturn);
    std::vector<EntryItemPtr> lines = linesOf(*record);
    if (!federal.isNull())
        for (const Section& section : sectionsOf(*record, store.getStringPool()))
            followMovedW2s(store, federal, section, lines);
    for (EntryItemPtr& line : lines) {
        if (!isValueFormat(line->getFormatCode()) || !namesACopy(*line) ||
            dynamic_cast<const ImportRecordLine*>(line.get()) != nullptr)
            continue;
        const DataMgmt::TaxFormPtr copy =
            federal.isNull() ? DataMgmt::TaxFormPtr()
                             : federal->findCopy(line->getFormId().getImmutableID(), line->getCopyNumber());
        line = copy.isNull() ? withCopy(*line, DataMgmt::kEntryItemDeletedCopy, line->getCopyNumber())
                             : EntryItemPtr(new ImportRecordLine(*line, copy));
    }
    const bool changed = store.getState()->dataChanged;
    replaceRecord(store, lines);
    store.getState()->dataChanged = changed;
}

EntryList current(const DataMgmt::TaxDataStore& store) {
    EntryList now(DataMgmt::kEntryListLocal, "imports");
    const EntryList* record = store.findImportEntries();
    if (record == nullptr)
        return now;
    const DataMgmt::TaxReturnPtr federal = store.findReturn(DataMgmt::kFederalReturn);
    for (DataMgmt::EntryListIter it = record->getIterator(); !it.atEOL(); it.next()) {
        const EntryItemPtr line = it.getEntryItem();
        if (!isValueFormat(line->getFormatCode()) || !namesACopy(*line)) {
            now.addItem(line);
            continue;
        }
        const Whereabouts where = whereaboutsOf(federal, *line);
        if (where.deleted)
            now.addItem(withCopy(*line, DataMgmt::kEntryItemDeletedCopy, where.number));
        else if (where.number != line->getCopyNumber())
            now.addItem(withCopy(*line, line->getFormatCode(), where.number));
        else
            now.addItem(line);
    }
    return now;
}

std::vector<Section> sectionsOf(const EntryList& record, const Utils::StringPool& strings,
                                std::size_t limit) {
    std::vector<Section> sections;
    const std::string prefix = kSourcePrefix;
    std::size_t index = 0;
    // Whether the section being read holds its description heading alone.
    bool headingAlone = false;
    for (DataMgmt::EntryListIter it = record.getIterator(); !it.atEOL() && index < limit;
         it.next(), ++index) {
        const EntryItemPtr line = it.getEntryItem();
        if (line->getFormatCode() == DataMgmt::kEntryItemHeading) {
            const std::string text = strings.findString(line->getEntryStringId());
            const bool names = text.compare(0, prefix.size(), prefix) == 0;
            if (names && headingAlone && sections.back().source.empty()) {
                sections.back().source = text.substr(prefix.size());
            } else {
                if (!sections.empty())
                    sections.back().end = index;
                sections.push_back({index, index, names ? text.substr(prefix.size()) : std::string()});
            }
            headingAlone = !names;
            continue;
        }
        if (sections.empty())
            sections.push_back({0, 0, std::string()});
        headingAlone = false;
    }
    if (!sections.empty())
        sections.back().end = index;
    return sections;
}

std::size_t dropSections(DataMgmt::TaxDataStore& store, const std::string& source, std::size_t before) {
    const EntryList* record = store.findImportEntries();
    if (record == nullptr || source.empty())
        return 0;
    std::vector<bool> dropped(record->getCount(), false);
    std::size_t count = 0;
    for (const Section& section : sectionsOf(*record, store.getStringPool(), before))
        if (ImportSources::isSameSource(section.source, source))
            for (std::size_t line = section.begin; line < section.end; ++line, ++count)
                dropped[line] = true;
    if (count == 0)
        return 0;
    std::vector<EntryItemPtr> kept;
    std::size_t index = 0;
    for (DataMgmt::EntryListIter it = record->getIterator(); !it.atEOL(); it.next(), ++index)
        if (!dropped[index])
            kept.push_back(it.getEntryItem());
    replaceRecord(store, kept);
    return count;
}

std::string ownerOf(const DataMgmt::TaxDataStore& store, const DataMgmt::TaxFormPtr& copy, int fieldId) {
    const EntryList* record = store.findImportEntries();
    if (record == nullptr || copy.isNull())
        return std::string();
    const DataMgmt::TaxReturnPtr federal = store.findReturn(DataMgmt::kFederalReturn);
    const std::vector<EntryItemPtr> lines = linesOf(*record);
    const std::vector<Section> sections = sectionsOf(*record, store.getStringPool());
    for (auto section = sections.rbegin(); section != sections.rend(); ++section)
        for (std::size_t index = section->end; index-- > section->begin;) {
            const EntryItem& line = *lines[index];
            if (!isValueFormat(line.getFormatCode()) || !namesACopy(line) ||
                line.getFormId().getImmutableID() != copy->getDesc()->getID() ||
                (fieldId != 0 && line.getFieldId().getImmutableID() != fieldId))
                continue;
            const Whereabouts where = whereaboutsOf(federal, line);
            if (where.copy.get() == copy.get())
                return section->source;
        }
    return std::string();
}

std::vector<DeletedCopy> deletedCopiesOf(const DataMgmt::TaxDataStore& store, const std::string& source) {
    std::vector<DeletedCopy> deleted;
    const EntryList* record = store.findImportEntries();
    if (record == nullptr || source.empty())
        return deleted;
    const DataMgmt::TaxReturnPtr federal = store.findReturn(DataMgmt::kFederalReturn);
    const std::vector<EntryItemPtr> lines = linesOf(*record);
    // A deleted copy by its body (the lines of one copy share it) or, for
    // one deleted before the return was last opened, by its form and number.
    std::map<std::pair<const void*, std::pair<int, int>>, std::size_t> found;
    for (const Section& section : sectionsOf(*record, store.getStringPool())) {
        if (!ImportSources::isSameSource(section.source, source))
            continue;
        for (std::size_t index = section.begin; index < section.end; ++index) {
            const EntryItem& line = *lines[index];
            const int format = line.getFormatCode();
            if (!namesACopy(line) || (!isValueFormat(format) && format != DataMgmt::kEntryItemDeletedCopy))
                continue;
            const Whereabouts where = format == DataMgmt::kEntryItemDeletedCopy
                                          ? Whereabouts{DataMgmt::TaxFormPtr(), line.getCopyNumber(), true}
                                          : whereaboutsOf(federal, line);
            if (!where.deleted)
                continue;
            const int formId = line.getFormId().getImmutableID();
            const auto key = std::make_pair(static_cast<const void*>(where.copy.get()),
                                            std::make_pair(formId, where.copy.isNull() ? where.number : 0));
            auto [at, added] = found.emplace(key, deleted.size());
            if (added)
                deleted.push_back({formId, where.number, {}});
            const int fieldId = line.getFieldId().getImmutableID();
            const std::string text = store.getStringPool().findString(line.getEntryStringId());
            if (isTextField(store, formId, fieldId))
                deleted[at->second].texts.emplace_back(fieldId, text);
        }
    }
    return deleted;
}

std::string describe(const DataMgmt::TaxDataStore& store, const DeletedCopy& copy) {
    const DataMgmt::TaxFormDescPtr* form = store.getCatalog()->findFormDesc(copy.formId);
    std::string name = form == nullptr ? "form " + std::to_string(copy.formId) : (*form)->get().menuName;
    if (!name.empty() && name[0] == '-')
        name.erase(0, 1);
    // A form the return keeps once is known by its name; a copy of one kept
    // several times by the first name the import wrote in it (its
    // employer's: a check mark names nothing) and its number.
    if (form != nullptr && (*form)->getMaxCopies() <= 1)
        return name;
    for (const auto& [field, text] : copy.texts)
        if (text.size() > 1) {
            name += " of " + text;
            break;
        }
    return name + " (copy " + std::to_string(copy.copy) + ")";
}

} // namespace ImportRecord

} // namespace ImportMgmt
