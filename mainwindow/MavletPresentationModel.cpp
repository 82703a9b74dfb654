#include "mainwindow/MavletPresentationModel.h"

#include "commands/FormCmds.h"
#include "commands/RetailCmds.h"
#include "commands/RetailServices.h"
#include "datatier/audit/AuditReport.h"
#include "datatier/base/MavletException.h"
#include "datatier/callbacks/Importer.h"
#include "datatier/cmd/AuditCmd.h"
#include "datatier/cmd/CmdIds.h"
#include "datatier/cmd/DataStoreCmds.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/cmd/InterviewCmds.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/topics/UserEvents.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "mainwindow/NavigationViewport.h"
#include "mainwindow/UpdateOffer.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace UIMgmt {

namespace {

// The data-tier messages the model follows, in the order it subscribes.
constexpr short kDataMessages[] = {1191, 1234, 1190, 1186, 1172, 1183, 1254,
                                   1228, 1242, 1272, 1275, 1279, 1252, 1290};
// The model's own commands that come back to it.
constexpr short kOwnMessages[] = {1259, 1232};

constexpr short kMsg_CloseReport = 1252;
constexpr short kMsg_NewFormCopy = 1232;
constexpr short kMsg_ReviewErrorCheck = 1259;
constexpr short kMsg_OfferUpdate = 1279;

using MvcMgmt::messageOf;

// Suspends autosave while a change message rebuilds the return, and lifts
// the suspension however the handling ends, so that one failed handler does
// not leave autosave off for the rest of the session.
class AutoSaveBracket {
public:
    AutoSaveBracket() {
        UIRetailCmdMgmt::RetailServices* services = UIRetailCmdMgmt::RetailServices::findInstance();
        if (services != nullptr && services->isAutoSaveInitialized())
            services->setAutoSaveSuspended(true);
    }
    AutoSaveBracket(const AutoSaveBracket&) = delete;
    AutoSaveBracket& operator=(const AutoSaveBracket&) = delete;
    ~AutoSaveBracket() {
        UIRetailCmdMgmt::RetailServices* services = UIRetailCmdMgmt::RetailServices::findInstance();
        if (services != nullptr && services->isAutoSaveInitialized())
            services->setAutoSaveSuspended(false);
    }
};

void updateMainWindowTitle() {
    if (UIRetailCmdMgmt::RetailServices* services = UIRetailCmdMgmt::RetailServices::findInstance())
        services->updateMainWindowTitle();
}

} // namespace

// The File menu's recent returns: entry n is command 1025 + n, inserted
// after its predecessor.
template <int Entry> void recentReturnText(MenuPresentationModel* model, int* action, std::string* text) {
    MavletPresentationModel::getRecentReturnMenuText(model, Entry, action, text);
}

struct RecentReturnItem {
    short commandId;
    short anchorId;
    FunctionMenuItemState::Function text;
};

constexpr RecentReturnItem kRecentReturnItems[] = {{1025, 1025, &recentReturnText<0>},
                                                   {1026, 1025, &recentReturnText<1>},
                                                   {1027, 1026, &recentReturnText<2>},
                                                   {1028, 1027, &recentReturnText<3>}};

MavletPresentationModel::MavletPresentationModel() : m_colorPool("palette") {
    m_notifyDictionary = MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary());
    setNotifyDictionary(m_notifyDictionary);
    for (short id : kDataMessages)
        attachDataMessage(id);
    for (short id : kOwnMessages)
        addObserver(this, messageOf(id));

    addDynamicMenuItemState(
        new FunctionMenuItemState(1043, &MavletPresentationModel::getTabHelpMenuText, 1044));
    for (const RecentReturnItem& item : kRecentReturnItems)
        addDynamicMenuItemState(new FunctionMenuItemState(item.commandId, item.text, item.anchorId));
    initCommandStates();
}

MavletPresentationModel::~MavletPresentationModel() {
    // The main window's viewport is the model's child and follows the
    // model's messages: it goes while the model is whole.
    m_navigationViewport = nullptr;
    setViewport(nullptr);
    removeAll();
    for (short id : kDataMessages)
        detachDataMessage(id);
    for (short id : kOwnMessages)
        removeObserver(this, messageOf(id));
}

