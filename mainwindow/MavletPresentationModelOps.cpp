#include <cctype>

#include "core/mvc/MvcObserver.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/model/TaxReturnType.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "mainwindow/commands/FormCmds.h"
#include "mainwindow/commands/RetailCmds.h"
#include "mainwindow/commands/RetailServices.h"

namespace UIMgmt {

using namespace UIRetailCmdMgmt;

namespace {

constexpr short kMsg_JumpToField = 1185;
constexpr short kMsg_DeleteCopy = 1174;
constexpr short kMsg_FormsCentralClosed = 1247;
constexpr short kMsg_ErrorCheckClosed = 1248;

MvcMgmt::MvcMessagePtr messageOf(short id) {
    return MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id));
}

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
    execute(new OpenReportWindowCmd(m_store, reportKind));
}

void MavletPresentationModel::openPopupExplanation(const std::string& address) {
    execute(new OpenPopupEBCmd(address));
}

void MavletPresentationModel::openTaxSummary() {
    execute(new OpenTaxSummaryCmd(m_store));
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
    execute(new SaveAsPDFCmd(m_store));
}

void MavletPresentationModel::print() {
    execute(new PrintCmd(m_store));
}

void MavletPresentationModel::closeAllWindows() {
    execute(new CloseAllWindowsCmd());
}

void MavletPresentationModel::newFormCopy() {
    execute(new NewFormCopyCmd());
}

void MavletPresentationModel::openMemoPad() {
    execute(new MemoPadCmd(m_store, getViewport(), this));
}

DataMgmt::FormFieldHandle MavletPresentationModel::getCurrentField() const {
    return m_navigationViewport == nullptr ? DataMgmt::FormFieldHandle()
                                           : m_navigationViewport->getCurrentField();
}

void MavletPresentationModel::showURLWithIds() {
    const std::string address =
        DataMgmt::MavletConfiguration::getInstance().getReviewMsgBoardURL() +
        "?UGUID=" + queryValue(m_currentReturn.getStringProperty("ui_review_msgbrd_user_id")) +
        "&PGUID=" + queryValue(m_currentReturn.getStringProperty("ui_review_msgbrd_psswd"));
    execute(new ShowURLCmd(address));
}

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
    if (m_store.isSaveNeeded() || m_store.getID()->isTemporary())
        DataMgmt::TaxDataMgrHandle::getInstance().recalc(m_store, false, false);
    if (m_navigationViewport != nullptr)
        m_navigationViewport->selectTab(tabId, true);
}

void MavletPresentationModel::showFormPane() {
    m_store.recalc(false, false);
    if (m_navigationViewport != nullptr)
        m_navigationViewport->jumpToField(true, nullptr, false);
}

void MavletPresentationModel::closeFormPane() {
    m_store.recalc(false, false);
    if (m_navigationViewport != nullptr)
        m_navigationViewport->jumpToField(false, nullptr, false);
    notifyMessage(Msg_FormPaneClosed);
}

// The copy selector describes the form shown whenever it has entries; a
// form without copies is printed as shown.
void MavletPresentationModel::printCurrentForm() {
    if (m_navigationViewport == nullptr)
        return;
    const DataMgmt::TaxReturnType type =
        m_usTaxReturn.getMVInt16Property("ui_prop_last_active_tab") == 5503
            ? m_usTaxReturn.getMVInt16Property("ui_prop_last_state_tab_return_type")
            : DataMgmt::kFederalReturn;
    const DataMgmt::TaxReturnHandle taxReturn = m_store.getTaxReturn(type);
    const DataMgmt::TaxFormHandle form = m_navigationViewport->getFormCopyCount() > 0
                                             ? m_navigationViewport->getSelectedFormCopy()
                                             : m_navigationViewport->getDisplayedForm();
    execute(new PrintFormCmd(m_store, taxReturn, form, nullptr));
}

void MavletPresentationModel::createFormCopy() {
    if (m_navigationViewport == nullptr)
        return;
    m_store.recalc(false, false);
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
        execute(new OpenFormsCmd(m_store));
    } catch (...) {
        // Forms Central did not open: nothing will call us back when it
        // closes, so the main window must follow the return again now.
        attachViewportUpdates();
        throw;
    }
    m_formsCentralOpen = true;
}

void MavletPresentationModel::onFormsCentralClosed() {
    if (!m_formsCentralOpen)
        return;
    attachViewportUpdates();
    m_store.recalc(false, true);
    notifyMessage(kMsg_FormsCentralClosed);
    m_formsCentralOpen = false;
}

void MavletPresentationModel::resumeMainWindowUpdates() {
    if (!m_errorCheckOpen)
        return;
    attachViewportUpdates();
    m_store.recalc(false, true);
    notifyMessage(kMsg_ErrorCheckClosed);
    m_errorCheckOpen = false;
}

void MavletPresentationModel::openInitialReturn(bool openExisting, bool interactive) {
    setInteractive(interactive);
    if (openExisting && openMostRecentReturn())
        return;
    DataMgmt::TaxDataMgrHandle::getInstance().newTaxDataStore(m_store);
}

// A recent return that cannot be opened (moved, unreadable, its password
// not given) leaves the start to a new return.
bool MavletPresentationModel::openMostRecentReturn() {
    try {
        if (DataMgmt::MavletConfiguration::getInstance().getMRUTaxDataStoreIDs().atEOL())
            return false;
        DataMgmt::TaxDataMgrHandle::getInstance().openRecentTaxDataStoreCmd(m_store, 0, m_interactive);
        return true;
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

void MavletPresentationModel::openRecentReturn(int index) {
    try {
        DataMgmt::TaxDataMgrHandle::getInstance().openRecentTaxDataStoreCmd(m_store, index);
    } catch (const Exceptions::MavletException& error) {
        const std::string reason = error.getErrorText();
        std::string text =
            "The tax return you have selected cannot be loaded due \nto the following error:\n\n" + reason +
            "\n\n";
        if (reason.find(" is not installed") != std::string::npos)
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
}

} // namespace UIMgmt
