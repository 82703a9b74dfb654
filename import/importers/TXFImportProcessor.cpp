#include "import/importers/TXFImportProcessor.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>

#include "datatier/import/ImportMapper.h"
#include "platform/win32/kernel/PathSpace.h"

namespace {

constexpr char kCodeLetters[13] = {'^', 'D', 'N', '$', 'C', 'P', '\x01', 'V', 'A', 'T', 'X', 'L', '!'};
constexpr std::int16_t kCapitalGainRefnums[] = {321, 322, 323, 324, 682};
constexpr int kLineBufferSize = 80;

// Copies text into a field of size bytes, always terminated.
void copyText(char* field, std::size_t size, const char* text) {
    std::size_t length = std::strlen(text);
    if (length >= size)
        length = size - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
}

// The leading decimal number as C's strtoll reads it (blanks and a sign
// allowed, 0 without digits, the 64-bit limit for a number beyond it),
// wrapped into 32 bits instead of overflowing. Written out: it runs for
// three lines of every record.
std::int32_t leadingNumber(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    constexpr std::uint64_t kPositiveLimit = 0x7FFFFFFFFFFFFFFFull;
    const std::uint64_t limit = negative ? kPositiveLimit + 1 : kPositiveLimit;
    std::uint64_t magnitude = 0;
    bool beyond = false;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const auto digit = static_cast<std::uint64_t>(*text - '0');
        if (beyond || magnitude > (limit - digit) / 10)
            beyond = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    if (beyond)
        magnitude = limit;
    const std::uint64_t value = negative ? 0 - magnitude : magnitude;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The first byte below 32 in [from, end), or end. Eight bytes are tested
// at a time: a byte below 32 (high bit clear) borrows into its high bit
// when 32 is subtracted from it; the lowest such byte is the true first.
char* findControlByte(char* from, char* const end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    while (end - from >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        const std::uint64_t below = (word - 32 * kOnes) & ~word & kHighBits;
        if (below != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return from + std::countr_zero(below) / 8;
            else
                return from + std::countl_zero(below) / 8;
        }
        from += 8;
    }
    while (from != end && static_cast<unsigned char>(*from) >= 32)
        ++from;
    return from;
}

} // namespace

TXFImportProcessor::TXFImportProcessor(ImportMgmt::ImportMapper* mapper, int importType)
    : m_mapper(mapper), m_importType(importType), m_token(new ImportMgmt::TxfToken()) {
    std::memset(&m_record, 0, sizeof m_record);
    std::memset(m_lineText, 0, sizeof m_lineText);
    std::memcpy(m_codeTable, kCodeLetters, sizeof m_codeTable);
    if (m_mapper != nullptr)
        m_tokenTable = m_mapper->getTxfTokenTable();
}

TXFImportProcessor::~TXFImportProcessor() {
    delete m_token;
    m_tokenTable.release();
}

bool TXFImportProcessor::open(const char*) {
    return false;
}

TxfRecord* TXFImportProcessor::nextRecord() {
    return nullptr;
}

bool TXFImportProcessor::isRecordAccepted(std::int16_t refnum, char recordType) const {
    bool capitalGain = false;
    for (std::int16_t candidate : kCapitalGainRefnums)
        capitalGain = capitalGain || candidate == refnum;
    if (recordType == 'D')
        return capitalGain;
    return !capitalGain || m_importType == kMoneyExportImportType;
}

void TXFImportProcessor::processRecord(TxfRecord* record) {
    const auto refnum = static_cast<std::int16_t>(record->refnum);
    if (!isRecordAccepted(refnum, record->recordType) || m_mapper == nullptr)
        return;
    ImportMgmt::TxfTokenTablePtr table = m_mapper->getTxfTokenTable();
    if (!table.isNull() && table->findToken(refnum, *m_token))
        m_mapper->mapTxfRecord(*record, *m_token);
    else
        m_mapper->recordSkipped(*record);
}

int TXFImportProcessor::findCode(char letter) const {
    for (int i = 0; i < static_cast<int>(sizeof m_codeTable); ++i)
        if (m_codeTable[i] == letter)
            return i;
    return -1;
}

void TXFImportProcessor::setRefnum(const char* text) {
    m_record.refnum = leadingNumber(text);
    const auto refnum = static_cast<std::int16_t>(m_record.refnum);
    m_currentFormat = m_tokenTable.isNull() ? 0 : m_tokenTable->getTxfFormat(refnum);
    m_record.format = m_currentFormat;
}

void TXFImportProcessor::placeValue(char letter, const char* text) {
    auto value = [this](int n) { return m_record.values[n - 1]; };
    auto isEmpty = [&](int n) { return value(n)[0] == '\0'; };
    char* target = nullptr;
    switch (m_currentFormat) {
    case 1:
        if (letter == '$')
            target = value(1);
        break;
    case 2:
        if (letter == 'P')
            target = value(1);
        break;
    case 3:
        if (letter == 'P')
            target = value(2);
        else if (letter == '$')
            target = value(1);
        break;
    case 4:
    case 5:
        if (letter == 'P')
            target = value(1);
        else if (letter == 'D')
            target = isEmpty(2) ? value(2) : value(3);
        else if (letter == '$' && m_currentFormat == 4)
            target = isEmpty(4) ? value(4) : value(5);
        else if (letter == '$')
            target = isEmpty(4) ? value(4) : isEmpty(5) ? value(5) : value(6);
        break;
    case 6:
        if (letter == 'P')
            target = value(3);
        else if (letter == 'D')
            target = value(1);
        else if (letter == '$')
            target = value(2);
        break;
    default:
        break;
    }
    if (target != nullptr) {
        copyText(target, sizeof m_record.values[0], text);
        m_valuesWritten |= 1u << ((target - m_record.values[0]) / sizeof m_record.values[0]);
    }
}

void TXFImportProcessor::clearRecord() {
    // Only what the last record wrote is cleared: the record is cleared for
    // every one read, and most of its 600 bytes are never touched.
    m_record.recordType = 0;
    m_record.refnum = 0;
    m_record.copy = 0;
    m_record.lineNumber = 0;
    m_record.format = 0;
    m_record.detail[0] = '\0';
    if (m_detailWritten)
        std::memset(m_record.detail, 0, sizeof m_record.detail);
    for (unsigned slot = 0; m_valuesWritten >> slot != 0; ++slot)
        if ((m_valuesWritten >> slot & 1u) != 0)
            std::memset(m_record.values[slot], 0, sizeof m_record.values[slot]);
    m_detailWritten = false;
    m_valuesWritten = 0;
}

TXFFileImportProcessor::TXFFileImportProcessor(ImportMgmt::ImportMapper* mapper)
    : TXFImportProcessor(mapper, kFileImportType) {
    std::memset(m_lineBuffer, 0, sizeof m_lineBuffer);
}

TXFFileImportProcessor::~TXFFileImportProcessor() = default;

bool TXFFileImportProcessor::open(const char* path) {
    // The path stays in the program's path space: a name that no drive of
    // the map covers is not opened.
    std::optional<std::string> mapped = path == nullptr ? std::nullopt : win32::mapPath(path);
    if (!mapped)
        return false;
    auto file = std::make_unique<std::ifstream>(*mapped, std::ios::in | std::ios::binary);
    if (!file->is_open())
        return false;
    return open(std::move(file));
}

bool TXFFileImportProcessor::open(std::unique_ptr<std::istream> stream) {
    m_stream = std::move(stream);
    m_next = m_end = m_chunk.data();
    if (m_stream == nullptr)
        return false;
    int length = 0;
    char code = 0;
    readLine(m_lineBuffer, length, code, m_lineText);
    if (std::toupper(static_cast<unsigned char>(code)) != 'V')
        return false;
    for (;;) {
        m_codeIndex = findCode(code);
        switch (code) {
        case 'V':
            m_version = m_lineText;
            break;
        case 'A':
            m_application = m_lineText;
            break;
        case 'D':
            m_exportDate = m_lineText;
            break;
        case '^':
            return true;
        default:
            break;
        }
        if (!good())
            return true;
        readLine(m_lineBuffer, length, code, m_lineText);
    }
}

TxfRecord* TXFFileImportProcessor::nextRecord() {
    clearRecord();
    m_currentFormat = 0;
    int length = 0;
    // A line that the source ends in the middle of is dropped.
    const char* line = nextLine(length);
    if (!good())
        return nullptr;
    char code = line[0];
    const char* text = line + 1;
    while (code != '^') {
        m_codeIndex = findCode(code);
        switch (code) {
        case 'T':
            m_record.recordType = text[0];
            break;
        case 'N':
            setRefnum(text);
            break;
        case 'C':
            m_record.copy = leadingNumber(text);
            break;
        case 'L':
            m_record.lineNumber = leadingNumber(text);
            break;
        case 'X':
            if (m_record.detail[0] == '\0') {
                copyText(m_record.detail, sizeof m_record.detail, text);
                m_detailWritten = true;
            }
            break;
        case 'D':
        case '$':
        case 'P':
            placeValue(code, text);
            break;
        default:
            break; // V, A, '!' and letters outside the table
        }
        line = nextLine(length);
        if (!good())
            break;
        code = line[0];
        text = line + 1;
    }
    return &m_record;
}

bool TXFFileImportProcessor::refill() {
    m_next = m_end = m_chunk.data();
    std::streambuf* source = good() ? m_stream->rdbuf() : nullptr;
    if (source == nullptr)
        return false;
    std::streamsize got = 0;
    try {
        got = source->sgetn(m_chunk.data(), static_cast<std::streamsize>(m_chunk.size()));
    } catch (const std::exception&) {
        // A source that cannot be read (a folder) ends like an empty one.
        m_stream->setstate(std::ios::badbit);
        return false;
    }
    if (got <= 0) {
        m_stream->setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    m_end = m_next + got;
    return true;
}

const char* TXFFileImportProcessor::nextLine(int& length) {
    // The bytes are scanned a chunk at a time in our own buffer, and a line
    // that lies inside one chunk is terminated and read in place: a call
    // into the stream per byte, or a copy per line, cost more than
    // everything else the reading does.
    length = 0;
    while (m_next != m_end || refill()) {
        char* scan = m_next;
        char* const end = m_end;
        // Control bytes end a line and are skipped before it; bytes of 128
        // and above are text (accented letters of a payee or memo).
        if (length == 0)
            while (scan != end && static_cast<unsigned char>(*scan) < 32)
                ++scan;
        char* const start = scan;
        scan = findControlByte(scan, end);
        const std::ptrdiff_t run = scan - start;
        if (scan != end && length == 0) {
            // The whole line is in this chunk; what lies past its 79th
            // character is dropped.
            m_next = scan + 1;
            length = static_cast<int>(std::min<std::ptrdiff_t>(run, kLineBufferSize - 1));
            start[length] = '\0';
            return start;
        }
        // The line goes on into the next chunk: it is gathered in the line
        // buffer.
        const std::ptrdiff_t taken = std::min<std::ptrdiff_t>(run, kLineBufferSize - 1 - length);
        std::memcpy(m_lineBuffer + length, start, static_cast<std::size_t>(taken));
        length += static_cast<int>(taken);
        if (scan != end) {
            m_next = scan + 1;
            break;
        }
        m_next = scan;
    }
    m_lineBuffer[length] = '\0';
    return length == 0 ? nullptr : m_lineBuffer;
}

bool TXFFileImportProcessor::readLine(char* buffer, int& length, char& code, char* text) {
    code = 0;
    text[0] = '\0';
    const char* line = nextLine(length);
    buffer[length] = '\0';
    if (line == nullptr)
        return false;
    std::memcpy(buffer, line, static_cast<std::size_t>(length));
    code = buffer[0];
    // The rest of the line fits the text: at most 78 bytes and its end.
    std::memcpy(text, buffer + 1, static_cast<std::size_t>(length));
    return true;
}

TXFFileImportProcessor* createTxfFileProcessor(ImportMgmt::ImportMapper* mapper) {
    return new TXFFileImportProcessor(mapper);
}
