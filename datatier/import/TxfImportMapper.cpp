#include "datatier/import/TxfImportMapper.h"

#include <cstdlib>
#include <mutex>

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/TxfRecord.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/TextLines.h"
#include "datatier/model/DataBodies.h"
#include "datatier/reports/EntryList.h"

namespace ImportMgmt {

namespace {

std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return pieces;
        start = bar + 1;
    }
}

// The value text a record carries by its format, and its description.
void valueOf(const TxfRecord& record, std::string& value, std::string& description) {
    switch (record.format) {
    case 3:
        value = record.values[0];
        description = record.values[1];
        break;
    case 4:
    case 5:
        value = record.values[3];
        description = record.values[0];
        break;
    case 6:
        value = record.values[1];
        description = record.values[2];
        break;
    default:
        value = record.values[0];
        break;
    }
    if (description.empty())
        description = record.detail;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether the amount comes to less than zero once its sign is taken as the
// token says: written with a minus sign (or in parentheses, as statements
// write a debit) and kept, or written without one and turned round.
bool isNegative(const std::string& value, bool keepsSign) {
    const std::string amount = trimmed(value);
    if (amount.find_first_of("123456789") == std::string::npos)
        return false;
    const bool minus = amount[0] == '-' || amount[0] == '(';
    return minus == keepsSign;
}

// A form copy holds an entry the user typed: a filled field that no import
// wrote and the return does not figure.
bool holdsTypedEntries(const DataMgmt::TaxForm& form) {
    for (const DataMgmt::FormFieldPtr& field : form.getFields())
        if (!field->getValue().empty() && !field->imported && !field->getDesc()->get().calculated)
            return true;
    return false;
}

} // namespace

TxfImportMapper::TxfImportMapper(const DataMgmt::TaxDataStoreHandle& store, ImportWriterIfc* writer,
                                 const ImportListenerPtr& listener)
    : m_store(store), m_writer(writer), m_listener(listener) {}

TxfImportMapper::~TxfImportMapper() = default;

TxfTokenTablePtr TxfImportMapper::loadTokenTable() {
    static std::mutex lock;
    static TxfTokenTablePtr table;
    std::lock_guard<std::mutex> guard(lock);
    if (!table.isNull())
        return table;
    TxfTokenTablePtr loaded(new TxfTokenTable());
    const IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getTxfTokenTableFile();
    try {
        for (const IOMgmt::TextLine& line : IOMgmt::readTextLines(*file)) {
            const std::vector<std::string> fields = splitBars(line.text);
            if (fields.size() < 5)
                continue;
            const bool takesNegative = fields.size() < 6 || std::atoi(fields[5].c_str()) != 0;
            loaded->addToken(static_cast<std::int16_t>(std::atoi(fields[0].c_str())),
                             static_cast<std::int16_t>(std::atoi(fields[1].c_str())),
                             TxfToken(std::atoi(fields[2].c_str()), std::atoi(fields[3].c_str()),
                                      static_cast<std::uint8_t>(std::atoi(fields[4].c_str())),
                                      takesNegative));
        }
    } catch (const Exceptions::MavletException&) {
        // Without its table no refnum is known and nothing is imported.
    }
    table = loaded;
    return table;
}

TxfTokenTablePtr TxfImportMapper::getTxfTokenTable() {
    if (m_table.isNull())
        m_table = loadTokenTable();
    return m_table;
}

bool TxfImportMapper::mapTxfRecord(TxfRecord& record, TxfToken& token) {
    if (!m_writer || m_store.isEmpty())
        return false;
    std::string value;
    std::string description;
    valueOf(record, value, description);
    if (!token.takesNegative() && isNegative(value, token.getSignFlag() != 0)) {
        if (m_writer->isPosting())
            note("Not imported: " + (description.empty() ? std::string("the amount") : description) + " (" +
                 trimmed(value) + ") for TXF reference number " + std::to_string(record.refnum) +
                 " is negative, and its line takes no negative amount.");
        return false;
    }
    std::int16_t copy = static_cast<std::int16_t>(
        targetCopy(token.getFormId(), record.copy > 0 && record.copy < 1000 ? record.copy : 1));
    m_writer->postItem(m_store.getBody(), value.c_str(),
                       Primitives::MVImmutableFormIdentifier(token.getFormId(), false), copy,
                       Primitives::MVImmutableIdentifier(token.getFieldId()), description.c_str(), 0,
                       token.getSignFlag(), static_cast<std::int16_t>(record.refnum), 0);
    return true;
}

