#pragma once

#include <array>
#include <cstdint>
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
    // token table knows its refnum.
    void processRecord(TxfRecord* record);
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
    // Places a value line (P, D or $) into the record by the current format.
    void placeValue(char letter, const char* text);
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
    // The value slots and the detail the current record has written.
    unsigned m_valuesWritten = 0;
    bool m_detailWritten = false;
    ImportMgmt::TxfToken* m_token;
    ImportMgmt::TxfTokenTablePtr m_tokenTable;
};

// Reads a TXF text file.
class TXFFileImportProcessor : public TXFImportProcessor {
public:
    explicit TXFFileImportProcessor(ImportMgmt::ImportMapper* mapper);
    ~TXFFileImportProcessor() override;

    // Opens a file of the Windows path space and reads its header. False
    // when it cannot be opened, is empty or does not start with a V line.
    bool open(const char* path) override;
    // The same on a stream already open (taken over).
    bool open(std::unique_ptr<std::istream> stream);
    TxfRecord* nextRecord() override;

    // Reads one line into buffer (80 bytes): control bytes end it, and are
    // skipped before its first character; characters past the 79th are
    // dropped. code is the first character (0 for none), text the rest
    // (84 bytes). True when a character was read.
    bool readLine(char* buffer, int& length, char& code, char* text);

private:
    bool good() const { return m_stream != nullptr && m_stream->good(); }
    // Reads the next chunk of the source; false at its end (the stream then
    // reports end of file) or when it cannot be read.
    bool refill();
    // The next line as readLine reads it, terminated, in place in the chunk
    // or in the line buffer; valid until the next read. Null when the
    // source has no more lines.
    const char* nextLine(int& length);

    std::unique_ptr<std::istream> m_stream;
    char m_lineBuffer[80];
    std::array<char, 64 * 1024> m_chunk{};
    char* m_next = nullptr;
    char* m_end = nullptr;
};

// A new file processor; the caller owns it.
TXFFileImportProcessor* createTxfFileProcessor(ImportMgmt::ImportMapper* mapper);
