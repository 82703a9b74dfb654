#include "import/importers/LastYearTaxReturnImporter.h"

#include "datatier/callbacks/UserInterface.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "import/importers/TT2MV32DLL.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/UserInterfaceHandle.h"

namespace ImportMgmt {

namespace {

// Another vendor's prior-year return, as the file-name test knows it:
// ".tax20" and last year's two digits.
constexpr int kOtherVendorsPriorYearFile = 1112;

void tell(const std::string& text) {
    UIBridgeMgmt::RetailSessionManager* sessions = UIBridgeMgmt::RetailSessionManager::getInstance();
    if (sessions == nullptr || sessions->getRetailUserInterface() == nullptr)
        return;
    unsigned char answer = 0;
    sessions->getRetailUserInterface()->displayMessage(text, 3, 0, answer, 0, "kDlg_NoHelp");
}

} // namespace

bool LastYearTaxReturnImporter::convertPriorYearFile(const std::string& folder, const std::string& shortName,
                                                     const std::string& password, std::string& resultName,
                                                     const FileConverterPtr& converter) {
    const FileNameMgmt::FileNameDictionary& dictionary =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    std::string path = folder;
    if (!path.empty() && path.back() != '\\')
        path += dictionary.getSeparator();
    path += shortName;
    Primitives::TaxDataStoreIDPtr source(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(path)), Primitives::kOtherVendorPriorYearFile));
    Primitives::TaxDataStoreIDPtr converted;
    if (converter.isNull() || !converter->convert(source, password.c_str(), converted) || converted.isNull())
        return false;
    resultName = converted->getDisplayName(-1);
    return true;
}

bool LastYearTaxReturnImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    m_context = context;
    if (m_fileName.isNull())
        return false;
    DataMgmt::TaxDataMgr& manager = DataMgmt::TaxDataMgr::getInstance();
    DataMgmt::TaxDataStoreHandle current = manager.getStoreManager().getOpenStore();
    ImportMgr* imports = DataMgmt::TaxDataMgrHandle::getInstance().getImportManager();
    const FileConverterPtr converter = imports == nullptr ? FileConverterPtr() : imports->getConverter(200);
    bool ownFile = true;
    const std::string name = m_fileName->getDisplayName(-1);
    std::string resultName = name;
    std::string password;
    const Utils::Installation& installation = Utils::UtilitiesMgr::getInstance().getInstallation();
    const std::string lastYear = installation.getLastTaxYearStr();
    const std::string yy = installation.getLastYear2DigitTaxYear();
    DataMgmt::TaxDataStoreHandle loaded;
    while (true) {
        bool retry = false;
        bool converted = true;
        if (m_fileName->isFileType(kOtherVendorsPriorYearFile, yy)) {
            ownFile = false;
            converted = convertPriorYearFile(m_fileName->getDisplayPath(false), m_fileName->getShortName(),
                                             password, resultName, converter);
            const int code = converter.isNull() ? -1 : converter->getReturnCode();
            if (code == -6)
                retry = true;
            else if (code == -3)
                tell("Selected file is not a " + lastYear + " TurboTax file.");
            else if (code == TT2MV32DLL::kNotInstalled)
                tell("This file cannot be converted: converting a " + lastYear +
                     " TurboTax file needs TurboTax's conversion library (TT2MV32.DLL), and it is not "
                     "installed with Mavlet.");
            else if (code != 0)
                tell("There was a problem converting your file [" + std::to_string(code) + "].");
            password.clear();
        }
        if (converted) {
            Primitives::TaxDataStoreIDPtr id(new PersistanceMgmt::TaxDataStoreFileID(
                IOMgmt::FileNamePtr(new IOMgmt::FileName(resultName)), Primitives::kOwnReturnFile));
            loaded = manager.getStoreManager().openTaxDataStore(current, id, 1, resultName, name, password);
            retry = true;
            if (!loaded.isEmpty())
                break;
        }
        auto* ui =
            dynamic_cast<UIBridgeMgmt::UserInterfaceHandle*>(manager.getStoreManager().getUserInterface());
        if (!retry || ui == nullptr || !ui->verifyCurrentFilePassword(password))
            return false;
    }
    manager.getStoreManager().adoptTaxDataStore(current, loaded);
    setTaxDataStore(loaded);
    DataMgmt::TaxReturnHandle federal = m_taxDataStore.getTaxReturn(DataMgmt::kFederalReturn);
    federal.setFieldValueBool(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field632, ownFile);
    federal.setFieldValueBool(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field633, !ownFile);
    std::string first = federal.getFieldAsString(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field1);
    const std::string second = federal.getFieldAsString(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field3);
    std::string title;
    if (!first.empty() || !second.empty()) {
        if (!first.empty() && !second.empty())
            first += " ";
        title = first + second + " " + "2006" + " Tax Return";
    }
    federal.setFieldValue(FormIds::Form92, TaxpayerInfoFieldIds.Field33279, 1, title, false);
    federal.setFieldValue(FormIds::Form92, TaxpayerInfoFieldIds.Field33280, 1,
                          FileNameMgmt::FileNameDictionaryMgr::getInstance()
                              .getFileNameDictionary()
                              .getReturnFolder()
                              ->getDisplayName(-1),
                          false);
    return true;
}

} // namespace ImportMgmt
