#include "import/txf/TxfReader.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <cctype>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

#include "datatier/import/ImportMapper.h"

namespace {

constexpr char kCodeLetters[13] = {'^', 'D', 'N', '$', 'C', 'P', '\x01', 'V', 'A', 'T', 'X', 'L', '!'};
constexpr std::int16_t kCapitalGainRefnums[] = {321, 322, 323, 324, 682};
constexpr int kLineBufferSize = 80;

// The leading decimal number as C's strtoll reads it (blanks and a sign
// allowed, 0 without digits, the 64-bit limit for a number beyond it),
// wrapped into 32 bits instead of overflowing. Written out: it runs for
// three lines of every record.
[[gnu::always_inline]] inline std::int32_t leadingNumber(const char* text) {
    // The usual line: a few digits and the line's end.
    std::uint32_t quick = 0;
    int digits = 0;
    for (; digits < 9 && text[digits] >= '0' && text[digits] <= '9'; ++digits)
        quick = quick * 10 + static_cast<std::uint32_t>(text[digits] - '0');
    if (digits > 0 && (text[digits] < '0' || text[digits] > '9'))
        return static_cast<std::int32_t>(quick);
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

// The texts of a record are at most 78 bytes, in fields of 81 bytes or
// more: they are copied and cleared 16 bytes at a time. (A copy or clear of
// any length, which the compiler makes of a call with a length it does not
// know, costs more than all the rest of a line's reading.)
constexpr std::size_t kTextBlock = 16;

// Zeros the blocks of a field that a text of length bytes was written to.
inline void clearText(char* field, std::size_t length) {
    static constexpr char zeros[kTextBlock] = {};
    for (std::size_t at = 0; at < length; at += kTextBlock)
        std::memcpy(field + at, zeros, kTextBlock);
}

// Copies a text of length bytes into a field and terminates it; the rest
// of the last block written is zero. The text must be readable up to the
// end of its last block (the reader's buffers have room after their data).
inline void copyText(char* field, const char* text, std::size_t length) {
#if defined(__SSE2__)
    const __m128i positions = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (std::size_t at = 0; at < length; at += kTextBlock) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i inside = _mm_cmplt_epi8(positions, _mm_set1_epi8(static_cast<char>(length - at)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(field + at), _mm_and_si128(bytes, inside));
    }
#else
    std::memcpy(field, text, length);
#endif
    field[length] = '\0';
}

// The number of set bits (without the processor's own count, which not
// every x86-64 processor has).
inline std::size_t bitCount(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555ull;
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<std::size_t>((bits * 0x0101010101010101ull) >> 56);
}

// The place of the lowest set bit; 63 when none is set. (Without the
// check for no bit at all that a count of trailing zeros costs where the
// processor's own instruction is not assumed.)
inline std::uint32_t lowestBit(std::uint64_t bits) {
    return static_cast<std::uint32_t>(__builtin_ctzll(bits | (std::uint64_t{1} << 63)));
}

// Appends base plus the place of each set bit to positions, from count on;
// answers the new count. Four places are written at a time whether the
// bits hold them or not (the array has room after the last), so that the
// loop runs a number of times that is seldom mispredicted.
inline std::size_t takePositions(std::uint32_t* positions, std::size_t count, std::uint32_t base,
                                 std::uint64_t bits) {
    const std::size_t total = bitCount(bits);
    std::uint32_t* out = positions + count;
    for (std::size_t taken = 0; taken < total; taken += 4) {
        for (int i = 0; i < 4; ++i) {
            out[taken + static_cast<std::size_t>(i)] = base + lowestBit(bits);
            bits &= bits - 1;
        }
    }
    return count + total;
}

// One bit for each control byte (below 32) of the 64 bytes at block.
std::uint64_t controlBits(const char* block) {
#if defined(__SSE2__)
    const __m128i highestControl = _mm_set1_epi8(31);
    std::uint64_t bits = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        // A byte is a control byte when the larger of it and 31 is 31.
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, highestControl), highestControl);
        bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(control)))
                << (16 * part);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (int i = 0; i < 64; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(block[i]) < 32) << i;
    return bits;
#endif
}