void MavletPresentationModel::attachDataMessage(short messageId) {
    DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(messageId));
}

void MavletPresentationModel::detachDataMessage(short messageId) {
    DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(messageId));
}

void MavletPresentationModel::notifyMessage(short messageId) {
    notify(messageOf(messageId));
}

void MavletPresentationModel::recalcStore() {
    dataStore.recalc(false, true);
}

void MavletPresentationModel::clearChangeMarks() {
    for (DataMgmt::TaxReturnHandleIter returns = dataStore.getTaxReturns(); !returns.atEOL();
         returns.next()) {
        DataMgmt::TaxReturnHandle taxReturn = returns.getTaxReturnHandle();
        taxReturn.setPropertyIsChanged(false);
    }
}

// Before a professional review: a federal return with error-check messages
// offers the error check first.
void MavletPresentationModel::onReviewAudit(const CmdMgmt::AuditCmd& audit) {
    for (AuditMgmt::AuditReportIter reports = audit.getAuditReports(); !reports.atEOL(); reports.next()) {
        const AuditMgmt::AuditReportPtr& report = reports.getAuditReport();
        if (report->getAuditType() != 0 || report->getTaxReturnType() != DataMgmt::kFederalReturn)
            continue;
        if (!report->getMessages().atEOL())
            execute(new UIRetailCmdMgmt::ProfReviewRunErrorCheckCmd());
        return;
    }
}

void MavletPresentationModel::onMessage(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    MvcMgmt::MvcMessage* received = message.get();
    if (received == nullptr)
        return;
    switch (received->getId()) {
    case CmdMgmt::kMsg_NewDataStore:
        if (auto* command = dynamic_cast<CmdMgmt::NewDataStoreCmd*>(received))
            onNewDataStore(command->getTaxDataStore());
        break;
    case CmdMgmt::kMsg_OpenTaxDataStore:
        if (auto* command = dynamic_cast<CmdMgmt::OpenTaxDataStoreCmd*>(received))
            onOpenTaxDataStore(command->getTaxDataStore());
        break;
    case CmdMgmt::kMsg_OpenRecentTaxDataStore:
        if (auto* command = dynamic_cast<CmdMgmt::OpenRecentTaxDataStoreCmd*>(received))
            onOpenRecentTaxDataStore(command->getTaxDataStore());
        break;
    case CmdMgmt::CreateFormCopyCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::CreateFormCopyCmd*>(received);
            command != nullptr && m_formCopyPending) {
            m_formCopyPending = false;
            if (m_navigationViewport != nullptr)
                m_navigationViewport->showCreatedFormCopy(command->getTaxFormHandle());
        }
        break;
    case kMsg_NewFormCopy:
        if (auto* command = dynamic_cast<UIRetailCmdMgmt::NewFormCopyCmd*>(received);
            command != nullptr && command->isConfirmed())
            createFormCopy();
        break;
    case CmdMgmt::ImportDataCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::ImportDataCmd*>(received))
            onImportData(command->getImporter());
        break;
    case CmdMgmt::LoadLastYearCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::LoadLastYearCmd*>(received))
            onLoadLastYear(*command);
        break;
    case CmdMgmt::OpenErrorCheckCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::OpenErrorCheckCmd*>(received))
            onOpenErrorCheck(command->shouldWarnBeforeOpening(), command->isInEfiling());
        break;
    case CmdMgmt::RequestInvestmentCmd::kId:
    case CmdMgmt::DisplaySpouseFormsReportCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::ReportRequestCmd*>(received))
            execute(new UIRetailCmdMgmt::OpenReportWindowCmd(command->getTaxDataStore(),
                                                             command->getReportType()));
        break;
    case CmdMgmt::RequestFinancialPlanCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::RequestFinancialPlanCmd*>(received))
            onRequestFinancialPlan(*command);
        break;
    case CmdMgmt::LaunchRWTCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::LaunchRWTCmd*>(received)) {
            if (m_navigationViewport != nullptr)
                m_navigationViewport->setNavigatorTopic(
                    Primitives::MVImmutableTopicIdentifier(command->getTopicID()));
            openNavigator();
        }
        break;
    case kMsg_ReviewErrorCheck:
        if (auto* command = dynamic_cast<UIRetailCmdMgmt::ProfReviewRunErrorCheckCmd*>(received);
            command != nullptr && !command->isDeclined()) {
            m_auditCheckDone = true;
            showErrorCheck(false, false);
        }
        break;
    case CmdMgmt::AuditCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::AuditCmd*>(received);
            command != nullptr && !m_auditCheckDone)
            onReviewAudit(*command);
        break;
    case CmdMgmt::ProfessionalReviewCmd::kId:
        if (auto* command = dynamic_cast<CmdMgmt::ProfessionalReviewCmd*>(received))
            onProfessionalReview(command->getReviewInitiator());
        break;
    case kMsg_CloseReport:
        UIRetailCmdMgmt::RetailServices::getInstance().closeReport();
        break;
    case kMsg_OfferUpdate:
        // The offer runs the program update itself when the user chooses it.
        if (UpdateOfferRunner offer = getUpdateOfferRunner())
            offer(*this);
        break;
    default:
        break;
    }
}

