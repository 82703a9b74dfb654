// The data store's import request: the importer of the chosen kind, with
// the collaborators it needs, goes to the main model in its command.

#include "core/mvc/MvcMessage.h"
#include "datatier/callbacks/Importer.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/import/ATRMapper.h"
#include "datatier/import/ATRResponseMapper.h"
#include "datatier/import/GleanaryFileMapper.h"
#include "datatier/import/GleanaryMapper.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/import/TxfImportMapper.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace DataMgmt {

namespace {

bool isTxfKind(int importType) {
    return importType != 700 && !(importType >= 600 && importType <= 603) && importType != 800;
}

} // namespace

int TaxDataStoreHandle::importData(int importType) {
    body("importData");
    if (importType == 0) {
        UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
        if (ui == nullptr || !ui->selectImportFormat(importType) || importType == 0)
            return 0;
    }
    importData(importType, IOMgmt::FileNamePtr());
    return importType;
}

void TaxDataStoreHandle::importData(int importType, const IOMgmt::FileNamePtr& file) {
    body("importData");
    ImportMgmt::ImportMgr* manager = TaxDataMgrHandle::getInstance().getImportManager();
    const ImportMgmt::ImporterPtr importer =
        manager == nullptr ? ImportMgmt::ImporterPtr() : manager->createImporter(importType);
    if (importer.isNull())
        return;
    if (isTxfKind(importType)) {
        ImportMgmt::ImportListenerPtr listener(new ImportMgmt::ImportEntryListener(*this));
        importer->setImportListener(listener);
        importer->setImportMapper(ImportMgmt::ImportMapperPtr(
            new ImportMgmt::TxfImportMapper(*this, manager->createImportWriter(), listener)));
    }
    if (importType >= 600 && importType <= 603)
        importer->setATRMapper(ImportMgmt::ATRMapperPtr(
            new ImportMgmt::ATRResponseMapper(*this, manager->createImportWriter())));
    if (importType == 700)
        importer->setGleanaryMapper(ImportMgmt::GleanaryMapperPtr(new ImportMgmt::GleanaryFileMapper(*this)));
    if (!file.isNull())
        importer->setFileName(file);
    importer->setTaxDataStore(*this);
    TaxDataMgr::getInstance().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::ImportDataCmd(*this, importer)));
}

} // namespace DataMgmt
