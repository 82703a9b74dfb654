#include "import/importers/TxfImporter.h"

#include <memory>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "import/importers/TXFImportProcessor.h"
#include "import/writer/ImportWriter.h"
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
    // The file is read whole before anything is written: a file that
    // cannot be read leaves the return as it was.
    ImportWriter* writer =
        m_mapper.isNull() ? nullptr : dynamic_cast<ImportWriter*>(m_mapper->getImportWriter());
    if (writer != nullptr) {
        writer->setPosting(false);
        writer->clearItems();
    }
    const bool ok = importTxfFile(path);
    if (ok && writer != nullptr)
        postCollectedItems(*writer);
    if (!m_listener.isNull()) {
        m_listener->endImport();
        m_listener->setImportStatus(4);
    }
    return ok;
}

void TxfImporter::postCollectedItems(ImportWriter& writer) {
    const std::vector<ImportItem> items = writer.getItems();
    DataMgmt::TaxDataStorePtr store = writer.getTaxDataStore();
    writer.setPosting(true);
    for (const ImportItem& item : items) {
        std::int16_t copy = static_cast<std::int16_t>(item.entry.getCopyNumber());
        writer.postItem(store, item.valueText.c_str(), item.entry.getFormId(), copy, item.entry.getFieldId(),
                        item.description.c_str(), item.flagA, item.keepSign, item.refNumber, item.flagB);
        if (!m_listener.isNull())
            m_listener->itemImported(item.valueText, item.entry.getFormId().getImmutableID(), copy,
                                     item.entry.getFieldId().getImmutableID(), item.description, item.flagA,
                                     item.keepSign, item.refNumber, 0);
    }
    writer.setPosting(false);
    writer.clearItems();
}

IOMgmt::FileNamePtr TxfImporter::getDefaultDirectory() {
    char folder[260] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(folder));
}

} // namespace ImportMgmt