void MavletPresentationModel::onImportData(const ImportMgmt::ImporterPtr& importer) {
    const AutoSaveBracket bracket;
    closeAllWindows();
    m_usTaxReturn = dataStore.getTaxReturn(DataMgmt::kFederalReturn);
    const bool saveNeeded = dataStore.isSaveNeeded();
    if (importer.isNull() || !importer->startImport(this)) {
        m_usTaxReturn.setMVInt8Property("ui_prop_import_status", 1);
        // An import that brought nothing leaves a saved return as it was:
        // noting that it failed is no change to save.
        if (!saveNeeded)
            m_usTaxReturn.setPropertyIsChanged(false);
        return;
    }
    m_usTaxReturn.setMVInt8Property("ui_prop_import_status", 0);
    // The taxpayer information's import marker.
    m_usTaxReturn.setFieldValue(FormIds::Form92, TaxpayerInfoFieldIds.Field1007, 1, std::string("y"), false);
    recalcStore();
    // The page left standing shows what the import brought in.
    notifyMessage(Msg_DataImported);
}

// Last year's return becomes the shown store, this year's return started
// from it; an import that fails leaves the store as it was.
void MavletPresentationModel::onLoadLastYear(const CmdMgmt::LoadLastYearCmd& command) {
    const AutoSaveBracket bracket;
    closeAllWindows();
    IOMgmt::FileNamePtr file = command.getFileName();
    if ((file.isNull() || file->getDisplayName(-1).empty()) && !command.getTaxDataStoreID().isNull())
        file = command.getTaxDataStoreID()->getFileName();
    const ImportMgmt::ImporterPtr importer = command.getImporter();
    if (importer.isNull())
        return;
    importer->setFileName(file);
    if (!importer->startImport(this))
        return;
    setTaxDataStore(importer->getTaxDataStore());
    updateMainWindowTitle();
    DataMgmt::TaxReturnHandle federal = dataStore.getTaxReturn(DataMgmt::kFederalReturn);
    const bool hadStatus = federal.propertyExists("ui_prop_lly_status");
    const std::int8_t status = hadStatus ? federal.getMVInt8Property("ui_prop_lly_status") : 0;
    initUserInterface(federal);
    if (hadStatus)
        federal.setMVInt8Property("ui_prop_lly_status", status);
    notifyMessage(Msg_DataStoreShown);
    if (m_navigationViewport != nullptr)
        m_navigationViewport->selectTab(5501, false);
    recalcStore();
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    dataTier.runDataCommand(dataStore, CmdMgmt::LoadLastYearCmd::kId);
    const bool temporary = dataStore.getID().isNull() || dataStore.getID()->isTemporary();
    if (!temporary)
        federal.setMVInt8Property("ui_prop_lly_status", 1);
    dataTier.changeInterviewState(dataStore, TopicMgmt::kUserEvent_NEXT);
    if (!temporary)
        dataTier.save(dataStore, false, false);
}

