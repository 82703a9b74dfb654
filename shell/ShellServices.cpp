#include "shell/ShellServices.h"

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "mainwindow/InterviewFieldEditor.h"
#include "online/internet/WebHelpers.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "shell/ErrorCheckFrame.h"
#include "shell/FormsCentralFrame.h"
#include "shell/MavletRetail.h"
#include "shell/ReportFrames.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/WindowRegistry.h"
#include "uibridge/dialogs/ReminderDialogs.h"

namespace {

// The positions of the two popups in context menu 188.
constexpr int FormPopup = 0;
constexpr int FieldPopup = 1;

UIBridgeMgmt::RetailUserInterface* retailUserInterface() {
    try {
        return UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface();
    } catch (const Exceptions::MavletException&) {
        return nullptr;
    }
}

CWnd* windowOf(ControlMgmt::Viewport* pane) {
    auto* imp = pane != nullptr ? dynamic_cast<ControlMgmtImp::WinViewportImp*>(pane->getImp()) : nullptr;
    if (imp == nullptr)
        return nullptr;
    if (imp->getWindow() != nullptr)
        return imp->getWindow();
    return imp->getHostWindow();
}

} // namespace

void ShellRetailServices::exitApplication() {
    m_application.exitApplication();
}

void ShellRetailServices::closeWindow(int id) {
    if (CWnd* window = m_registry.findWindow(id); window != nullptr && ::IsWindow(window->m_hWnd))
        window->SendMessage(WM_CLOSE);
}

void ShellRetailServices::closeTopicNavigator() {
    closeWindow(UIBridgeMgmt::TopicNavigatorWindowId);
}

void ShellRetailServices::openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) {
    openFormsCentralWindow(m_registry, &m_application, store);
}

void ShellRetailServices::openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) {
    openTaxSummaryWindow(m_registry, &m_application, store);
}

void ShellRetailServices::openReport(const DataMgmt::TaxDataStoreHandle& store, int reportKind) {
    openReportWindow(m_registry, &m_application, store, reportKind);
}

bool ShellRetailServices::reportHasEntries(const DataMgmt::TaxDataStoreHandle& store, int reportKind) {
    return DataMgmt::TaxDataMgrHandle::getInstance().reportHasEntries(store, reportKind);
}

void ShellRetailServices::openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, bool inEfiling,
                                         int returnType) {
    openErrorCheckWindow(m_registry, &m_application, store, inEfiling, returnType);
}

bool ShellRetailServices::showErrorsInReturn() {
    return UIBridgeMgmt::showErrorsInReturn();
}

bool ShellRetailServices::showFinalErrorCheckInfo(const DataMgmt::TaxReturnHandle& usTaxReturn) {
    DataMgmt::TaxReturnHandle taxReturn = usTaxReturn;
    return UIBridgeMgmt::showFinalErrorCheckInfo(taxReturn);
}

void ShellRetailServices::closeAllWindows() {
    m_registry.closeAllWindows();
}

void ShellRetailServices::closeReport() {
    closeWindow(UIBridgeMgmt::ReportWindowId);
}

void ShellRetailServices::openInBrowser(const std::string& address) {
    InternetMgmt::openUrlInBrowser(address);
}

void ShellRetailServices::updateMainWindowTitle() {
    m_application.updateMainWindowTitle();
}

void ShellRetailServices::displayMessage(const std::string& text, unsigned char messageType,
                                         unsigned char flags, unsigned char& answer, int value,
                                         const std::string& helpKey) {
    if (UIBridgeMgmt::UserInterface* ui = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface())
        ui->displayMessage(text, messageType, flags, answer, value, helpKey);
}

int ShellRetailServices::selectFromList(const std::vector<std::string>& items, const std::string& title,
                                        const std::string& okText, int sorted, const std::string& helpKey) {
    UIBridgeMgmt::UserInterface* ui = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    return ui == nullptr ? -1 : ui->selectFromList(items, title, okText, sorted, helpKey);
}

bool ShellRetailServices::isAutoSaveInitialized() {
    UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface();
    return ui != nullptr && ui->isAutoSaveInitialized();
}

void ShellRetailServices::setAutoSaveSuspended(bool suspended) {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->setAutoSaveSuspended(suspended);
}

void ShellFormPaneServices::showContextMenu(bool onField, ControlMgmt::Viewport* pane,
                                            GraphicsMgmt::Point point) {
    CWnd* window = windowOf(pane);
    if (window == nullptr || !::IsWindow(window->m_hWnd))
        return;
    CMenu menu;
    if (!menu.LoadMenu(resources::ContextMenus))
        return;
    CMenu* popup = menu.GetSubMenu(onField ? FieldPopup : FormPopup);
    if (popup == nullptr)
        return;
    POINT screen{point.x, point.y};
    window->ClientToScreen(&screen);
    CWnd* owner = window->GetTopLevelParent();
    if (owner == nullptr)
        owner = window;
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

bool ShellFormPaneServices::isFormsCentralOpen() {
    return m_registry.isRegistered(UIBridgeMgmt::FormsCentralWindowId);
}

bool ShellFormPaneServices::runInterviewClipboardCommand(ClipboardCommand command) {
    if (!UIMgmt::isInterviewElementActive())
        return false;
    const HTMLMgmt::MVFormFieldElementPtr element = UIMgmt::getCurrentInterviewElement();
    switch (command) {
    case Cut:
        element->cut();
        break;
    case Copy:
        element->copy();
        break;
    case Paste:
        element->paste();
        break;
    }
    return true;
}

bool ShellFormPaneServices::getInterviewClipboardStates(ClipboardStates& states) {
    const HTMLMgmt::MVFormFieldElementPtr element = UIMgmt::getCurrentInterviewElement();
    if (element.isNull())
        return false;
    states.canCut = element->canCut();
    states.canCopy = element->canCopy();
    states.canPaste = element->canPaste();
    states.isTextEdit = element->isTextEdit();
    return true;
}
