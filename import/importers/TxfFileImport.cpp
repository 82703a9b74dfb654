#include "import/importers/TxfFileImport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "datatier/import/TxfImportMapper.h"
#include "import/txf/TxfReader.h"
#include "import/writer/ImportWriter.h"
#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt {

namespace {

constexpr std::int16_t kScheduleDRefnums[] = {321, 322, 323, 324, 682};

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

void appendNumber(std::string& key, std::int32_t number) {
    key.append(reinterpret_cast<const char*>(&number), sizeof number);
}

} // namespace

TxfFileImport::TxfFileImport(ImportMapper* mapper) : m_mapper(mapper) {
    if (m_mapper != nullptr)
        m_table = m_mapper->getTxfTokenTable();
}

TxfFileImport::~TxfFileImport() = default;

TxfFileImport::Outcome TxfFileImport::survey(const std::string& path, const ReadProgress& progress) {
    // The path stays in the program's path space: a name that no drive of
    // the map covers is not opened.
    const std::optional<std::string> mapped = win32::mapPath(path);
    return mapped ? surveyPosixFile(*mapped, progress) : Outcome::Unreadable;
}

TxfFileImport::Outcome TxfFileImport::surveyPosixFile(const std::string& path, const ReadProgress& progress) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed))
        return Outcome::Unreadable;
    auto stream = std::make_unique<std::ifstream>(path, std::ios::in | std::ios::binary);
    if (!stream->is_open())
        return Outcome::Unreadable;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    TxfFileReader reader(m_mapper);
    return surveyRecords(reader, failed ? 0 : size, progress,
                         [&] { return reader.open(std::unique_ptr<std::istream>(std::move(stream))); });
}

TxfFileImport::Outcome TxfFileImport::surveyBytes(std::string bytes) {
    TxfFileReader reader(m_mapper);
    return surveyRecords(reader, bytes.size(), {}, [&] { return reader.open(bytes.data(), bytes.size()); });
}

TxfFileImport::Outcome TxfFileImport::surveyRecords(TxfFileReader& reader, std::uint64_t size,
                                                    const ReadProgress& progress,
                                                    const std::function<bool()>& open) {
    forget();
    if (progress)
        reader.onEveryChunk([&](std::uint64_t read) { return progress(read, size); });
    Outcome outcome = open() ? keepRecords(reader) : Outcome::NotTxf;
    if (reader.stopped())
        outcome = Outcome::Stopped;
    else if (progress && !progress(reader.bytesRead(), size))
        outcome = Outcome::Stopped;
    // Only an importable file has anything handed on; what it held that the
    // return has no line for is still told.
    if (outcome != Outcome::Importable) {
        std::set<int> unknown = std::move(m_unknown);
        forget();
        m_unknown = std::move(unknown);
    }
    return outcome;
}

void TxfFileImport::forget() {
    m_importable = 0;
    m_handedOn = 0;
    m_entries = std::deque<Entry>();
    m_summarized.clear();
    m_unknown.clear();
    m_sums = std::unordered_map<std::string, std::size_t>();
}

TxfFileImport::Outcome TxfFileImport::keepRecords(TxfFileReader& reader) {
    TxfToken token;
    bool refused = false;
    while (TxfRecord* record = reader.nextRecord()) {
        if (reader.isRecordRefused()) {
            if (!keep(*record, Kind::Refused))
                return Outcome::TooLarge;
            m_entries.back().cents = reader.getRecordNumber();
            m_entries.back().refusedByte = reader.getRefusedByte();
            refused = true;
            continue;
        }
        const auto refnum = static_cast<std::int16_t>(record->refnum);
        const bool plainDetail = isPlainDetail(*record);
        if (!plainDetail && !reader.isRecordAccepted(refnum, record->recordType))
            continue;
        if (m_table.isNull() || !m_table->findToken(refnum, token)) {
            // The report says once for each refnum that it was left out.
            if (m_unknown.insert(record->refnum).second && !keep(*record, Kind::Unknown))
                return Outcome::TooLarge;
            continue;
        }
        if (!plainDetail) {
            if (record->recordType != 'D')
                m_summarized.insert(record->refnum);
            if (!keep(*record, Kind::Record))
                return Outcome::TooLarge;
            continue;
        }
        std::int64_t cents = 0;
        const bool kept = amountOf(*record, cents) && !m_mapper->keepsTransactions(token)
                              ? addToSum(*record, addsUp(token), cents)
                              : keep(*record, Kind::Detail);
        if (!kept)
            return Outcome::TooLarge;
    }
    for (const Entry& entry : m_entries) {
        if (!handsOn(entry))
            continue;
        ++m_handedOn;
        if (entry.kind != Kind::Unknown && entry.kind != Kind::Refused)
            ++m_importable;
    }
    return m_importable > 0 || refused ? Outcome::Importable : Outcome::NothingImportable;
}