// The plan service knows the installation only by a digest of the
// program's identity, which stays with the maker's e-file service. The
// request itself says nothing when it fails; the user is told here.
void MavletPresentationModel::onRequestFinancialPlan(const CmdMgmt::RequestFinancialPlanCmd& command) {
    UIBridgeMgmt::RetailUserInterface* retail = nullptr;
    try {
        retail = UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface();
    } catch (const Exceptions::MavletException&) {
        return;
    }
    const std::string data = "<FinancialPlanRequest year=\"2006\" key=\"" +
                             retail->getMD5HexDigest(command.getInstallationId()) + "\">" +
                             command.getFigures() + "</FinancialPlanRequest>";
    if (retail->requestFreeFinancialPlan(0, data))
        return;
    unsigned char answer = 0;
    UIRetailCmdMgmt::RetailServices::getInstance().displayMessage(
        "Your free financial plan could not be requested: the plan service cannot be reached. Please check "
        "your Internet connection and try again later.",
        0, 0, answer, 0, "NoHelp");
}

// A review writes its files into the installation folder: without the right
// to write there, the user is told and nothing starts.
void MavletPresentationModel::onProfessionalReview(const ReviewMgmt::ReviewInitiatorPtr& initiator) {
    const IOMgmt::FileNamePtr installation =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getInstallationFolder();
    if (!installation->isThisWriteable(false)) {
        unsigned char answer = 0;
        UIRetailCmdMgmt::RetailServices::getInstance().displayMessage(
            "Sorry, you cannot do Professional Review because you\n"
            "don't have write pemission to the installation folder.\n",
            0, 0, answer, 64, "kDlg_NoHelp");
    } else {
        const AutoSaveBracket bracket;
        closeAllWindows();
        m_usTaxReturn = dataStore.getTaxReturn(DataMgmt::kFederalReturn);
        const bool requested = m_usTaxReturn.propertyExists("ui_review_requested") &&
                               m_usTaxReturn.getMVInt8Property("ui_review_requested") != 2;
        if (!requested && !initiator.isNull())
            initiator->startReview(this);
        recalcStore();
        return;
    }
    recalcStore();
    if (UIRetailCmdMgmt::RetailServices* services = UIRetailCmdMgmt::RetailServices::findInstance();
        services != nullptr && services->isAutoSaveInitialized())
        services->setAutoSaveSuspended(false);
}

void MavletPresentationModel::onOpenErrorCheck(bool warnBeforeOpening, bool inEfiling) {
    // The Error Check window owns the return while it is open.
    detachViewportUpdates();
    if (warnBeforeOpening &&
        !UIRetailCmdMgmt::RetailServices::getInstance().showFinalErrorCheckInfo(m_usTaxReturn)) {
        attachViewportUpdates();
        return;
    }
    try {
        recalcStore();
        UIRetailCmdMgmt::RetailServices::getInstance().openErrorCheck(dataStore, inEfiling,
                                                                      m_currentReturn.getType());
    } catch (...) {
        // No window will call back when it closes: follow the return again now.
        attachViewportUpdates();
        throw;
    }
    m_errorCheckOpen = true;
}

void MavletPresentationModel::onNewDataStore(const DataMgmt::TaxDataStoreHandle& store) {
    const AutoSaveBracket bracket;
    if (dataStore.isEmpty()) {
        // The first store since start-up: no window to close or retitle yet.
        setTaxDataStore(store);
        createUSReturn();
    } else {
        closeAllWindows();
        setTaxDataStore(store);
        updateMainWindowTitle();
        createUSReturn();
        notifyMessage(Msg_DataStoreShown);
        if (m_navigationViewport != nullptr)
            m_navigationViewport->selectTab(5501, false);
    }
    continueAfterProgramUpdate();
    if (dataStore.isCalcNeeded() && dataStore.isSaveNeeded())
        recalcStore();
    else if (m_navigationViewport != nullptr)
        m_navigationViewport->updateRefundMeter();
    clearChangeMarks();
}

void MavletPresentationModel::onOpenTaxDataStore(const DataMgmt::TaxDataStoreHandle& store) {
    const AutoSaveBracket bracket;
    openDataStore(store);
    ensureReturnProperties();
    continueAfterLastYearImport();
    continueAfterProgramUpdate();
    recalcStore();
    clearChangeMarks();
}

