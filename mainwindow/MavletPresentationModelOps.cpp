#include <cctype>

#include "commands/FormCmds.h"
#include "commands/MoneyIntegrationMgr.h"
#include "commands/OpenMoneyTaxSummaryCmd.h"
#include "commands/RetailCmds.h"
#include "commands/RetailServices.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/efile/EFileMgrHandle.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/topics/TopicPath.h"
#include "datatier/topics/UserEvents.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "mainwindow/MainModelCmds.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "mainwindow/OpenFormCmd.h"
#include "printing/PrintMgr.h"

namespace UIMgmt {

using namespace UIRetailCmdMgmt;

namespace {

constexpr short kMsg_JumpToField = 1185;
constexpr short kMsg_DeleteCopy = 1174;
constexpr short kMsg_Audit = 1220;
constexpr short kMsg_FormsCentralClosed = 1247;
constexpr short kMsg_ErrorCheckClosed = 1248;

using MvcMgmt::messageOf;

// Query values travel percent-encoded, so that an identity holding "&",
// "=" or "#" cannot change the address.
std::string queryValue(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) && c < 128) {
            encoded += static_cast<char>(c);
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace

void MavletPresentationModel::exitProgram() {
    execute(new ExitCmd());
}

void MavletPresentationModel::showURL(const std::string& address) {
    execute(new ShowURLCmd(address));
}

void MavletPresentationModel::autoUpdate() {
    execute(new AutoUpdateCmd());
}

void MavletPresentationModel::openReport(int reportKind) {
    execute(new OpenReportWindowCmd(dataStore, reportKind));
}

void MavletPresentationModel::openPopupExplanation(const std::string& address) {
    execute(new OpenPopupEBCmd(address));
}

void MavletPresentationModel::openTaxSummary() {
    execute(new OpenTaxSummaryCmd(dataStore));
}

void MavletPresentationModel::openNavigator() {
    execute(new OpenNavigatorCmd());
}

void MavletPresentationModel::closeNavigator() {
    execute(new CloseNavigatorCmd());
}

void MavletPresentationModel::onButtonRack(int buttonId) {
    execute(new BtnRackCmd(buttonId, this));
}

void MavletPresentationModel::onTaskButtonRack(int buttonId) {
    execute(new TaskBtnRackCmd(buttonId, this));
}

void MavletPresentationModel::openPrintSetup() {
    execute(new PrintSetupCmd());
}

void MavletPresentationModel::openCalculator() {
    execute(new CalculatorCmd());
}

void MavletPresentationModel::showAbout() {
    execute(new AboutMavletCmd());
}

void MavletPresentationModel::autoSave(int triggerKind) {
    execute(new AutoSaveCmd(this, triggerKind));
}

void MavletPresentationModel::openAutoSaveSettings() {
    execute(new AutoSaveDialogCmd());
}

void MavletPresentationModel::openShoebox() {
    execute(new ShoeBoxCmd());
}

void MavletPresentationModel::saveAsPDF() {
    execute(new SaveAsPDFCmd(dataStore));
}

void MavletPresentationModel::print() {
    execute(new PrintCmd(dataStore));
}

void MavletPresentationModel::printReturnToSend() {
    execute(new PrintCmd(dataStore, UIBridgeMgmt::PrintDialogStart::ReturnToSend));
}

void MavletPresentationModel::closeAllWindows() {
    execute(new CloseAllWindowsCmd());
}

void MavletPresentationModel::newFormCopy() {
    execute(new NewFormCopyCmd());
}

void MavletPresentationModel::openMemoPad() {
    execute(new MemoPadCmd(dataStore, getViewport(), this));
}

DataMgmt::FormFieldHandle* MavletPresentationModel::getCurrentField() {
    m_currentField = m_navigationViewport == nullptr ? DataMgmt::FormFieldHandle()
                                                     : m_navigationViewport->getCurrentField();
    return m_currentField.isEmpty() ? nullptr : &m_currentField;
}

FormViewport* MavletPresentationModel::getFormViewport() {
    return m_navigationViewport == nullptr ? nullptr : m_navigationViewport->getFormViewport();
}

void MavletPresentationModel::openForm(const DataMgmt::TaxReturnHandle& taxReturn,
                                       const DataMgmt::TaxFormDescHandle& form, int copy) {
    setCurrentReturn(taxReturn);
    if (m_navigationViewport != nullptr)
        execute(new OpenFormCmd(m_navigationViewport->getCopyComboBox(),
                                m_navigationViewport->getContentContainer(), getViewport(), dataStore,
                                taxReturn, form, static_cast<std::uint16_t>(copy)));
    m_formsCentralOpen = true;
}

void MavletPresentationModel::showURLWithIds() {
    const std::string address =
        DataMgmt::MavletConfiguration::getInstance().getReviewMsgBoardURL() +
        "?UGUID=" + queryValue(m_currentReturn.getStringProperty("ui_review_msgbrd_user_id")) +
        "&PGUID=" + queryValue(m_currentReturn.getStringProperty("ui_review_msgbrd_psswd"));
    execute(new ShowURLCmd(address));
}

// The form pane's entry counts only while the form fills the window.
bool MavletPresentationModel::commitFieldEdit() {
    return m_navigationViewport == nullptr || m_navigationViewport->commitFormPaneEdit();
}

void MavletPresentationModel::selectStepButton(int buttonId) {
    if (m_navigationViewport != nullptr)
        m_navigationViewport->selectStepButton(buttonId);
}

void MavletPresentationModel::hideInterviewForm() {
    if (m_navigationViewport != nullptr)
        m_navigationViewport->setInterviewFormHidden(true);
}

void MavletPresentationModel::showInterviewForm() {
    if (m_navigationViewport != nullptr)
        m_navigationViewport->setInterviewFormHidden(false);
}

void MavletPresentationModel::recalculate(short tabId) {
    m_usTaxReturn.setMVInt8Property("ui_prop_error_check_invoked", 0);
    if (dataStore.isSaveNeeded() || dataStore.getID()->isTemporary())
        DataMgmt::TaxDataMgrHandle::getInstance().recalc(dataStore, false, false);
    if (m_navigationViewport != nullptr)
        m_navigationViewport->selectTab(tabId, true);
    resetTopics(tabId == 5504);
}

void MavletPresentationModel::showFormPane() {
    dataStore.recalc(false, false);
    if (m_navigationViewport != nullptr)
        m_navigationViewport->jumpToField(true, nullptr, false);
}

void MavletPresentationModel::closeFormPane() {
    dataStore.recalc(false, false);
    if (m_navigationViewport != nullptr)
        m_navigationViewport->jumpToField(false, nullptr, false);
    notifyMessage(Msg_FormPaneClosed);
}

// The copy selector describes the form shown whenever it has entries; a
// form without copies is printed as shown.
void MavletPresentationModel::printCurrentForm() {
    if (m_navigationViewport == nullptr)
        return;
    // A return that has not been on the State tab (one opened from a file
    // may not even have been on a tab) prints from the federal return.
    const bool stateTab = m_usTaxReturn.propertyExists("ui_prop_last_active_tab") &&
                          m_usTaxReturn.getMVInt16Property("ui_prop_last_active_tab") == 5503 &&
                          m_usTaxReturn.propertyExists("ui_prop_last_state_tab_return_type");
    const DataMgmt::TaxReturnType type =
        stateTab ? m_usTaxReturn.getMVInt16Property("ui_prop_last_state_tab_return_type")
                 : DataMgmt::kFederalReturn;
    const DataMgmt::TaxReturnHandle taxReturn = dataStore.getTaxReturn(type);
    const DataMgmt::TaxFormHandle form = m_navigationViewport->getFormCopyCount() > 0
                                             ? m_navigationViewport->getSelectedFormCopy()
                                             : m_navigationViewport->getDisplayedForm();
    execute(new PrintFormCmd(dataStore, taxReturn, form, m_navigationViewport->getFormViewport()));
}

void MavletPresentationModel::createFormCopy() {
    if (m_navigationViewport == nullptr)
        return;
    dataStore.recalc(false, false);
    const DataMgmt::TaxFormDescHandle form =
        m_navigationViewport->getSelectedFormCopy().getDescriptorHandle();
    // The data tier answers with the new copy before it returns; whatever
    // happened, nothing waits for a copy afterwards.
    m_formCopyPending = true;
    struct PendingReset {
        bool& pending;
        ~PendingReset() { pending = false; }
    } reset{m_formCopyPending};
    DataMgmt::TaxDataMgrHandle::getInstance().createFormCopy(form);
}

void MavletPresentationModel::showErrorCheck(bool warnBeforeOpening, bool inEFiling) {
    m_usTaxReturn.setMVInt8Property("ui_prop_error_check_invoked", 1);
    DataMgmt::TaxDataMgrHandle::getInstance().showErrorCheck(warnBeforeOpening, inEFiling);
}

void MavletPresentationModel::attachViewportUpdates() {
    if (m_navigationViewport == nullptr)
        return;
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    dataTier.attach(m_navigationViewport->getDataObserver(), messageOf(kMsg_JumpToField));
    dataTier.attach(m_navigationViewport->getDataObserver(), messageOf(kMsg_DeleteCopy));
}

void MavletPresentationModel::detachViewportUpdates() {
    if (m_navigationViewport == nullptr)
        return;
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    dataTier.detach(m_navigationViewport->getDataObserver(), messageOf(kMsg_JumpToField));
    dataTier.detach(m_navigationViewport->getDataObserver(), messageOf(kMsg_DeleteCopy));
}

void MavletPresentationModel::openFormsCentral() {
    detachViewportUpdates();
    try {
        execute(new OpenFormsCmd(dataStore));
    } catch (...) {
        // Forms Central did not open: nothing will call us back when it
        // closes, so the main window must follow the return again now.
        attachViewportUpdates();
        throw;
    }
    m_formsCentralOpen = true;
}

// A return with a name that was changed in Forms Central and never saved is
// saved now when AutoSave wants to.
void MavletPresentationModel::onFormsCentralClosed() {
    if (!m_formsCentralOpen)
        return;
    const bool saveNeeded = dataStore.isSaveNeeded();
    const DataMgmt::TaxReturnHandle& federal = dataStore.getTaxReturn(DataMgmt::kFederalReturn);
    const bool named = !federal.getFieldAsString(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field1).empty() ||
                       !federal.getFieldAsString(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field3).empty();
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    if (saveNeeded && named && !dataTier.isValidStorage(federal.getTaxDataStoreHandle()))
        dataTier.triggerAutoSave(dataStore, true);
    attachViewportUpdates();
    dataStore.recalc(false, true);
    notifyMessage(kMsg_FormsCentralClosed);
    m_formsCentralOpen = false;
}

void MavletPresentationModel::resumeMainWindowUpdates() {
    if (!m_errorCheckOpen)
        return;
    attachViewportUpdates();
    dataStore.recalc(false, true);
    notifyMessage(kMsg_ErrorCheckClosed);
    m_errorCheckOpen = false;
}

void MavletPresentationModel::openInitialReturn(bool openExisting, bool interactive) {
    setInteractive(interactive);
    if (openExisting && openMostRecentReturn())
        return;
    DataMgmt::TaxDataMgrHandle::getInstance().newTaxDataStore(dataStore);
}

namespace {

// Why a recent return could not be opened, and what the user can do. At
// start-up the advice fits the reason: an update helps a return of another
// version or a state not installed, not a file that cannot be found or read,
// and a new return is opened in its place.
void tellRecentReturnFailure(const Exceptions::MavletException& error, bool atStart = false) {
    const std::string reason = error.getErrorText();
    std::string text = "The tax return you have selected cannot be loaded due \nto the following error:\n\n" +
                       reason + "\n\n";
    if (atStart && reason.find(" is not installed") == std::string::npos &&
        reason.find(" newer version") == std::string::npos)
        text += "A new return is opened in its place.";
    else if (reason.find(" is not installed") != std::string::npos)
        text += "You should re-install the state.  Then update the \n"
                "program and try again after the update completes.  You \n"
                "may update at any time by selecting Update Mavlet from \n"
                "the Tools menu.";
    else
        text += "You should update the program and try again after the \n"
                "update completes.  You may update at any time by \n"
                "selecting Update Mavlet from the Tools menu.";
    unsigned char answer = 0;
    RetailServices::getInstance().displayMessage(text, 0, 0, answer, 0,
                                                 "OpenTaxDataStore#Failure#RecentFile");
}

} // namespace

// A recent return that cannot be opened (moved, unreadable, its password
// not given) leaves the start to a new return; the user is told why, as
// when a recent return is chosen from the menu.
bool MavletPresentationModel::openMostRecentReturn() {
    m_openFailure.clear();
    try {
        if (DataMgmt::MavletConfiguration::getInstance().getMRUTaxDataStoreIDs().atEOL())
            return false;
        DataMgmt::TaxDataMgrHandle::getInstance().openRecentTaxDataStoreCmd(dataStore, 0, m_interactive);
        return true;
    } catch (const Exceptions::MavletException& error) {
        m_openFailure = error.getErrorText();
        if (m_interactive && RetailServices::findInstance() != nullptr)
            tellRecentReturnFailure(error, true);
        return false;
    }
}

void MavletPresentationModel::openRecentReturn(int index) {
    try {
        DataMgmt::TaxDataMgrHandle::getInstance().openRecentTaxDataStoreCmd(dataStore, index);
    } catch (const Exceptions::MavletException& error) {
        tellRecentReturnFailure(error);
    }
}

} // namespace UIMgmt

namespace UIMgmt {

void MavletPresentationModel::openMoneyTaxSummary() {
    execute(
        new UIRetailCmdMgmt::OpenMoneyTaxSummaryCmd(this, dataStore.getTaxReturn(DataMgmt::kFederalReturn)));
}

// The copy the copy selector names, or the only copy of the form shown.
void MavletPresentationModel::deleteFormCopy() {
    if (m_navigationViewport == nullptr)
        return;
    const DataMgmt::TaxFormHandle shown = m_navigationViewport->getDisplayedForm();
    if (shown.isEmpty())
        return;
    const int copy = m_navigationViewport->getFormCopyCount() > 0
                         ? m_navigationViewport->getSelectedFormCopy().getCopy()
                         : -1;
    DataMgmt::TaxDataMgrHandle::getInstance().deleteFormCopy(shown.getTaxReturnHandle(),
                                                             shown.getDescriptorHandle(), copy);
}

void MavletPresentationModel::goToTopic(const TopicMgmt::TopicHandle& topic) {
    notifyMessage(Msg_LeavingPage);
    resetTopics(false);
    DataMgmt::TaxDataMgrHandle::getInstance().setInterviewTopic(dataStore, topic);
}

void MavletPresentationModel::goToTopicId(const Primitives::MVImmutableTopicIdentifier& topic) {
    notifyMessage(Msg_LeavingPage);
    DataMgmt::TaxDataMgrHandle::getInstance().showTopicById(dataStore, topic);
}

void MavletPresentationModel::openFilingOptions() {
    notifyMessage(Msg_LeavingPage);
    DataMgmt::TaxDataMgrHandle::getInstance().runDataCommand(dataStore, 1251);
}

// A return sent and not yet answered for is asked about first; the status
// page follows in every case.
void MavletPresentationModel::checkEFileStatus() {
    notifyMessage(Msg_LeavingPage);
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    EFileMgmt::EFileMgrHandle efile = dataTier.getEFileMgrHandle();
    efile.setTaxDataStoreHdl(dataStore);
    constexpr int Waiting = 1;
    if (efile.getExtTransStatus() == Waiting || efile.getFedTransStatus() == Waiting) {
        bool federal = false;
        bool extension = false;
        const bool stateStillOut = efile.getFedReturnStatus() == 3 &&
                                   efile.getStateTransStatus() == Waiting && efile.getFilingType() != 1;
        if (!stateStillOut) {
            federal = true;
            extension = efile.getExtTransStatus() == Waiting && efile.getFedTransStatus() != Waiting;
        }
        dataTier.updateEFileStatus(dataStore, federal, extension);
    }
    dataTier.runDataCommand(dataStore, 1260);
}

void MavletPresentationModel::refreshInterview() {
    DataMgmt::TaxDataMgrHandle::getInstance().refreshInterview(dataStore);
}

// The topic shown re-evaluates the statuses of its step (its whole tab).
void MavletPresentationModel::resetTopics(bool wholeTab) {
    if (m_navigationViewport == nullptr)
        return;
    const TopicMgmt::TopicHandle topic = m_navigationViewport->getCurrentTopic();
    if (!topic.isEmpty())
        topic.resetTopicsIfNecessary(wholeTab);
}

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string currentTopicPath(const DataMgmt::TaxReturnHandle& taxReturn) {
    return !taxReturn.isEmpty() && taxReturn.propertyExists("CURRENT_TOPIC_PATH")
               ? taxReturn.getStringProperty("CURRENT_TOPIC_PATH")
               : std::string();
}

} // namespace

void MavletPresentationModel::continueAfterLastYearImport() {
    if (!startsWith(currentTopicPath(m_currentReturn), "/Welcome;1/LLY;1#"))
        return;
    if (m_currentReturn.propertyExists("ui_prop_lly_status") &&
        m_currentReturn.getMVInt8Property("ui_prop_lly_status") != 0)
        DataMgmt::TaxDataMgrHandle::getInstance().changeInterviewState(dataStore, TopicMgmt::kUserEvent_NEXT);
}

// After an update the interview moves past the page that offered it; on the
// getting-to-know-you pages it answers what the user answered before.
void MavletPresentationModel::continueAfterProgramUpdate() {
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    if (!configuration.updateStatus())
        return;
    const std::string path = currentTopicPath(m_currentReturn);
    const bool gtky = startsWith(path, "/Welcome;1/GTKY;1#");
    const bool gtkyEz = startsWith(path, "/Welcome;1/GTKYEZ;1#");
    if (!(startsWith(path, "/Welcome;1/Updates;1#") || gtky || gtkyEz ||
          path.find("UpdateState") != std::string::npos))
        return;
    configuration.setUpdateStatus(false);
    configuration.save(1);
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::TaxReturnHandle& taxReturn =
        dataStore.getTaxReturn(TopicMgmt::TopicPath(path).getLocalContextReturnType());
    auto next = [&] { dataTier.changeInterviewState(dataStore, TopicMgmt::kUserEvent_NEXT); };
    taxReturn.setUpdateStatusFields(true);
    next();
    taxReturn.setUpdateStatusFields(false);
    if (gtky) {
        taxReturn.setFieldValueBool(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field14403, true);
        next();
    } else if (gtkyEz) {
        next();
        taxReturn.setFieldValueBool(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field1085, false);
        taxReturn.setFieldValueBool(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field1086, true);
        next();
        next();
        taxReturn.setFieldValueBool(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field14403, true);
        next();
    }
}

void MavletPresentationModel::runProgramUpdate() {
    DataMgmt::TaxDataMgrHandle::getInstance().updateProgram(dataStore, m_currentReturn);
}

void MavletPresentationModel::offerUpdate() {
    DataMgmt::TaxDataMgrHandle::getInstance().offerUpdateCmd();
}

void MavletPresentationModel::offerRecoveredReturn() {
    DataMgmt::TaxDataMgrHandle::getInstance().offerRecoveredReturn(dataStore);
}

bool MavletPresentationModel::loadLastYear() {
    return DataMgmt::TaxDataMgrHandle::getInstance().loadLastYear(dataStore);
}

void MavletPresentationModel::loadLastYear(const std::string& fileName) {
    DataMgmt::TaxDataMgrHandle::getInstance().loadLastYear(dataStore, fileName);
}

// The menu's financial import: the user picks the program, the importer
// runs, and a successful import marks the return and opens the report of
// what came in.
void MavletPresentationModel::importFinancialData() {
    DataMgmt::TaxDataStoreHandle store = dataStore;
    const int importType = store.importData(0);
    DataMgmt::TaxReturnHandle& federal = store.getTaxReturn(DataMgmt::kFederalReturn);
    if (importType == 0 || !federal.propertyExists("ui_prop_import_status") ||
        federal.getMVInt8Property("ui_prop_import_status") != 0)
        return;
    resetTopics(true);
    int reportKind = 4;
    const Primitives::MVImmutableIdentifier* markField = nullptr;
    if (importType == 700) {
        markField = &TaxpayerInfoFieldIds.Field588;
        reportKind = 3;
    } else if (importType >= 208 && importType <= 211) {
        markField = &TaxpayerInfoFieldIds.Field585;
    } else if (importType >= 309 && importType <= 312) {
        markField = &TaxpayerInfoFieldIds.Field586;
    }
    if (markField != nullptr)
        federal.setFieldValue(FormIds::Form92, *markField, 1, 1L, false);
    openReport(reportKind);
}

void MavletPresentationModel::importData(int format, const IOMgmt::FileNamePtr& file) {
    // The finance program's import asks for the version installed.
    if (format == 200)
        format = MoneyIntegration::MoneyIntegrationMgr::getInstance().getImportType();
    dataStore.importData(format, file);
}

// Batch printing: the return's forms go to the printer the command line
// names, or to the one set up.
void MavletPresentationModel::printForms(int printFlags, bool useSetupPrinter) {
    PrintMgmt::PrintMgr* printer = PrintMgmt::PrintMgr::getInstance();
    printer->setUseSetupPrinter(useSetupPrinter);
    printer->printForms(m_usTaxReturn, printFlags);
}

void MavletPresentationModel::openProfessionalReview() {
    DataMgmt::TaxDataMgrHandle::getInstance().runDataCommand(dataStore, 1254);
}

// The audit's message (1220) reaches onMessage while auditAll runs.
void MavletPresentationModel::runErrorCheck() {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    const MvcMgmt::MvcMessagePtr audit = messageOf(kMsg_Audit);
    dataTier.attach(this, audit);
    m_auditCheckDone = false;
    try {
        dataTier.auditAll(dataStore, false, false);
    } catch (...) {
        dataTier.detach(this, audit);
        throw;
    }
    dataTier.detach(this, audit);
}

} // namespace UIMgmt
