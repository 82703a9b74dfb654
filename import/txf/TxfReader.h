#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/TxfTokenTable.h"

namespace ImportMgmt {
class ImportMapper;
}

// Reads TXF (Tax Exchange Format) records and hands those the import may
// use to the import mapper together with their refnum's token. A record is
// a group of lines, each starting with a code letter, closed by a line
// holding only '^'. Subclasses supply the records: from a file, or built
// from another program's call-backs.
class TXFImportProcessor {
public:
    // The mapper is not owned; its token table is fetched once here.
    TXFImportProcessor(ImportMgmt::ImportMapper* mapper, int importType);
    virtual ~TXFImportProcessor();
    TXFImportProcessor(const TXFImportProcessor&) = delete;
    TXFImportProcessor& operator=(const TXFImportProcessor&) = delete;

    // Opens the source; the base has none and answers false.
    virtual bool open(const char* path);
    // The next record in the processor's own buffer, valid until the next
    // call; null when the source has no more records.
    virtual TxfRecord* nextRecord();

    // Hands the record to the mapper when the filter accepts it and the
    // token table knows its refnum. A refused record (isRecordRefused) goes
    // to the mapper as refused, whatever it holds.
    void processRecord(TxfRecord* record);
    // Whether a line of the record last answered holds a byte a TXF line
    // may not hold (a control character other than the line ends CR and
    // LF): such a byte would cut the line in two, and the record is refused
    // rather than read cut short. The byte, and the record's number in its
    // source (from 1), name it.
    bool isRecordRefused() const { return m_refused; }
    unsigned char getRefusedByte() const { return m_refusedByte; }
    long getRecordNumber() const { return m_recordNumber; }
    // Detail records only for capital gains; capital-gain summaries only
    // from the Money export.
    bool isRecordAccepted(std::int16_t refnum, char recordType) const;

    // The source's header: V, A and D lines.
    const std::string& getVersion() const { return m_version; }
    const std::string& getApplication() const { return m_application; }
    const std::string& getExportDate() const { return m_exportDate; }

    static constexpr int kMoneyExportImportType = 205;
    static constexpr int kFileImportType = 100;

protected:
    // Position of the letter in the code table; -1 when it is not there.
    int findCode(char letter) const;
    // Places a value line (P, D or $) of length bytes into the record by the
    // current format.
    void placeValue(char letter, const char* text, std::size_t length);
    // Copies a text of length bytes into a field of the record, cut to fit;
    // written keeps the longest text the field took since it was cleared.
    void writeText(char* field, std::size_t size, std::uint8_t& written, const char* text,
                   std::size_t length);
    // Takes an N line's refnum and looks up its format.
    void setRefnum(const char* text);
    // Clears the record for the next one: afterwards it is all zero bytes.
    void clearRecord();

    ImportMgmt::ImportMapper* m_mapper;
    std::string m_version;
    std::string m_application;
    std::string m_exportDate;
    TxfRecord m_record;
    int m_codeIndex = -1;
    char m_lineText[84];
    char m_codeTable[13];
    int m_currentFormat = 0;
    int m_importType;
    // How far the current record's texts were written (the longest text of
    // each field): clearing them clears no more than that.
    std::array<std::uint8_t, 6> m_valueLengths{};
    // The values written since the record was cleared: a bit for each.
    std::uint8_t m_writtenValues = 0;
    std::uint8_t m_detailLength = 0;
    ImportMgmt::TxfToken* m_token;
    ImportMgmt::TxfTokenTablePtr m_tokenTable;
    bool m_refused = false;
    unsigned char m_refusedByte = 0;
    long m_recordNumber = 0;
};

// Reads TXF text (import type 100): a file of the system's own path space,
// a stream or bytes in memory. It needs nothing of the program but the data
// tier's record, mapper and token table, all of them in headers, so that a
// tool that reads TXF links this reader alone.
class TxfFileReader : public TXFImportProcessor {
public:
    explicit TxfFileReader(ImportMgmt::ImportMapper* mapper);
    ~TxfFileReader() override;

    using TXFImportProcessor::open;
    // Opens a file of the system's own path space and reads its header.
    // False when it cannot be opened, is empty or does not start with a V
    // line.
    bool openFile(const std::string& posixPath);
    // The same on a stream already open (taken over).
    bool open(std::unique_ptr<std::istream> stream);
    // The same on bytes in memory, which stay the caller's and must live as
    // long as the reading.
    bool open(const char* bytes, std::size_t size);
    TxfRecord* nextRecord() override;