// Made twice on x86-64: once for the processors that count bits and find
// the lowest set bit in one instruction each (most of them), and once for
// any; the program takes the one its processor runs when it is loaded.
#if defined(__x86_64__) && defined(__GNUC__)
#define TXF_LINE_FINDER_VERSIONS __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define TXF_LINE_FINDER_VERSIONS
#endif

// Where the runs of text of size bytes at data begin and end, written to
// places: the start and the end of each in turn; answers how many places
// were written. A run ends at the first control byte after it; one that
// the bytes end in the middle of ends at size. The bytes must be readable
// to the end of their last block of 64.
TXF_LINE_FINDER_VERSIONS std::size_t findLinePlaces(const char* data, std::size_t size,
                                                    std::uint32_t* places) {
    // Block by block, a mask of the control bytes: a line starts at a byte
    // of text after a control byte (or at the chunk's start) and ends at a
    // control byte after text. Starts and ends take turns, a start first;
    // their places are taken from the masks a bit at a time, and the lines
    // are then read without looking for them.
    constexpr std::size_t kBlockBytes = 64;
    const std::size_t blocks = (size + kBlockBytes - 1) / kBlockBytes;
    std::uint64_t previousControl = 1; // before the chunk: as after a control byte
    std::uint64_t previousText = 0;
    std::size_t count = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::uint64_t control = controlBits(data + block * kBlockBytes);
        const std::uint64_t text = ~control;
        const std::uint64_t starts = text & (control << 1 | previousControl);
        const std::uint64_t ends = control & (text << 1 | previousText);
        previousControl = control >> 63;
        previousText = text >> 63;
        count = takePositions(places, count, static_cast<std::uint32_t>(block * kBlockBytes), starts | ends);
    }
    // A line the bytes end in the middle of ends at their size (as one does
    // that ends in the zeros after the data).
    if (count % 2 != 0)
        places[count++] = static_cast<std::uint32_t>(size);
    return count;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TXF_WIDE_LINE_FINDER 1
#define TXF_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt")))

// The places 16 * part to 16 * part + 15 of a block: its packed positions
// widened and added to the block's place. (The forms with a mask of all
// lanes: those without leave a lane undefined, which the compiler warns of.)
template <int part> TXF_WIDE_TARGET inline __m512i widenedPlaces(__m512i packed, __m512i base) {
    const __m128i positions = _mm512_maskz_extracti32x4_epi32(0xF, packed, part);
    return _mm512_add_epi32(base, _mm512_maskz_cvtepu8_epi32(0xFFFF, positions));
}

// findLinePlaces for the processors with 512-bit vectors that pack bytes by
// a mask: a block's control bytes are one compare, and the positions of its
// starts and ends are packed out of a vector of the positions 0 to 63 at
// once, then widened and written 16 at a time, instead of taken a bit at a
// time. 32 places are written for every block whether it holds them or not
// (the array has room after the last), and 64 for the rare block that holds
// more than 32.
TXF_WIDE_TARGET std::size_t findLinePlacesWide(const char* data, std::size_t size, std::uint32_t* places) {
    constexpr std::size_t kBlockBytes = 64;
    const std::size_t blocks = (size + kBlockBytes - 1) / kBlockBytes;
    const __m512i firstText = _mm512_set1_epi8(32);
    const __m512i offsets =
        _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43,
                        42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22,
                        21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    std::uint64_t previousControl = 1;
    std::uint64_t previousText = 0;
    std::size_t count = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const __m512i bytes = _mm512_loadu_si512(data + block * kBlockBytes);
        const std::uint64_t control = _mm512_cmplt_epu8_mask(bytes, firstText);
        const std::uint64_t text = ~control;
        const std::uint64_t starts = text & (control << 1 | previousControl);
        const std::uint64_t ends = control & (text << 1 | previousText);
        previousControl = control >> 63;
        previousText = text >> 63;
        const std::uint64_t bits = starts | ends;
        const auto total = static_cast<std::size_t>(__builtin_popcountll(bits));
        const __m512i packed = _mm512_maskz_compress_epi8(bits, offsets);
        const __m512i base = _mm512_set1_epi32(static_cast<int>(block * kBlockBytes));
        std::uint32_t* const out = places + count;
        _mm512_storeu_si512(out, widenedPlaces<0>(packed, base));
        _mm512_storeu_si512(out + 16, widenedPlaces<1>(packed, base));
        if (total > 32) {
            _mm512_storeu_si512(out + 32, widenedPlaces<2>(packed, base));
            _mm512_storeu_si512(out + 48, widenedPlaces<3>(packed, base));
        }
        count += total;
    }
    if (count % 2 != 0)
        places[count++] = static_cast<std::uint32_t>(size);
    return count;
}
#endif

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
    if (m_refused && record == &m_record && m_mapper != nullptr) {
        m_mapper->recordRefused(*record, m_recordNumber, m_refusedByte);
        return;
    }
    if (!isRecordAccepted(refnum, record->recordType) || m_mapper == nullptr)
        return;
    // The table the mapper gave at the start: a mapper keeps one table for
    // an import, and asking again for every record costs a good part of the
    // reading.
    if (!m_tokenTable.isNull() && m_tokenTable->findToken(refnum, *m_token))
        m_mapper->mapTxfRecord(*record, *m_token);
    else
        m_mapper->recordSkipped(*record);
}