void MavletPresentationModel::onOpenRecentTaxDataStore(const DataMgmt::TaxDataStoreHandle& store) {
    if (dataStore.isEmpty()) {
        setTaxDataStore(store);
        m_usTaxReturn = dataStore.getTaxReturn(DataMgmt::kFederalReturn);
        m_currentReturn = m_usTaxReturn;
        if (!m_interactive)
            return;
    } else {
        openDataStore(store);
    }
    if (!m_interactive)
        return;
    continueAfterLastYearImport();
    continueAfterProgramUpdate();
    recalcStore();
    clearChangeMarks();
    ensureReturnProperties();
}

void MavletPresentationModel::openDataStore(const DataMgmt::TaxDataStoreHandle& store) {
    closeAllWindows();
    setTaxDataStore(store);
    updateMainWindowTitle();
    m_usTaxReturn = dataStore.getTaxReturn(DataMgmt::kFederalReturn);
    m_currentReturn = m_usTaxReturn;
    ensureReturnProperties();
    notifyMessage(Msg_DataStoreOpened);
}

void MavletPresentationModel::createUSReturn() {
    m_usTaxReturn = dataStore.createTaxReturn(DataMgmt::kFederalReturn);
    dataStore.populationComplete();
    m_currentReturn = m_usTaxReturn;
    initReturnProperties();
}

void MavletPresentationModel::initUserInterface(const DataMgmt::TaxReturnHandle& usTaxReturn) {
    if (usTaxReturn.getType() != DataMgmt::kFederalReturn)
        throw Exceptions::MavletException("TaxReturnHandle is not a US tax return.",
                                          "MavletPresentationModel", "initUserInterface(usTaxReturnHandle)");
    m_usTaxReturn = usTaxReturn;
    m_currentReturn = usTaxReturn;
    initReturnProperties();
}

// A return read from disk may come from an older program that did not know
// every interface property.
void MavletPresentationModel::ensureReturnProperties() {
    if (!m_usTaxReturn.propertyExists("ui_prop_show_hide_interview_form"))
        m_currentReturn.setMVInt8Property("ui_prop_show_hide_interview_form", 1);
    if (!m_usTaxReturn.propertyExists("ui_prop_file_efile_error_msgs")) {
        m_currentReturn.setMVInt16Property("ui_prop_file_efile_error_msgs", -1);
        m_currentReturn.setMVInt16Property("ui_prop_file_efile_warning_msgs", -1);
        m_currentReturn.setMVInt16Property("ui_prop_error_check_errors", -1);
    }
    m_currentReturn.setMVInt8Property("ui_prop_error_check_invoked", 0);
}

void MavletPresentationModel::initReturnProperties() {
    struct Int16Property {
        const char* key;
        std::int16_t value;
    };
    static const Int16Property kInt16Properties[] = {
        {"ui_prop_interview_topic_id", 1},
        {"ui_prop_interview_instance", 1},
        {"ui_prop_form_copy", 1},
        {"ui_prop_interview_start_state", 1},
        {"ui_prop_file_topic_id", 1},
        {"ui_prop_file_instance", 1},
        {"ui_prop_file_start_state", 1},
        {"ui_prop_rnira_version", 1},
        {"ui_prop_file_efile_error_msgs", -1},
        {"ui_prop_file_efile_warning_msgs", -1},
        {"ui_prop_plan_topic_id", 1},
        {"ui_prop_plan_instance", 1},
        {"ui_prop_plan_start_state", 1},
        {"ui_prop_start_state_tab_screen", 0},
        {"ui_prop_last_state_tab_return_type", 1},
        {"ui_prop_last_active_tab", 5501},
    };
    for (const Int16Property& property : kInt16Properties)
        m_currentReturn.setMVInt16Property(property.key, property.value);
    m_currentReturn.setStringProperty("ui_memo", "");
    m_currentReturn.setMVInt8Property("ui_prop_lly_status", 0);
    m_currentReturn.setMVInt8Property("ui_prop_import_status", 1);
    m_currentReturn.setMVInt8Property("ui_prop_forms_with_data", 0);
    m_currentReturn.setMVInt8Property("ui_prop_show_hide_interview_form", 1);
    m_currentReturn.setMVInt16Property("ui_prop_error_check_errors", -1);
    m_currentReturn.setMVInt8Property("ui_prop_error_check_invoked", 0);
    m_currentReturn.setPropertyIsChanged(false);
}

} // namespace UIMgmt
