#include "import/importers/TXFImportProcessor.h"

#include <cctype>
#include <cstdlib>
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

// The leading decimal number as C's atoi reads it (blanks and a sign
// allowed, 0 without digits), wrapped into 32 bits instead of overflowing.
std::int32_t leadingNumber(const char* text) {
    return static_cast<std::int32_t>(std::strtoll(text, nullptr, 10));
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
    if (target != nullptr)
        copyText(target, sizeof m_record.values[0], text);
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
    std::memset(&m_record, 0, sizeof m_record);
    m_currentFormat = 0;
    int length = 0;
    char code = 0;
    if (!readRecordLine(m_lineBuffer, length, code, m_lineText))
        return nullptr;
    while (code != '^') {
        m_codeIndex = findCode(code);
        switch (code) {
        case 'T':
            m_record.recordType = m_lineText[0];
            break;
        case 'N':
            setRefnum(m_lineText);
            break;
        case 'C':
            m_record.copy = leadingNumber(m_lineText);
            break;
        case 'L':
            m_record.lineNumber = leadingNumber(m_lineText);
            break;
        case 'X':
            if (m_record.detail[0] == '\0')
                copyText(m_record.detail, sizeof m_record.detail, m_lineText);
            break;
        case 'D':
        case '$':
        case 'P':
            placeValue(code, m_lineText);
            break;
        default:
            break; // V, A, '!' and letters outside the table
        }
        if (!readRecordLine(m_lineBuffer, length, code, m_lineText))
            break;
    }
    return &m_record;
}

bool TXFFileImportProcessor::good() const {
    return m_stream != nullptr && m_stream->good();
}

bool TXFFileImportProcessor::readLine(char* buffer, int& length, char& code, char* text) {
    length = 0;
    code = 0;
    text[0] = '\0';
    // Bytes come straight from the stream's buffer: a formatted get per
    // byte would cost more than the rest of the reading.
    std::streambuf* source = m_stream != nullptr ? m_stream->rdbuf() : nullptr;
    while (good() && source != nullptr) {
        int next = std::char_traits<char>::eof();
        try {
            next = source->sbumpc();
        } catch (const std::exception&) {
            // A source that cannot be read (a folder) ends like an empty one.
            m_stream->setstate(std::ios::badbit);
            break;
        }
        if (next == std::char_traits<char>::eof()) {
            m_stream->setstate(std::ios::eofbit | std::ios::failbit);
            break;
        }
        const char c = static_cast<char>(next);
        // Control bytes end a line; bytes of 128 and above are text
        // (accented letters of a payee or memo).
        if (static_cast<unsigned char>(c) < 32) {
            if (length > 0)
                break;
            continue;
        }
        if (length < kLineBufferSize - 1)
            buffer[length++] = c;
    }
    buffer[length] = '\0';
    if (length == 0)
        return false;
    code = buffer[0];
    copyText(text, sizeof m_lineText, buffer + 1);
    return true;
}

bool TXFFileImportProcessor::readRecordLine(char* buffer, int& length, char& code, char* text) {
    readLine(buffer, length, code, text);
    return good();
}

TXFFileImportProcessor* createTxfFileProcessor(ImportMgmt::ImportMapper* mapper) {
    return new TXFFileImportProcessor(mapper);
}
