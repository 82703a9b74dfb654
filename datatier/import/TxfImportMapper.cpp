#include "datatier/import/TxfImportMapper.h"

#include <cstdlib>
#include <mutex>

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/TxfRecord.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/TextLines.h"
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
            loaded->addToken(static_cast<std::int16_t>(std::atoi(fields[0].c_str())),
                             static_cast<std::int16_t>(std::atoi(fields[1].c_str())),
                             TxfToken(std::atoi(fields[2].c_str()), std::atoi(fields[3].c_str()),
                                      static_cast<std::uint8_t>(std::atoi(fields[4].c_str()))));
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
    std::int16_t copy = static_cast<std::int16_t>(record.copy > 0 && record.copy < 1000 ? record.copy : 1);
    m_writer->postItem(m_store.getBody(), value.c_str(),
                       Primitives::MVImmutableFormIdentifier(token.getFormId(), false), copy,
                       Primitives::MVImmutableIdentifier(token.getFieldId()), description.c_str(), 0,
                       token.getSignFlag(), static_cast<std::int16_t>(record.refnum), 0);
    return true;
}

void TxfImportMapper::recordSkipped(const TxfRecord& record) {
    if (m_store.isEmpty() || m_writer == nullptr || !m_writer->isPosting())
        return;
    DataMgmt::TaxDataStore& store = *m_store.getBody();
    const std::string text = "Not imported: the return has no entry for TXF reference number " +
                             std::to_string(record.refnum) + ".";
    store.getEntryList(DataMgmt::kEntryListImport)
        .addItem(DataMgmt::kEntryItemNote, store.getStringPool().addString(text),
                 Primitives::MVImmutableFormIdentifier(0, false), 0, Primitives::MVImmutableIdentifier(0));
}

void ImportEntryListener::note(const std::string& text) {
    if (m_store.isEmpty())
        return;
    DataMgmt::TaxDataStore& store = *m_store.getBody();
    store.getEntryList(DataMgmt::kEntryListImport)
        .addItem(DataMgmt::kEntryItemHeading, store.getStringPool().addString(text),
                 Primitives::MVImmutableFormIdentifier(0, false), 0, Primitives::MVImmutableIdentifier(0));
}

void ImportEntryListener::setImportSource(const std::string& fullName) {
    note("Source: " + fullName);
}

void ImportEntryListener::setImportDescription(const std::string& description) {
    note(description);
}

} // namespace ImportMgmt
