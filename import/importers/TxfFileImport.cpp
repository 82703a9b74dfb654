#include "import/importers/TxfFileImport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "datatier/import/TxfImportMapper.h"
#include "import/importers/TXFImportProcessor.h"
#include "import/writer/ImportWriter.h"
#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt {

namespace {

constexpr std::int16_t kScheduleDRefnums[] = {321, 322, 323, 324, 682};

std::unique_ptr<TXFFileImportProcessor> openProcessor(ImportMapper* mapper, const std::string& bytes) {
    std::unique_ptr<TXFFileImportProcessor> processor(createTxfFileProcessor(mapper));
    if (!processor->open(bytes.data(), bytes.size()))
        return nullptr;
    return processor;
}

bool isCapitalGain(std::int32_t refnum) {
    for (std::int16_t candidate : kScheduleDRefnums)
        if (candidate == static_cast<std::int16_t>(refnum))
            return true;
    return false;
}

std::string centsText(std::int64_t cents) {
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

} // namespace

TxfFileImport::TxfFileImport(ImportMapper* mapper) : m_mapper(mapper) {
    if (m_mapper != nullptr)
        m_table = m_mapper->getTxfTokenTable();
}

TxfFileImport::Outcome TxfFileImport::survey(const std::string& path) {
    const std::optional<std::string> mapped = win32::mapPath(path);
    if (!mapped)
        return Outcome::Unreadable;
    std::ifstream file(*mapped, std::ios::in | std::ios::binary);
    if (!file.is_open())
        return Outcome::Unreadable;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        return Outcome::Unreadable;
    return surveyBytes(std::move(bytes).str());
}

TxfFileImport::Outcome TxfFileImport::surveyBytes(std::string bytes) {
    m_bytes = std::move(bytes);
    m_importable = 0;
    m_summarized.clear();
    m_groupOrder.clear();
    m_groups.clear();
    std::unique_ptr<TXFFileImportProcessor> reader = openProcessor(m_mapper, m_bytes);
    if (!reader)
        return Outcome::NotTxf;
    TxfToken token;
    std::map<int, long> details;
    while (TxfRecord* record = reader->nextRecord()) {
        const auto refnum = static_cast<std::int16_t>(record->refnum);
        if (m_table.isNull() || !m_table->findToken(refnum, token))
            continue;
        if (!isPlainDetail(*record)) {
            if (reader->isRecordAccepted(refnum, record->recordType)) {
                ++m_importable;
                if (record->recordType != 'D')
                    m_summarized.insert(record->refnum);
            }
            continue;
        }
        ++details[record->refnum];
        std::int64_t cents = 0;
        if (addsUp(token) || !amountOf(*record, cents))
            continue;
        const GroupKey key(record->refnum, record->copy > 0 ? record->copy : 1,
                           TxfImportMapper::payerOf(*record));
        auto [group, added] = m_groups.try_emplace(key, Group{*record, 0});
        if (added)
            m_groupOrder.push_back(key);
        // A sum past what any field holds stays past it (the field refuses it).
        if (__builtin_add_overflow(group->second.cents, cents, &group->second.cents))
            group->second.cents = cents < 0 ? INT64_MIN / 2 : INT64_MAX / 2;
    }
    // The details of a refnum the file also summarizes are not imported.
    for (const auto& [refnum, count] : details)
        if (m_summarized.count(refnum) == 0)
            m_importable += count;
    return m_importable > 0 ? Outcome::Importable : Outcome::NothingImportable;
}

void TxfFileImport::post() {
    std::unique_ptr<TXFFileImportProcessor> reader = openProcessor(m_mapper, m_bytes);
    if (!reader || m_mapper == nullptr)
        return;
    TxfToken token;
    while (TxfRecord* record = reader->nextRecord()) {
        if (!isPlainDetail(*record)) {
            reader->processRecord(record);
            continue;
        }
        if (m_summarized.count(record->refnum) != 0)
            continue;
        if (m_table.isNull() || !m_table->findToken(static_cast<std::int16_t>(record->refnum), token)) {
            m_mapper->recordSkipped(*record);
            continue;
        }
        std::int64_t cents = 0;
        if (addsUp(token) || !amountOf(*record, cents))
            m_mapper->mapTxfRecord(*record, token);
    }
    for (const GroupKey& key : m_groupOrder) {
        Group& group = m_groups.at(key);
        if (m_summarized.count(std::get<0>(key)) != 0 ||
            !m_table->findToken(static_cast<std::int16_t>(std::get<0>(key)), token))
            continue;
        TxfRecord record = group.record;
        const std::string total = centsText(group.cents);
        std::memset(record.values[0], 0, sizeof record.values[0]);
        std::memcpy(record.values[0], total.c_str(), std::min(total.size(), sizeof record.values[0] - 1));
        m_mapper->mapTxfRecord(record, token);
    }
}

bool TxfFileImport::isPlainDetail(const TxfRecord& record) {
    return record.recordType == 'D' && !isCapitalGain(record.refnum);
}

bool TxfFileImport::addsUp(const TxfToken& token) {
    return ImportWriter::isAccumulatedField(token.getFormId(), token.getFieldId());
}

bool TxfFileImport::amountOf(const TxfRecord& record, std::int64_t& cents) {
    if (record.format != 1 && record.format != 3)
        return false;
    const char* text = record.values[0];
    while (*text == ' ')
        ++text;
    const bool negative = *text == '-';
    if (negative)
        ++text;
    std::int64_t whole = 0;
    int digits = 0;
    for (; (*text >= '0' && *text <= '9') || *text == ','; ++text) {
        if (*text == ',')
            continue;
        if (++digits > 15)
            return false;
        whole = whole * 10 + (*text - '0');
    }
    std::int64_t fraction = 0;
    if (*text == '.') {
        ++text;
        int places = 0;
        for (; *text >= '0' && *text <= '9'; ++text)
            if (++places <= 2)
                fraction = fraction * 10 + (*text - '0');
            else if (*text != '0')
                return false; // more than cents: left to the field's own rules
        if (places == 1)
            fraction *= 10;
        digits += places;
    }
    while (*text == ' ')
        ++text;
    if (*text != '\0' || digits == 0)
        return false;
    cents = (whole * 100 + fraction) * (negative ? -1 : 1);
    return true;
}

} // namespace ImportMgmt
