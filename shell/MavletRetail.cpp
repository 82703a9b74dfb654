#include "shell/MavletRetail.h"

#include <memory>

#include "datatier/base/MavletException.h"
#include "datatier/business/BusinessMgr.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/io/IOMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/review/ReviewMgr.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "import/importers/ConversionFolder.h"
#include "import/importers/SampleInstallation.h"
#include "import/wizards/OfferUpdateWizard.h"
#include "import/writer/ImportWriter.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/UpdateOffer.h"
#include "online/review/ReviewDataWriter.h"
#include "printing/KVDMgr.h"
#include "printing/PdfOutputOverPrintMgr.h"
#include "printing/PrintMgr.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/ReviewUserInterfaceOverBridge.h"
#include "uibridge/UIGenericBridgeImp.h"
#include "uibridge/UIRetailBridgeImp.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"
#include "uibridge/UserInterfaceHandle.h"

struct MavletRetail::UserInterfaceBridges {
    std::unique_ptr<UIBridgeMgmt::UserInterfaceHandle> userInterface;
    std::unique_ptr<UIBridgeMgmt::UIGenericBridgeImp> generic;
    std::unique_ptr<UIBridgeMgmt::DataUIRetailBridgeImp> dataBridge;
    std::unique_ptr<UIBridgeMgmt::UIRetailBridgeImp> retailBridge;
    std::unique_ptr<UIBridgeMgmt::RetailUserInterface> retailUserInterface;
    // The review wizard's messages and uploads go through the retail user interface.
    std::unique_ptr<UIBridgeMgmt::ReviewUserInterfaceOverBridge> reviewUserInterface;
};

struct MavletRetail::DataServices {
    std::unique_ptr<ImportMgmt::ImportMgr> importManager;
    std::unique_ptr<ReviewMgmt::ReviewMgr> reviewManager;
    // Save As PDF reaches the print manager's PDF output through this.
    UIBridgeMgmt::PdfOutputOverPrintMgr pdfOutput;
};

MavletRetail::MavletRetail() : m_sessionManager(new UIBridgeMgmt::UIRetailSessionMgrBridgeImp()) {}

UIBridgeMgmt::UIRetailSessionMgrBridgeImp& MavletRetail::getSessionManager() const {
    return static_cast<UIBridgeMgmt::UIRetailSessionMgrBridgeImp&>(*m_sessionManager);
}

void MavletRetail::setPresentationModel(UIMgmt::MavletPresentationModel* model) {
    delete m_presentationModel;
    m_presentationModel = model;
}

// The handles through which the data tier and the shell reach the user, and
// the window registry, whose implementation goes with the registry singleton.
UIBridgeMgmt::UIRetailSessionMgrBridgeImp* MavletRetail::buildUserInterfaceBridges() {
    using namespace UIBridgeMgmt;
    delete m_bridges;
    m_bridges = new UserInterfaceBridges();
    m_bridges->userInterface = std::make_unique<UserInterfaceHandle>();
    m_bridges->generic = std::make_unique<UIGenericBridgeImp>();
    m_bridges->generic->setApplication(this);
    m_bridges->dataBridge = std::make_unique<DataUIRetailBridgeImp>(m_bridges->generic.get());
    m_bridges->dataBridge->setApplication(this);
    m_bridges->userInterface->setImplementation(m_bridges->dataBridge.get());
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(m_bridges->userInterface.get());

    m_bridges->retailBridge = std::make_unique<UIRetailBridgeImp>(m_bridges->generic.get());
    m_bridges->retailBridge->setApplication(this);
    m_bridges->retailUserInterface = std::make_unique<RetailUserInterface>();
    m_bridges->retailUserInterface->setImplementation(m_bridges->retailBridge.get());
    m_bridges->reviewUserInterface =
        std::make_unique<ReviewUserInterfaceOverBridge>(m_bridges->retailUserInterface.get());

    UIRetailSessionMgrBridgeImp* sessionManager = &getSessionManager();
    RetailSessionManagerImpPtr sessionManagerPtr(m_sessionManager);
    sessionManager->setApplication(this);
    RetailSessionManager::initInstance(sessionManagerPtr);
    RetailSessionManager::getInstance()->setRetailUserInterface(m_bridges->retailUserInterface.get());
    if (!sessionManager->registerAllWindows())
        throw Exceptions::MavletException("The retail session manager could not register windows",
                                          "RetailSessionManager", "registerAllWindows");
    return sessionManager;
}