bool TxfFileImport::keep(const TxfRecord& record, Kind kind) {
    if (m_entries.size() >= kMaxEntries)
        return false;
    m_entries.push_back(Entry{record, 0, kind});
    return true;
}

bool TxfFileImport::addToSum(const TxfRecord& record, bool perPayer, std::int64_t cents) {
    m_sumKey.clear();
    appendNumber(m_sumKey, record.refnum);
    appendNumber(m_sumKey, record.copy > 0 ? record.copy : 1);
    // Whom the records name: one payer's or employer's amounts add up, two
    // payers' or employers' do not.
    TxfImportMapper::appendPayerOf(record, m_sumKey);
    const auto found = m_sums.find(m_sumKey);
    if (found == m_sums.end()) {
        if (!keep(record, perPayer ? Kind::PayerSum : Kind::CopySum))
            return false;
        m_sums.emplace(m_sumKey, m_entries.size() - 1);
        m_entries.back().cents = cents;
        return true;
    }
    std::int64_t& total = m_entries[found->second].cents;
    // A sum past what any field holds stays past it (the field refuses it).
    if (__builtin_add_overflow(total, cents, &total))
        total = cents < 0 ? INT64_MIN / 2 : INT64_MAX / 2;
    return true;
}

bool TxfFileImport::handsOn(const Entry& entry) const {
    return entry.kind == Kind::Record || entry.kind == Kind::Unknown || entry.kind == Kind::Refused ||
           m_summarized.count(entry.record.refnum) == 0;
}

void TxfFileImport::post(const PostProgress& progress) {
    handOn(progress);
    // What was handed on is not kept: the import is over.
    forget();
}

void TxfFileImport::preview() {
    handOn({});
}

void TxfFileImport::handOn(const PostProgress& progress) {
    if (m_mapper == nullptr)
        return;
    TxfToken token;
    std::size_t posted = 0;
    const auto handOnEntry = [&](Entry& entry) {
        if (progress)
            progress(posted, m_handedOn);
        ++posted;
        TxfRecord& record = entry.record;
        if (entry.kind == Kind::Refused) {
            m_mapper->recordRefused(record, static_cast<long>(entry.cents), entry.refusedByte);
            return;
        }
        if (entry.kind == Kind::Unknown ||
            !m_table->findToken(static_cast<std::int16_t>(record.refnum), token)) {
            m_mapper->recordSkipped(record);
            return;
        }
        if (entry.kind == Kind::PayerSum || entry.kind == Kind::CopySum) {
            const std::string total = centsText(entry.cents);
            std::memset(record.values[0], 0, sizeof record.values[0]);
            std::memcpy(record.values[0], total.c_str(), std::min(total.size(), sizeof record.values[0] - 1));
        }
        m_mapper->mapTxfRecord(record, token);
    };
    for (Entry& entry : m_entries)
        if (entry.kind != Kind::CopySum && handsOn(entry))
            handOnEntry(entry);
    for (Entry& entry : m_entries)
        if (entry.kind == Kind::CopySum && handsOn(entry))
            handOnEntry(entry);
    if (progress)
        progress(posted, m_handedOn);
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