[[gnu::always_inline]] inline int TXFImportProcessor::findCode(char letter) const {
    // Looked up for every line: by the letter's byte, not by a search.
    static const std::array<std::int8_t, 256> positions = [] {
        std::array<std::int8_t, 256> table;
        table.fill(-1);
        for (int i = static_cast<int>(sizeof kCodeLetters) - 1; i >= 0; --i)
            table[static_cast<unsigned char>(kCodeLetters[i])] = static_cast<std::int8_t>(i);
        return table;
    }();
    return positions[static_cast<unsigned char>(letter)];
}

[[gnu::always_inline]] inline void TXFImportProcessor::setRefnum(const char* text) {
    m_record.refnum = leadingNumber(text);
    const auto refnum = static_cast<std::int16_t>(m_record.refnum);
    m_currentFormat = m_tokenTable.isNull() ? 0 : m_tokenTable->getTxfFormat(refnum);
    m_record.format = m_currentFormat;
}

[[gnu::always_inline]] inline void TXFImportProcessor::placeValue(char letter, const char* text,
                                                                  std::size_t length) {
    // The value (1 to 6) the line goes to; 0 for none.
    auto isEmpty = [this](int n) { return m_record.values[n - 1][0] == '\0'; };
    int target = 0;
    switch (m_currentFormat) {
    case 1:
        if (letter == '$')
            target = 1;
        break;
    case 2:
        if (letter == 'P')
            target = 1;
        break;
    case 3:
        if (letter == 'P')
            target = 2;
        else if (letter == '$')
            target = 1;
        break;
    case 4:
    case 5:
        if (letter == 'P')
            target = 1;
        else if (letter == 'D')
            target = isEmpty(2) ? 2 : 3;
        else if (letter == '$' && m_currentFormat == 4)
            target = isEmpty(4) ? 4 : 5;
        else if (letter == '$')
            target = isEmpty(4) ? 4 : isEmpty(5) ? 5 : 6;
        break;
    case 6:
        if (letter == 'P')
            target = 3;
        else if (letter == 'D')
            target = 1;
        else if (letter == '$')
            target = 2;
        break;
    default:
        break;
    }
    if (target != 0) {
        writeText(m_record.values[target - 1], sizeof m_record.values[0], m_valueLengths[target - 1], text,
                  length);
        m_writtenValues = static_cast<std::uint8_t>(m_writtenValues | 1u << (target - 1));
    }
}

[[gnu::always_inline]] inline void TXFImportProcessor::writeText(char* field, std::size_t size,
                                                                 std::uint8_t& written, const char* text,
                                                                 std::size_t length) {
    length = std::min(length, size - 1);
    copyText(field, text, length);
    written = std::max(written, static_cast<std::uint8_t>(length));
}

[[gnu::always_inline]] inline void TXFImportProcessor::clearRecord() {
    // Only what the last record wrote is cleared: the record is cleared for
    // every one read, and most of its 600 bytes are never touched.
    m_refused = false;
    m_refusedByte = 0;
    m_record.recordType = 0;
    m_record.refnum = 0;
    m_record.copy = 0;
    m_record.lineNumber = 0;
    m_record.format = 0;
    clearText(m_record.detail, m_detailLength);
    m_detailLength = 0;
    // A record has a value or two of six: those not written are passed by.
    for (unsigned written = m_writtenValues; written != 0; written &= written - 1) {
        const auto slot = static_cast<std::size_t>(__builtin_ctz(written));
        clearText(m_record.values[slot], m_valueLengths[slot]);
        m_valueLengths[slot] = 0;
    }
    m_writtenValues = 0;
}

