#include "import/importers/TxfImporter.h"

#include <memory>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "import/importers/TXFImportProcessor.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "uibridge/GenericOperations.h"

namespace ImportMgmt {

bool TxfImporter::importTxfFile(const std::string& path) {
    std::unique_ptr<TXFFileImportProcessor> processor(createTxfFileProcessor(m_mapper.get()));
    if (!processor->open(path.c_str()))
        return false;
    while (TxfRecord* record = processor->nextRecord())
        processor->processRecord(record);
    return true;
}

bool TxfImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    BaseImporter::startImport(context);
    return performImport();
}

bool TxfImporter::performImport() {
    IOMgmt::FileNamePtr file = getDefaultDirectory();
    auto* files = dynamic_cast<UIBridgeMgmt::GenericOperations*>(getUserInterface());
    if (files == nullptr ||
        !files->getFileName("Import Financial Data from...", "TXF files", "TXF", file, nullptr, 1) ||
        file.isNull())
        return false;
    const std::string path = file->getDisplayName(-1);
    if (!m_listener.isNull()) {
        m_listener->setImportDescription("TXF Financial Data");
        m_listener->setImportSource(path);
        m_listener->setImportStatus(0);
    }
    // Items are written as they are read. A file that does not open as TXF
    // writes nothing; once open, every record is read (a last record cut
    // off is dropped whole), so nothing is ever half-posted.
    ImportWriterIfc* writer = m_mapper.isNull() ? nullptr : m_mapper->getImportWriter();
    if (writer != nullptr)
        writer->setPosting(true);
    const bool ok = importTxfFile(path);
    if (writer != nullptr)
        writer->setPosting(false);
    if (!m_listener.isNull()) {
        m_listener->endImport();
        m_listener->setImportStatus(4);
    }
    return ok;
}

IOMgmt::FileNamePtr TxfImporter::getDefaultDirectory() {
    char folder[260] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(folder));
}

} // namespace ImportMgmt
