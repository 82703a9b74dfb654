#pragma once

#include "import/txf/TxfReader.h"

// Reads a TXF text file named in the program's (Windows) path space: the
// name is mapped to the system's own, then read as TxfFileReader reads it.
class TXFFileImportProcessor : public TxfFileReader {
public:
    explicit TXFFileImportProcessor(ImportMgmt::ImportMapper* mapper);

    using TxfFileReader::open;
    // Opens a file of the Windows path space and reads its header. False
    // when no drive of the path map covers the name, or when the file cannot
    // be opened, is empty or does not start with a V line.
    bool open(const char* path) override;
};

// A new file processor; the caller owns it.
TXFFileImportProcessor* createTxfFileProcessor(ImportMgmt::ImportMapper* mapper);
