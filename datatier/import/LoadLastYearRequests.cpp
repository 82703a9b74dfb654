// The data manager's request to load last year's return: the prior-year
// importer, given the chosen file, goes to the main model in its command.

#include "datatier/callbacks/Importer.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxDataStoreID.h"

namespace DataMgmt {

namespace {

constexpr int kLastYearImport = 800;

void sendLastYear(const TaxDataStoreHandle& store, const IOMgmt::FileNamePtr& file,
                  const Primitives::TaxDataStoreIDPtr& id) {
    ImportMgmt::ImportMgr* manager = TaxDataMgrHandle::getInstance().getImportManager();
    const ImportMgmt::ImporterPtr importer =
        manager == nullptr ? ImportMgmt::ImporterPtr() : manager->createImporter(kLastYearImport);
    if (importer.isNull())
        return;
    importer->setFileName(file);
    importer->setTaxDataStore(store);
    TaxDataMgr::getInstance().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::LoadLastYearCmd(file, id, importer)));
}

// This year's return started from last year's takes the open return's
// place: entries not yet saved are saved first when the user says so, or
// nothing happens when the user cancels.
bool mayStartAnew(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    if (ui == nullptr || store.isEmpty() || !store.isSaveNeeded())
        return true;
    TaxDataStoreHandle current = store;
    return ui->askSaveExistingReturn(current, 0);
}

} // namespace

void markLastYearValues(const TaxDataStoreHandle& store) {
    if (store.isEmpty())
        return;
    for (const TaxReturnPtr& taxReturn : store.getBody()->getReturns())
        for (const TaxFormDescPtr& desc : taxReturn->getFormDescs())
            for (const TaxFormPtr& form : taxReturn->getCopies(desc->getID()))
                for (const FormFieldPtr& field : form->getFields())
                    if (!field->getValue().empty())
                        field->llyLoaded = true;
}

bool TaxDataMgrHandle::loadLastYear(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    Primitives::TaxDataStoreIDPtr chosen;
    int kind = 0;
    if (ui == nullptr || !mayStartAnew(store) || !ui->loadPriorYearReturn(0, chosen, 0, &kind) ||
        chosen.isNull())
        return false;
    sendLastYear(store, chosen->getFileName(), chosen);
    return true;
}

void TaxDataMgrHandle::loadLastYear(const TaxDataStoreHandle& store, const std::string& fileName) {
    if (!mayStartAnew(store))
        return;
    const IOMgmt::FileNamePtr file(new IOMgmt::FileName(fileName));
    sendLastYear(store, file, Primitives::TaxDataStoreIDPtr());
}

} // namespace DataMgmt