TxfFileReader::TxfFileReader(ImportMgmt::ImportMapper* mapper) : TXFImportProcessor(mapper, kFileImportType) {
    std::memset(m_lineBuffer, 0, sizeof m_lineBuffer);
}

TxfFileReader::~TxfFileReader() = default;

bool TxfFileReader::openFile(const std::string& posixPath) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(posixPath, failed))
        return false;
    auto stream = std::make_unique<std::ifstream>(posixPath, std::ios::in | std::ios::binary);
    return stream->is_open() && open(std::move(stream));
}

bool TxfFileReader::open(std::unique_ptr<std::istream> stream) {
    m_stream = std::move(stream);
    m_streamTaken = 0;
    m_good = m_stream != nullptr && m_stream->good();
    m_size = m_lineCount = m_nextLine = 0;
    if (m_stream == nullptr)
        return false;
    return readHeader();
}

bool TxfFileReader::open(const char* bytes, std::size_t size) {
    m_bytes = bytes;
    m_bytesSize = size;
    m_bytesTaken = 0;
    m_good = bytes != nullptr;
    m_size = m_lineCount = m_nextLine = 0;
    return m_good && readHeader();
}

bool TxfFileReader::readHeader() {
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

TxfRecord* TxfFileReader::nextRecord() {
    clearRecord();
    m_currentFormat = 0;
    bool taken = false;
    const auto answer = [this] {
        ++m_recordNumber;
        return &m_record;
    };
    // At the source's end. A line cut in two whose rest the source ends
    // without a line end: that rest is dropped, as a last line is, and the
    // record is refused.
    const auto answerAtEnd = [&, this]() -> TxfRecord* {
        if (!taken)
            return nullptr;
        takeCut();
        m_cutOpen = false;
        return answer();
    };
    for (;;) {
        // The lines that lie whole in the chunk are taken straight from its
        // places, with the place of the next held here: the record's texts
        // are written a byte at a time, and after every such write the
        // compiler would read a place kept in the object again.
        const std::uint32_t* const places = m_places.get();
        const char* const data = m_data;
        const std::size_t size = m_size;
        const std::size_t count = m_lineCount;
        // Only the last line can end at the chunk's size (and go on in the
        // next chunk): the others are whole.
        const std::size_t whole = count > 0 && places[2 * count - 1] >= size ? count - 1 : count;
        const std::size_t first = m_nextLine;
        std::size_t next = first;
        if (!taken && next + 4 <= whole && takeUsualStart(data, places + 2 * next))
            next += 4;
        while (next < whole) {
            const std::size_t start = places[2 * next];
            const std::size_t end = places[2 * next + 1];
            ++next;
            takeCut();
            // What lies past the line's 79th character is dropped.
            const bool goesOn =
                takeLine(data + start, std::min<std::size_t>(end - start, kLineBufferSize - 1));
            noteLineEnd(end);
            if (!goesOn) {
                m_nextLine = next;
                return answer();
            }
        }
        taken = taken || next != first;
        m_nextLine = next;
        // A line at the chunk's end, or the first of the next chunk.
        int length = 0;
        const char* line = nextLine(length);
        // A line that the source ends in the middle of is dropped.
        if (!good())
            return answerAtEnd();
        taken = true;
        takeCut();
        const bool goesOn = takeLine(line, static_cast<std::size_t>(length));
        if (m_lastLineEnd != std::string::npos)
            noteLineEnd(m_lastLineEnd);
        if (!goesOn)
            return answer();
    }
}

void TxfFileReader::noteCut(std::size_t end) {
    // The control bytes after the line: a line end among them ends the
    // line whole (a control byte before it cut nothing off); text after
    // them is the rest of a line cut in two.
    for (std::size_t at = end; at < m_size; ++at) {
        const auto byte = static_cast<unsigned char>(m_data[at]);
        if (byte == '\n' || byte == '\r')
            return;
        if (byte >= 32) {
            m_cutPending = true;
            m_cutByte = static_cast<unsigned char>(m_data[end]);
            return;
        }
    }
    // The chunk ends first: the next one says.
    m_cutOpen = true;
    m_cutByte = static_cast<unsigned char>(m_data[end]);
}

void TxfFileReader::resolveOpenCut() {
    for (std::size_t at = 0; at < m_size; ++at) {
        const auto byte = static_cast<unsigned char>(m_data[at]);
        if (byte == '\n' || byte == '\r') {
            m_cutOpen = false;
            return;
        }
        if (byte >= 32) {
            m_cutOpen = false;
            m_cutPending = true;
            return;
        }
    }
}

[[gnu::always_inline]] inline bool TxfFileReader::takeUsualStart(const char* data,
                                                                 const std::uint32_t* places) {
    const char* const type = data + places[0];
    const char* const refnum = data + places[2];
    const char* const copy = data + places[4];
    const char* const lineNumber = data + places[6];
    if (type[0] != 'T' || refnum[0] != 'N' || copy[0] != 'C' || lineNumber[0] != 'L')
        return false;
    // Each of them ended by a line end, and none the rest of a cut line:
    // otherwise they are taken one at a time.
    const auto endsLine = [data](std::uint32_t end) { return data[end] == '\n' || data[end] == '\r'; };
    if (m_cutPending || !endsLine(places[1]) || !endsLine(places[3]) || !endsLine(places[5]) ||
        !endsLine(places[7]))
        return false;
    // As takeLine takes each of them.
    m_record.recordType = places[1] - places[0] > 1 ? type[1] : '\0';
    setRefnum(refnum + 1);
    m_record.copy = leadingNumber(copy + 1);
    m_record.lineNumber = leadingNumber(lineNumber + 1);
    return true;
}

[[gnu::always_inline]] inline bool TxfFileReader::takeLine(const char* line, std::size_t length) {
    const char code = line[0];
    const char* text = line + 1;
    const std::size_t textLength = length - 1;
    // The value lines and the end first: after a record's usual start they
    // are all its lines, and two compares cost less than the jump through
    // the letters' table.
    if (code == '^')
        return false;
    if (code == '$' || code == 'P' || code == 'D') {
        placeValue(code, text, textLength);
        return true;
    }
    switch (code) {
    case 'T':
        m_record.recordType = textLength > 0 ? text[0] : '\0';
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
        if (m_record.detail[0] == '\0')
            writeText(m_record.detail, sizeof m_record.detail, m_detailLength, text, textLength);
        break;
    default:
        break; // V, A, '!' and letters outside the table
    }
    return true;
}

bool TxfFileReader::refill() {
    m_size = m_lineCount = m_nextLine = 0;
    if (m_stopped || (m_onChunk && !m_onChunk(bytesRead()))) {
        m_stopped = true;
        m_good = false;
        return false;
    }
    allocateChunk();
    if (m_bytes != nullptr)
        return nextPiece();
    std::streambuf* source = good() ? m_stream->rdbuf() : nullptr;
    if (source == nullptr) {
        m_good = false;
        return false;
    }
    std::streamsize got = 0;
    try {
        got = source->sgetn(m_chunk.get(), static_cast<std::streamsize>(kChunkSize));
    } catch (const std::exception&) {
        // A source that cannot be read (a folder) ends like an empty one.
        m_stream->setstate(std::ios::badbit);
        m_good = false;
        return false;
    }
    if (got <= 0) {
        m_stream->setstate(std::ios::eofbit | std::ios::failbit);
        m_good = false;
        return false;
    }
    m_size = static_cast<std::size_t>(got);
    m_streamTaken += m_size;
    // Zeros (control bytes) after the data: a block that the data ends in
    // reads as ending in control bytes.
    std::memset(m_chunk.get() + m_size, 0, kBlock);
    m_data = m_chunk.get();
    findLines();
    return true;
}

bool TxfFileReader::nextPiece() {
    if (m_bytesTaken >= m_bytesSize) {
        m_good = false;
        return false;
    }
    std::size_t piece = std::min(kChunkSize, m_bytesSize - m_bytesTaken);
    // A piece leaves a block of bytes after it, or is the last: the blocks
    // of a piece are read whole, and its texts 16 bytes at a time.
    if (m_bytesSize - m_bytesTaken - piece < kBlock)
        piece = m_bytesSize - m_bytesTaken;
    m_data = m_bytes + m_bytesTaken;
    m_size = piece;
    m_bytesTaken += piece;
    if (m_bytesTaken == m_bytesSize) {
        // The last piece is read from a copy followed by zeros, as a chunk
        // read from a stream is: nothing may be read past the bytes.
        allocateChunk();
        std::memcpy(m_chunk.get(), m_data, piece);
        std::memset(m_chunk.get() + piece, 0, kBlock);
        m_data = m_chunk.get();
    }
    findLines();
    return true;
}

void TxfFileReader::allocateChunk() {
    if (m_chunk)
        return;
    // Neither is cleared: every byte looked at is read or zeroed first, and
    // every place is written before it is read. (Clearing them would touch
    // 650 KB, most of which a small file never uses.)
    // Room for a last piece a block longer than a chunk, and the block of
    // zeros after it.
    m_chunk = std::make_unique_for_overwrite<char[]>(kChunkSize + 2 * kBlock);
    // A start and an end for each byte at most, and room for the places
    // written past the last: the line finders write a block's places in
    // runs that go past them, but never past one place for each byte of the
    // blocks read.
    m_places = std::make_unique_for_overwrite<std::uint32_t[]>(kChunkSize + 2 * kBlock + 8);
}

void TxfFileReader::findLines() {
    findLinePlacesOfChunk();
    if (m_cutOpen)
        resolveOpenCut();
}

void TxfFileReader::findLinePlacesOfChunk() {
#if defined(TXF_WIDE_LINE_FINDER)
    // Whether the processor packs bytes by a mask, asked of it once. Its
    // features are read here first: a reader may run in a static
    // constructor, before the runtime has read them.
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi2");
    }();
    if (wide) {
        m_lineCount = findLinePlacesWide(m_data, m_size, m_places.get()) / 2;
        m_nextLine = 0;
        return;
    }
#endif
    m_lineCount = findLinePlaces(m_data, m_size, m_places.get()) / 2;
    m_nextLine = 0;
}

