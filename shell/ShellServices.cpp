#include "shell/ShellServices.h"

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/ItemizedItem.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "formpane/FormViewport.h"
#include "mainwindow/InterviewFieldEditor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "navigation/MainNavigationViewport.h"
#include "online/internet/WebHelpers.h"
#include "platform/mfc/CPrintDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/user/WinUser.h"
#include "printing/PrintMgr.h"
#include "printing/PrintMgrImp.h"
#include "printing/PrintRequest.h"
#include "printing/win/WinPrintMgrImp.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "screens/memopad/MemoPadDialog.h"
#include "shell/ErrorCheckFrame.h"
#include "shell/FormsCentralFrame.h"
#include "shell/HelpCentralFrame.h"
#include "shell/MavletRetail.h"
#include "shell/PopupExplanationFrame.h"
#include "shell/ReportFrames.h"
#include "shell/TopicNavigatorFrame.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/WebBrowser.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/dialogs/ItemizedListPage.h"
#include "uibridge/dialogs/PrintReturnDialog.h"

namespace {

// The positions of the two popups in context menu 188.
constexpr int FormPopup = 0;
constexpr int FieldPopup = 1;

// The program's printer: the device and port of the application's printer
// settings; false when it has none.
bool programPrinter(std::string& device, std::string& port) {
    CWinApp* app = AfxGetApp();
    PRINTDLGA defaults{};
    defaults.lStructSize = sizeof defaults;
    if (app == nullptr || !app->GetPrinterDeviceDefaults(&defaults) || defaults.hDevNames == nullptr)
        return false;
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(defaults.hDevNames));
    if (names == nullptr)
        return false;
    device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
    port = reinterpret_cast<const char*>(names) + names->wOutputOffset;
    GlobalUnlock(defaults.hDevNames);
    return !device.empty();
}

// The retail user interface, when the program has its bridges.
UIBridgeMgmt::RetailUserInterface* retailUserInterface() {
    try {
        return UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface();
    } catch (const Exceptions::MavletException&) {
        return nullptr;
    }
}

// The Print dialog's job, handed to the print manager.
class PrintManagerJob : public UIBridgeMgmt::PrintJobServices {
public:
    bool findPrinter(std::string& device, std::string& port) override { return programPrinter(device, port); }
    bool selectPrinter(std::string& device, std::string& port) override {
        if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
            ui->showPrintSetup();
        return programPrinter(device, port);
    }
    void usePrinter(const std::string& device, const std::string& driver, const std::string& port) override {
        PrintMgmt::WinPrintMgrImp::setDeviceName(device);
        PrintMgmt::WinPrintMgrImp::setDriverName(driver);
        PrintMgmt::WinPrintMgrImp::setPortName(port);
    }
    std::uint16_t countItemizedPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                     const Primitives::MVImmutableFormIdentifier& form) override {
        return manager().getImp()->countItemizedListPages(taxReturn, form);
    }
    std::uint16_t countReturnPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                   const Primitives::MVImmutableFormIdentifier& form, bool miniWorksheets,
                                   bool itemizedLists, bool forRecords) override {
        return manager().getImp()->countReturnPages(taxReturn, form, miniWorksheets, itemizedLists,
                                                    forRecords);
    }
    void queue(int kind, const Primitives::MVImmutableFormIdentifier& form) override {
        manager().addPrintRequest(kind == PrintMgmt::PrintRequest::kForm
                                      ? PrintMgmt::PrintRequestPtr(new PrintMgmt::PrintRequest(form))
                                      : PrintMgmt::PrintRequestPtr(new PrintMgmt::PrintRequest(kind)));
    }
    void print(DataMgmt::TaxReturnHandle& taxReturn, bool selectedForms, bool allCopies, bool miniWorksheets,
               bool itemizedLists, bool forRecords) override {
        manager().setPrintMiniWorksheets(miniWorksheets);
        manager().setPrintItemizedLists(itemizedLists);
        manager().setPrintForRecords(forRecords && !selectedForms);
        manager().setPrintForFiling(!forRecords && !selectedForms);
        if (selectedForms) {
            manager().setPrintAllCopies(allCopies);
            manager().printSelectedForms(taxReturn);
        } else {
            manager().printReturn(taxReturn);
        }
    }

private:
    static PrintMgmt::PrintMgr& manager() { return *PrintMgmt::PrintMgr::getInstance(); }
};

ShellRetailServices* s_autoSaveServices = nullptr;

void CALLBACK autoSaveTick(HWND, UINT, UINT_PTR, DWORD) {
    if (s_autoSaveServices != nullptr)
        s_autoSaveServices->checkAutoSave();
}

bool isDialogActive() {
    char className[32] = "";
    HWND active = ::GetActiveWindow();
    return active != nullptr && ::GetClassNameA(active, className, sizeof className) > 0 &&
           std::string(className) == "#32770";
}

} // namespace

UIBridgeMgmt::PrintJobServices& printManagerJob() {
    static PrintManagerJob job;
    return job;
}