// The import and review managers with the platform's factories, the review's
// print-data writer and the print backend.
void MavletRetail::installDataServices(bool interactive) {
    DataMgmt::TaxDataMgrHandle& dataManager = DataMgmt::TaxDataMgrHandle::getInstance();
    delete m_services;
    m_services = new DataServices();

    // The sample installation's stand-ins become known at the first start.
    ImportMgmt::registerSampleInstallation();
    // A conversion the program was stopped in left the person's converted
    // data in the temporary folder: it goes now.
    ImportMgmt::ConversionFolder::removeLeftOvers();
    m_services->importManager = std::make_unique<ImportMgmt::ImportMgr>();
    dataManager.setImportManager(m_services->importManager.get());
    m_services->importManager->setImporterFactory(ImportMgmt::ImporterFactoryPtr(createImporterFactory()));
    m_services->importManager->setImportWriterFactory([] { return new ImportMgmt::ImportWriter(); });
    // The data tier's offer of a program update is the update-offer wizard.
    UIMgmt::setUpdateOfferRunner(&WizardMgmt::OfferUpdateWizard::offerUpdate);

    m_services->reviewManager = std::make_unique<ReviewMgmt::ReviewMgr>();
    dataManager.setReviewManager(m_services->reviewManager.get());
    m_services->reviewManager->setReviewInitiatorFactory(
        ReviewMgmt::ReviewInitiatorFactoryPtr(createReviewInitiatorFactory()));
    ReviewMgmt::setReviewDataWriter([](DataMgmt::TaxDataStoreHandle& store, const std::string& userGuid,
                                       const std::string& passwordGuid, const std::string& path) {
        return KVDMgmt::KVDMgr::getInstance()->writeFile(store, userGuid, passwordGuid, path);
    });

    PrintMgmt::PrintMgr::getInstance()->setImp(createPrintManagerImp());
    PrintMgmt::PrintMgr::getInstance()->setInteractive(interactive);
    UIBridgeMgmt::setPdfOutput(&m_services->pdfOutput);
}

bool MavletRetail::startUp() {
    bool interactive = true;
    IOMgmt::IOMgr::getInstance().setFactory(createIOFactory());
    Utils::UtilitiesMgr::initInstance(getArgumentCount(), getArguments(), getCommandLine());
    if (Utils::UtilitiesMgr::getInstance().getCommandline().isOptionPresent("print"))
        interactive = false;

    UIBridgeMgmt::UIRetailSessionMgrBridgeImp* sessionManager = nullptr;
    if (interactive)
        sessionManager = buildUserInterfaceBridges();

    DataMgmt::TaxDataMgrHandle& dataManager = DataMgmt::TaxDataMgrHandle::getInstance();
    PersistanceMgmt::PersistanceBridge* persistence =
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge();
    dataManager.setPersistanceBridge(persistence);
    DataMgmt::MavletConfiguration::initInstance(persistence);
    dataManager.setMavletConfiguration(&DataMgmt::MavletConfiguration::getInstance());
    // The error check's rules are read now, so a damaged file is named at start.
    dataManager.loadAuditRules();

    checkScreenResolution();
    BusinessMgmt::BusinessMgr::setInstance(*createBusinessManager());
    installDataServices(interactive);

    setPresentationModel(new UIMgmt::MavletPresentationModel());
    if (sessionManager != nullptr) {
        sessionManager->setPresentationModel(m_presentationModel);
        createMainWindow(sessionManager);
    }
    m_presentationModel->openInitialReturn(hasStartupFileOption(), interactive);
    if (!interactive)
        printFromCommandLine();
    return interactive;
}

void MavletRetail::shutDown() {
    Utils::UtilitiesMgr::freeInstance();
    BusinessMgmt::BusinessMgr::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    // The configuration reads and writes through the persistence bridge just
    // freed; it goes with it rather than be left pointing at nothing.
    DataMgmt::MavletConfiguration::freeInstance();
    // The data tier forgets the import and review managers before they go.
    DataMgmt::TaxDataMgrHandle::getInstance().setImportManager(nullptr);
    DataMgmt::TaxDataMgrHandle::getInstance().setReviewManager(nullptr);
    DataMgmt::TaxDataMgrHandle::freeInstance();
    ReviewMgmt::setReviewDataWriter({});
    UIBridgeMgmt::setPdfOutput(nullptr);
    delete m_services;
    m_services = nullptr;
    PrintMgmt::PrintMgr::freeInstance();
    MvcMgmt::MvcDispatcher::freeInstance();
    UIBridgeMgmt::RetailSessionManager::freeInstance();
    delete m_bridges;
    m_bridges = nullptr;
}