[[gnu::always_inline]] inline const char* TxfFileReader::nextLine(int& length) {
    length = 0;
    m_lastLineEnd = std::string::npos;
    for (;;) {
        if (m_nextLine >= m_lineCount) {
            if (!refill())
                break;
            // A line gathered from the chunk before ends where this chunk
            // starts with a control byte.
            if (length > 0 && (m_lineCount == 0 || m_places[0] != 0)) {
                m_lastLineEnd = 0;
                break;
            }
            continue;
        }
        const std::size_t start = m_places[2 * m_nextLine];
        const std::size_t end = std::min<std::size_t>(m_places[2 * m_nextLine + 1], m_size);
        ++m_nextLine;
        const std::size_t run = end - start;
        const char* const text = m_data + start;
        if (end < m_size && length == 0) {
            // The whole line is in this chunk; what lies past its 79th
            // character is dropped.
            length = static_cast<int>(std::min<std::size_t>(run, kLineBufferSize - 1));
            m_lastLineEnd = end;
            return text;
        }
        // The line goes on into the next chunk (or comes from the one
        // before): it is gathered in the line buffer.
        const std::size_t taken =
            std::min<std::size_t>(run, kLineBufferSize - 1 - static_cast<std::size_t>(length));
        std::memcpy(m_lineBuffer + length, text, taken);
        length += static_cast<int>(taken);
        if (end < m_size) {
            m_lastLineEnd = end;
            break;
        }
    }
    m_lineBuffer[length] = '\0';
    return length == 0 ? nullptr : m_lineBuffer;
}

bool TxfFileReader::readLine(char* buffer, int& length, char& code, char* text) {
    code = 0;
    text[0] = '\0';
    const char* line = nextLine(length);
    buffer[length] = '\0';
    if (line == nullptr)
        return false;
    // A line read here is no record's: whether it was cut is only told.
    m_lineWasCut = m_cutPending;
    m_cutPending = false;
    if (m_lastLineEnd != std::string::npos)
        noteLineEnd(m_lastLineEnd);
    std::memmove(buffer, line, static_cast<std::size_t>(length));
    code = buffer[0];
    // The rest of the line fits the text: at most 78 bytes and its end.
    std::memcpy(text, buffer + 1, static_cast<std::size_t>(length));
    return true;
}