void ShellSecondaryFrames::openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) {
    openFormsCentralWindow(m_registry, &m_application, store);
}

void ShellSecondaryFrames::openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                                           const DataMgmt::TaxReturnHandle& taxReturn,
                                           const std::string& topic) {
    openHelpCentralWindow(m_registry, &m_application, store, taxReturn, topic);
}

void ShellSecondaryFrames::openPopupExplanation(const std::string& url) {
    openPopupExplanationWindow(m_registry, &m_application, url);
}

void ShellSecondaryFrames::openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, bool inEfiling,
                                          int returnType) {
    openErrorCheckWindow(m_registry, &m_application, store, inEfiling, returnType);
}

void ShellSecondaryFrames::openReport(const DataMgmt::TaxDataStoreHandle& store, int reportId) {
    openReportWindow(m_registry, &m_application, store, reportId);
}

void ShellSecondaryFrames::openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) {
    openTaxSummaryWindow(m_registry, &m_application, store);
}

void ShellSecondaryFrames::openTopicNavigator() {
    openTopicNavigatorWindow(m_registry, &m_application);
}

UIMgmt::FormsCentralPresentModel* ShellSecondaryFrames::getFormsCentralPresentModel(CWnd* formsCentralFrame) {
    auto* frame = dynamic_cast<FormsCentral*>(formsCentralFrame);
    return frame != nullptr ? frame->getFormsCentralModel() : nullptr;
}

ShellRetailServices::ShellRetailServices(MavletRetail& application,
                                         UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
    : m_application(application), m_registry(registry) {
    s_autoSaveServices = this;
    m_autoSaveTimer = ::SetTimer(nullptr, 0, AutoSaveCheckInterval, &autoSaveTick);
    UIBridgeMgmt::setItemizedListPrinter([](const DataMgmt::FormFieldHandle& field, const std::string& title,
                                            const std::vector<UIBridgeMgmt::ItemizedListItem>& items) {
        PrintMgmt::ItemizedRows rows;
        for (const UIBridgeMgmt::ItemizedListItem& item : items)
            rows.emplace_back(item.description, item.amount);
        if (PrintMgmt::PrintMgr* printer = PrintMgmt::PrintMgr::getInstance())
            printer->printItemizedList(field, title.c_str(), rows);
    });
}

ShellRetailServices::~ShellRetailServices() {
    if (m_autoSaveTimer != 0)
        ::KillTimer(nullptr, m_autoSaveTimer);
    if (s_autoSaveServices == this)
        s_autoSaveServices = nullptr;
    UIBridgeMgmt::setItemizedListPrinter({});
}

void ShellRetailServices::exitApplication() {
    m_application.exitApplication();
}

void ShellRetailServices::openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) {
    m_registry.openFormsCentral(store);
}

void ShellRetailServices::openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) {
    m_registry.openTaxSummary(store);
}

void ShellRetailServices::openTopicNavigator() {
    m_registry.openTopicNavigator();
}

void ShellRetailServices::closeTopicNavigator() {
    m_registry.closeTopicNavigator();
}

void ShellRetailServices::openPopupExplanation(const std::string& address) {
    m_registry.openPopupExplanation(address);
}

void ShellRetailServices::closeAllWindows() {
    m_registry.closeAllWindows();
}

void ShellRetailServices::openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                                          const DataMgmt::TaxReturnHandle& taxReturn,
                                          const std::string& helpKey) {
    m_registry.openHelpCentral(store, taxReturn, helpKey);
}

void ShellRetailServices::openReport(const DataMgmt::TaxDataStoreHandle& store, int reportKind) {
    m_registry.openReport(store, reportKind);
}

void ShellRetailServices::closeReport() {
    m_registry.closeReport();
}

void ShellRetailServices::activateReport() {
    m_registry.activateReport();
}

void ShellRetailServices::activateMainWindow() {
    m_registry.activateMainWindow();
}

void ShellRetailServices::openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, bool inEfiling,
                                         int returnType) {
    m_registry.openErrorCheck(store, inEfiling ? 1 : 0, returnType);
}

bool ShellRetailServices::reportHasEntries(const DataMgmt::TaxDataStoreHandle& store, int reportKind) {
    return DataMgmt::TaxDataMgrHandle::getInstance().reportHasEntries(store, reportKind);
}

void ShellRetailServices::showMemoPad(const DataMgmt::TaxDataStoreHandle& store,
                                      MvcMgmt::MvcViewport* viewport, MvcMgmt::MvcPresentationModel* model) {
    UIMgmt::MemoPadDialog::getInstance()->openMemo(store, dynamic_cast<ControlMgmt::Viewport*>(viewport),
                                                   model);
}

void ShellRetailServices::closeMemoPad() {
    if (UIMgmt::MemoPadDialog* memoPad = UIMgmt::MemoPadDialog::findInstance())
        memoPad->closeMemo();
}

void ShellRetailServices::showAboutDialog() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->showAboutDialog();
}

void ShellRetailServices::runCalculator() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->runCalculator();
}