void TxfImportMapper::recordSkipped(const TxfRecord& record) {
    if (m_writer == nullptr || !m_writer->isPosting() || !m_skippedRefnums.insert(record.refnum).second)
        return;
    note("Not imported: the return has no entry for TXF reference number " + std::to_string(record.refnum) +
         ".");
}

int TxfImportMapper::targetCopy(int formId, int sourceCopy) {
    const DataMgmt::TaxReturnPtr federal = m_store.isEmpty()
                                               ? DataMgmt::TaxReturnPtr()
                                               : m_store.getBody()->findReturn(DataMgmt::kFederalReturn);
    if (federal.isNull())
        return sourceCopy;
    int maxCopies = 1;
    try {
        maxCopies = federal->getFormDesc(formId)->getMaxCopies();
    } catch (const Exceptions::MavletException&) {
        return sourceCopy; // a form the return does not have: the writer says so
    }
    if (maxCopies <= 1)
        return sourceCopy;
    auto [found, added] = m_openCopies.try_emplace(formId);
    std::vector<int>& open = found->second;
    if (added) {
        const std::vector<DataMgmt::TaxFormPtr>& copies = federal->getCopies(formId);
        for (std::size_t index = 0; index < copies.size(); ++index)
            if (!holdsTypedEntries(*copies[index]))
                open.push_back(static_cast<int>(index) + 1);
        const int existing = static_cast<int>(copies.size());
        for (int next = existing + 1; next <= maxCopies; ++next)
            open.push_back(next);
    }
    // Past the copies open to it, an item goes where the writer puts a copy
    // the form cannot have (its last).
    return sourceCopy <= static_cast<int>(open.size()) ? open[static_cast<std::size_t>(sourceCopy) - 1]
                                                       : maxCopies + 1;
}

void TxfImportMapper::note(const std::string& text) {
    if (m_store.isEmpty())
        return;
    DataMgmt::TaxDataStore& store = *m_store.getBody();
    store.getEntryList(DataMgmt::kEntryListImport)
        .addItem(DataMgmt::kEntryItemNote, store.getStringPool().addString(text),
                 Primitives::MVImmutableFormIdentifier(0, false), 0, Primitives::MVImmutableIdentifier(0));
}

void ImportEntryListener::markPlace() {
    if (m_pending || m_store.isEmpty())
        return;
    m_pending = true;
    m_place = m_store.getBody()->getEntryList(DataMgmt::kEntryListImport).getCount();
}

void ImportEntryListener::flush() {
    if (!m_pending || m_store.isEmpty())
        return;
    DataMgmt::TaxDataStore& store = *m_store.getBody();
    DataMgmt::EntryList& list = store.getEntryList(DataMgmt::kEntryListImport);
    if (list.getCount() <= m_place)
        return;
    m_pending = false;
    std::size_t at = m_place;
    for (const std::string* text : {&m_description, &m_source}) {
        if (text->empty())
            continue;
        list.insertItem(at++, DataMgmt::EntryItemPtr(new DataMgmt::EntryItem(
                                  store.getStringPool().addString(*text), DataMgmt::kEntryItemHeading,
                                  Primitives::MVImmutableFormIdentifier(0, false), 0,
                                  Primitives::MVImmutableIdentifier(0), 0)));
    }
}

void ImportEntryListener::setImportSource(const std::string& fullName) {
    markPlace();
    m_source = "Source: " + fullName;
}

void ImportEntryListener::setImportDescription(const std::string& description) {
    markPlace();
    m_description = description;
}

} // namespace ImportMgmt
