#include "import/importers/TXFImportProcessor.h"

#include <optional>
#include <string>

#include "platform/win32/kernel/PathSpace.h"

TXFFileImportProcessor::TXFFileImportProcessor(ImportMgmt::ImportMapper* mapper) : TxfFileReader(mapper) {}

bool TXFFileImportProcessor::open(const char* path) {
    // The path stays in the program's path space: a name that no drive of
    // the map covers is not opened.
    std::optional<std::string> mapped = path == nullptr ? std::nullopt : win32::mapPath(path);
    return mapped && openFile(*mapped);
}

TXFFileImportProcessor* createTxfFileProcessor(ImportMgmt::ImportMapper* mapper) {
    return new TXFFileImportProcessor(mapper);
}