void ShellRetailServices::showPrintOptions(const DataMgmt::TaxDataStoreHandle& store,
                                           UIBridgeMgmt::PrintDialogStart start) {
    DataMgmt::TaxDataStoreHandle copy = store;
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->showPrintOptions(copy, start);
}

void ShellRetailServices::confirmPrint(const DataMgmt::TaxFormHandle& form, UIMgmt::FormViewport* formPane) {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->confirmPrint(form, formPane);
}

void ShellRetailServices::showPrintSetup() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->showPrintSetup();
}

void ShellRetailServices::showRecentFormsDialog(UIMgmt::FormViewport* formPane,
                                                MvcMgmt::MvcPresentationModel* model) {
    auto* forms = dynamic_cast<UIMgmt::FormPresentationModel*>(model);
    UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface();
    if (forms != nullptr && ui != nullptr)
        ui->showRecentFormsDialog(formPane, forms);
}

void ShellRetailServices::showFormsListDialog(UIMgmt::FormViewport* formPane,
                                              MvcMgmt::MvcPresentationModel* model) {
    auto* forms = dynamic_cast<UIMgmt::FormPresentationModel*>(model);
    UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface();
    if (forms != nullptr && ui != nullptr)
        ui->showFormsListDialog(formPane, forms);
}

void ShellRetailServices::showShoebox() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->showShoebox();
}

void ShellRetailServices::openInBrowser(const std::string& address) {
    InternetMgmt::openUrlInBrowser(address);
}

void ShellRetailServices::runRapidFind(const DataMgmt::TaxReturnHandle& taxReturn, bool flag) {
    DataMgmt::TaxReturnHandle copy = taxReturn;
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->runRapidFind(copy, flag ? 1 : 0);
}

void ShellRetailServices::showAutoSaveDialog() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->showAutoSaveDialog();
}

void ShellRetailServices::showProxySettings() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->showProxySettings();
}

int ShellRetailServices::selectFromList(const std::vector<std::string>& items, const std::string& title,
                                        const std::string& okText, int sorted, const std::string& helpKey) {
    UIBridgeMgmt::UserInterface* ui = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    return ui == nullptr ? -1 : ui->selectFromList(items, title, okText, sorted, helpKey);
}

bool ShellRetailServices::showErrorsInReturn() {
    UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface();
    return ui != nullptr && ui->showErrorsInReturn();
}

bool ShellRetailServices::showFinalErrorCheckInfo(const DataMgmt::TaxReturnHandle& usTaxReturn) {
    DataMgmt::TaxReturnHandle taxReturn = usTaxReturn;
    UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface();
    return ui != nullptr && ui->showFinalErrorCheckInfo(taxReturn);
}

void ShellRetailServices::remindToUpdate() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->remindToUpdate();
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

bool ShellRetailServices::isAutoSaveInitialized() {
    UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface();
    return ui != nullptr && ui->isAutoSaveInitialized();
}

void ShellRetailServices::setAutoSaveSuspended(bool suspended) {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->setAutoSaveSuspended(suspended);
}

void ShellRetailServices::checkAutoSave() {
    UIMgmt::MavletPresentationModel* model = m_application.getPresentationModel();
    if (model == nullptr || isDialogActive() || !m_application.isAutoSaveInitialized() ||
        m_application.isAutoSaveOff())
        return;
    // A return without a name yet is kept too, in the recovery file.
    const DataMgmt::TaxDataStoreHandle store = model->getTaxDataStore();
    if (store.isEmpty() || !store.isSaveNeeded())
        return;
    DataMgmt::TaxDataMgrHandle::getInstance().triggerAutoSave(store, false);
}

void ShellFormPaneServices::showContextMenu(bool onField, ControlMgmt::Viewport* pane,
                                            GraphicsMgmt::Point point) {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->showContextMenu(onField ? FieldPopup : FormPopup, pane, point);
}

bool ShellFormPaneServices::isFormsCentralOpen() {
    return m_registry.isFormsCentralOpen();
}

void ShellFormPaneServices::refreshRecentFormsDialog() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->refreshRecentFormsDialog();
}

void ShellFormPaneServices::refreshFormsListDialog() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->refreshFormsListDialog();
}

void ShellFormPaneServices::closeRecentFormsDialog() {
    if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface())
        ui->closeRecentFormsDialog();
}

bool ShellFormPaneServices::interviewHasFocus() const {
    UIMgmt::MavletPresentationModel* model = m_application.getPresentationModel();
    auto* main = model != nullptr
                     ? dynamic_cast<UIMgmt::MainNavigationViewport*>(model->getNavigationViewport())
                     : nullptr;
    ControlMgmt::WebBrowser2* browser = main != nullptr ? main->getInterviewBrowser() : nullptr;
    return browser != nullptr && browser->hasFocus();
}

bool ShellFormPaneServices::runInterviewClipboardCommand(ClipboardCommand command) {
    if (!UIMgmt::isInterviewElementActive() || !interviewHasFocus())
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
    states.hasFocus = UIMgmt::isInterviewElementActive() && interviewHasFocus();
    return true;
}
