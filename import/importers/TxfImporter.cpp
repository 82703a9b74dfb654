#include "import/importers/TxfImporter.h"

#include <memory>

#include "import/importers/TXFImportProcessor.h"

namespace ImportMgmt {

bool TxfImporter::importTxfFile(const std::string& path) {
    std::unique_ptr<TXFFileImportProcessor> processor(createTxfFileProcessor(m_mapper.get()));
    if (!processor->open(path.c_str()))
        return false;
    while (TxfRecord* record = processor->nextRecord())
        processor->processRecord(record);
    return true;
}

} // namespace ImportMgmt