    // How many bytes of the source were taken in so far (a chunk at a
    // time): how far the reading has come.
    std::uint64_t bytesRead() const { return m_bytes != nullptr ? m_bytesTaken : m_streamTaken; }
    // Asked before each chunk of the source is taken in (opening takes in
    // the first), with the bytes taken so far: false stops the reading,
    // which then ends as at the source's end. So the owner hears of the
    // reading at short intervals whatever the records look like.
    void onEveryChunk(std::function<bool(std::uint64_t bytesRead)> hook) { m_onChunk = std::move(hook); }
    // Whether the hook stopped the reading.
    bool stopped() const { return m_stopped; }

    // Reads one line into buffer (80 bytes): control bytes end it, and are
    // skipped before its first character; characters past the 79th are
    // dropped. code is the first character (0 for none), text the rest
    // (84 bytes). True when a character was read.
    bool readLine(char* buffer, int& length, char& code, char* text);
    // Whether the line readLine read last came of a line that a byte a TXF
    // line may not hold cut in two (it is the part after that byte).
    bool lineWasCut() const { return m_lineWasCut; }

private:
    static constexpr std::size_t kChunkSize = 128 * 1024;
    static constexpr std::size_t kBlock = 64;

    // The stream is good until a read reaches its end or fails; kept here
    // because it is asked for every line.
    bool good() const { return m_good; }
    // Reads the next chunk of the source and finds its lines; false at its
    // end (the stream then reports end of file) or when it cannot be read.
    bool refill();
    // The next chunk of bytes in memory (or mapped); false after the last.
    bool nextPiece();
    void allocateChunk();
    // Reads the header; false when the source does not start with a V line.
    bool readHeader();
    // Where the runs of text of the chunk begin and end. A run ends at the
    // first control byte after it; one that the chunk ends in the middle of
    // ends at the chunk's size, and goes on in the next chunk.
    void findLines();
    void findLinePlacesOfChunk();
    // The next line as readLine reads it, in place in the chunk or in the
    // line buffer; valid until the next read. Null when the source has no
    // more lines. A line in the chunk is not terminated (a control byte
    // follows it), one in the line buffer is.
    const char* nextLine(int& length);
    // Puts a line of length bytes (at least 1) into the record; false for
    // the '^' line that ends it.
    bool takeLine(const char* line, std::size_t length);
    // Called with each line taken, before it is taken: a line that is the
    // part after a byte that cut its line in two refuses its record.
    void takeCut() {
        if (m_cutPending) {
            m_cutPending = false;
            m_refused = true;
            m_refusedByte = m_cutByte;
        }
    }
    // After a line taken that ended at `end` of the chunk: a byte that is
    // no line end ended it, and when text follows that byte on the same
    // line, the next line taken is the rest of a line cut in two.
    void noteLineEnd(std::size_t end) {
        const char ender = m_data[end];
        if (ender != '\n' && ender != '\r') [[unlikely]]
            noteCut(end);
    }
    void noteCut(std::size_t end);
    // At the start of a chunk, when the one before ended after such a byte
    // with no line end since: whether the line goes on here.
    void resolveOpenCut();
    // Most records start with a T, an N, a C and an L line, in that order:
    // when the four whole lines at places (a start and an end each) are
    // those, they are taken at once, without looking each one's letter up
    // on its own. False, and nothing taken, when they are not.
    bool takeUsualStart(const char* data, const std::uint32_t* places);

    std::unique_ptr<std::istream> m_stream;
    std::uint64_t m_streamTaken = 0;
    std::function<bool(std::uint64_t)> m_onChunk;
    bool m_stopped = false;
    bool m_good = false;
    // A line of up to 79 bytes, with room to be read 16 bytes at a time.
    char m_lineBuffer[96];
    // The chunk read from a stream, and past its end a block of zero bytes,
    // so that every block can be looked at whole.
    std::unique_ptr<char[]> m_chunk;
    // The bytes of the current chunk: in m_chunk, or a piece of the bytes in
    // memory (then the bytes go on for a block after it).
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    // Bytes in memory: all of them, and how far they were taken.
    const char* m_bytes = nullptr;
    std::size_t m_bytesSize = 0;
    std::size_t m_bytesTaken = 0;
    // The lines of the chunk: the start and the end of each in turn, and
    // the next line.
    std::unique_ptr<std::uint32_t[]> m_places;
    std::size_t m_lineCount = 0;
    std::size_t m_nextLine = 0;
    // Where in the chunk the line nextLine answered last ended (its ending
    // byte); npos when the source ended it.
    std::size_t m_lastLineEnd = 0;
    // A byte that is no line end cut a line in two: the next line taken is
    // the rest of it (pending), or the chunk ended before it was known
    // whether text follows (open).
    bool m_cutPending = false;
    bool m_cutOpen = false;
    unsigned char m_cutByte = 0;
    bool m_lineWasCut = false;
};
