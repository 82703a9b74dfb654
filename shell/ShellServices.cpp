#include "shell/ShellServices.h"

#include <cctype>
#include <map>

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/ItemizedItem.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/search/SearchTopics.h"
#include "mainwindow/InterviewFieldEditor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "online/internet/WebHelpers.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CPrintDialog.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/kernel/CrtTime.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/user/WinUser.h"
#include "printing/PrintMgr.h"
#include "printing/PrintMgrImp.h"
#include "printing/PrintRequest.h"
#include "printing/win/WinPrintMgrImp.h"
#include "resources/ResourceIds.h"
#include "formpane/FormPresentationModel.h"
#include "formpane/FormViewport.h"
#include "formpane/RecentFormsList.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "screens/memopad/MemoPadDialog.h"
#include "shell/ErrorCheckFrame.h"
#include "shell/FormsCentralFrame.h"
#include "shell/HelpCentralFrame.h"
#include "shell/MavletRetail.h"
#include "shell/MavletRetailWin.h"
#include "shell/PopupExplanationFrame.h"
#include "shell/ReportFrames.h"
#include "shell/TopicNavigatorFrame.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/WindowRegistry.h"
#include "uibridge/dialogs/AutoSaveDialog.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/FormListDialogs.h"
#include "uibridge/dialogs/GenericAboutDialog.h"
#include "uibridge/dialogs/ItemizedListPage.h"
#include "uibridge/dialogs/PrintReturnDialog.h"
#include "uibridge/dialogs/RapidFindDialog.h"
#include "uibridge/dialogs/ReminderDialogs.h"
#include "uibridge/dialogs/ShoeboxDialog.h"
#include "uibridge/dialogs/WinProxySettingsDialog.h"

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

// The print set-up on the program's own template; the answer becomes the
// application's printer.
bool runPrintSetup() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return false;
    CPrintDialog dialog(TRUE, PD_PRINTSETUP | PD_ENABLESETUPTEMPLATE);
    dialog.m_pd.lpSetupTemplateName = "MVPRNSETUPDLGORD";
    return app->DoPrintDialog(&dialog) == IDOK;
}

// The Print dialog's job, handed to the print manager.
class PrintManagerJob : public UIBridgeMgmt::PrintJobServices {
public:
    bool findPrinter(std::string& device, std::string& port) override { return programPrinter(device, port); }
    bool selectPrinter(std::string& device, std::string& port) override {
        runPrintSetup();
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
    void queue(int kind, const Primitives::MVImmutableFormIdentifier& form) override {
        manager().addPrintRequest(kind == PrintMgmt::PrintRequest::kForm
                                      ? PrintMgmt::PrintRequestPtr(new PrintMgmt::PrintRequest(form))
                                      : PrintMgmt::PrintRequestPtr(new PrintMgmt::PrintRequest(kind)));
    }
    void print(DataMgmt::TaxReturnHandle& taxReturn, bool selectedForms, bool allCopies, bool miniWorksheets,
               bool itemizedLists) override {
        manager().setPrintMiniWorksheets(miniWorksheets);
        manager().setPrintItemizedLists(itemizedLists);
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
// The running program's services, for the form panes' requests.
ShellRetailServices* s_retailServices = nullptr;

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

// The recent forms of the form pane, newest first.
class RecentFormsSource : public UIBridgeMgmt::FormListSource {
public:
    explicit RecentFormsSource(UIMgmt::FormPresentationModel& model) : m_model(model) {}
    std::vector<std::string> lines() override {
        std::vector<std::string> names;
        const DataMgmt::TaxDataStoreHandle store = m_model.getTaxDataStore();
        for (UIMgmt::RecentFormsListIter it = UIMgmt::RecentFormsList::getIterator(); !it.atEOL(); it.next())
            names.push_back(it.getFormName(store));
        return names;
    }
    bool open(int line) override {
        if (!m_model.commitFieldEdit() || line >= UIMgmt::RecentFormsList::getCount())
            return false;
        UIMgmt::RecentFormsListIter entry = UIMgmt::RecentFormsList::getIterator();
        entry.moveTo(line);
        DataMgmt::TaxDataStoreHandle store = m_model.getTaxDataStore();
        const DataMgmt::TaxReturnHandle taxReturn = store.getTaxReturn(entry.getReturnType());
        const DataMgmt::TaxFormDescHandle form = taxReturn.getTaxFormDescriptor(entry.getFormIdentifier());
        const DataMgmt::FormFieldDescHandle field = form.getFieldDesc(entry.getIdentifier());
        const int copy = entry.getCopyNumber();
        m_model.openForm(taxReturn, form, copy);
        DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(store, field, copy, false);
        return true;
    }

private:
    UIMgmt::FormPresentationModel& m_model;
};

// Every form of the pane's return, in display order.
class FormsListSource : public UIBridgeMgmt::FormListSource {
public:
    explicit FormsListSource(UIMgmt::FormPresentationModel& model) : m_model(model) {}
    std::vector<std::string> lines() override {
        m_forms.clear();
        std::vector<std::string> names;
        for (DataMgmt::TaxFormDescHandleIter it = currentReturn().getTaxFormDescriptorsInDisplayOrder();
             !it.atEOL(); it.next()) {
            m_forms.push_back(it.getTaxFormDescriptorHandle());
            names.push_back(it.getTaxFormDescriptorHandle().getMenuName());
        }
        return names;
    }
    bool open(int line) override {
        if (!m_model.commitFieldEdit() || line < 0 || line >= static_cast<int>(m_forms.size()))
            return false;
        m_model.openForm(currentReturn(), m_forms[static_cast<std::size_t>(line)], 1);
        return true;
    }

private:
    DataMgmt::TaxReturnHandle currentReturn() {
        DataMgmt::TaxDataStoreHandle store = m_model.getTaxDataStore();
        return store.getTaxReturn(static_cast<DataMgmt::TaxReturnType>(m_model.getFormContext()));
    }

    UIMgmt::FormPresentationModel& m_model;
    std::vector<DataMgmt::TaxFormDescHandle> m_forms;
};

// The frame the pane sits in.
CWnd* frameOf(UIMgmt::FormViewport* pane);

// The search dialog while it runs; a second search brings it forward.
UIBridgeMgmt::RapidFindDialog* s_activeSearchDialog = nullptr;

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

CWnd* frameOf(UIMgmt::FormViewport* pane) {
    CWnd* window = windowOf(pane);
    if (window == nullptr)
        return AfxGetMainWnd();
    CWnd* frame = window->GetTopLevelParent();
    return frame != nullptr ? frame : window;
}

} // namespace

ShellRetailServices::ShellRetailServices(MavletRetail& application, UIBridgeMgmt::WindowRegistry& registry)
    : m_application(application), m_registry(registry) {
    s_autoSaveServices = this;
    s_retailServices = this;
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
    for (UIBridgeMgmt::FormListDialog* dialog : {m_recentFormsDialog, m_formsListDialog})
        if (dialog != nullptr && dialog->m_hWnd != nullptr)
            dialog->DestroyWindow();
    if (m_autoSaveTimer != 0)
        ::KillTimer(nullptr, m_autoSaveTimer);
    if (s_autoSaveServices == this)
        s_autoSaveServices = nullptr;
    if (s_retailServices == this)
        s_retailServices = nullptr;
    UIBridgeMgmt::setItemizedListPrinter({});
}

void ShellRetailServices::exitApplication() {
    m_application.exitApplication();
}

void ShellRetailServices::closeWindow(int id) {
    if (CWnd* window = m_registry.findWindow(id); window != nullptr && ::IsWindow(window->m_hWnd))
        window->SendMessage(WM_CLOSE);
}

void ShellRetailServices::postCloseWindow(int id) {
    if (CWnd* window = m_registry.findWindow(id); window != nullptr && ::IsWindow(window->m_hWnd))
        window->PostMessage(WM_CLOSE);
}

bool ShellRetailServices::askYesNo(const std::string& question) {
    unsigned char answer = 0;
    displayMessage(question, 1, 2, answer, 0, "NoHelp");
    return answer == 1;
}

void ShellRetailServices::runRapidFind(const DataMgmt::TaxReturnHandle& taxReturn, bool flag) {
    if (s_activeSearchDialog != nullptr) {
        ::SetForegroundWindow(s_activeSearchDialog->m_hWnd);
        return;
    }
    for (;;) {
        UIBridgeMgmt::RapidFindDialog dialog(taxReturn, UIBridgeMgmt::focusOwner(), flag ? 1 : 0);
        s_activeSearchDialog = &dialog;
        const INT_PTR answer = dialog.DoModal();
        s_activeSearchDialog = nullptr;
        if (answer != IDOK || dialog.getChosenTopic().isNull())
            return;
        const DataMgmt::SearchTopicPtr topic = dialog.getChosenTopic();
        if (showSearchTopic(taxReturn, *topic))
            return;
    }
}

bool ShellRetailServices::showSearchTopic(const DataMgmt::TaxReturnHandle& taxReturn,
                                          const DataMgmt::SearchTopic& topic) {
    UIMgmt::MavletPresentationModel* model = m_application.getPresentationModel();
    if (model == nullptr)
        return true;
    if (topic.isFormField()) {
        if (m_registry.isErrorCheckOpen()) {
            if (!askYesNo("The selected Form can not be viewed until Error Check is closed.\nDo you want to "
                          "close Error Check?"))
                return false;
            postCloseWindow(UIBridgeMgmt::ErrorCheckWindowId);
        }
        model->openFormsCentral();
        UIMgmt::FormsCentralPresentModel* forms = getFormsCentralPresentModel(m_registry);
        if (forms == nullptr)
            return true;
        const DataMgmt::TaxFormDescHandle form = taxReturn.getTaxFormDescriptor(topic.getFormId());
        forms->openForm(taxReturn, form, 1);
        if (topic.getFieldId().isValid()) {
            try {
                DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(
                    taxReturn.getTaxDataStoreHandle(), form.getFieldDesc(topic.getFieldId()), -1, false);
            } catch (const Exceptions::MavletException&) {
                // The form stays open where it opened.
            }
        }
        return true;
    }
    if (topic.isInterviewTopic()) {
        bool agreed = true;
        if (m_registry.isFormsCentralOpen()) {
            if (askYesNo(
                    "The selected Interview topic cannot be viewed until Forms Central is closed.\nDo you "
                    "want to close Forms Central?"))
                postCloseWindow(UIBridgeMgmt::FormsCentralWindowId);
            else
                agreed = false;
        }
        if (m_registry.isErrorCheckOpen()) {
            if (askYesNo("The selected Interview topic cannot be viewed until Error Check is closed.\nDo you "
                         "want to close Error Check?"))
                postCloseWindow(UIBridgeMgmt::ErrorCheckWindowId);
            else
                agreed = false;
        }
        if (!agreed)
            return false;
        model->goToTopicId(topic.getTopicId());
        if (CWnd* main = AfxGetMainWnd())
            ::SetForegroundWindow(main->m_hWnd);
        return true;
    }
    if (topic.isHelp())
        model->openHelpCentral("rapidfind:" + topic.getURL());
    return true;
}

void ShellRetailServices::showShoebox() {
    UIMgmt::MavletPresentationModel* model = m_application.getPresentationModel();
    if (model == nullptr)
        return;
    DataMgmt::TaxDataStoreHandle store = model->getTaxDataStore();
    UIBridgeMgmt::ShoeboxDialog dialog(store.getTaxReturn(DataMgmt::kFederalReturn),
                                       UIBridgeMgmt::focusOwner());
    if (dialog.DoModal() != IDOK)
        return;
    try {
        DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(store, dialog.getTargetFieldDesc(), -1,
                                                                 true);
    } catch (const Exceptions::MavletException&) {
        // An entry that names no form leads nowhere.
    }
}

void ShellRetailServices::showAboutDialog() {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    const std::string product = configuration.getProgramName();
    const std::string caption = "About " + product;
    std::string text = "Federal Version ";
    // States that share a version share a line, in the order installed.
    std::map<std::string, std::string> states;
    for (DataMgmt::TaxReturnDescHandleIter types = dataTier.getInstalledTaxReturnTypes(); !types.atEOL();
         types.next()) {
        const DataMgmt::TaxReturnDescHandle& type = types.getTaxReturnDescriptorHandle();
        std::string version;
        try {
            version = dataTier.getVersion(type);
        } catch (const Exceptions::MavletException&) {
            version = "[Unavailable]";
        }
        if (type.getAbbreviation() == "us") {
            text += version + ", " + configuration.getPromoCode();
            continue;
        }
        std::string abbreviation = type.getAbbreviation();
        for (char& c : abbreviation)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto found = states.find(version);
        std::string list = found == states.end() ? abbreviation : found->second + ", " + abbreviation;
        if (found != states.end())
            states.erase(found);
        states.emplace(version, list);
    }
    std::string further;
    for (const auto& [version, list] : states)
        further += list + " Version " + version + "\r\n";
    const char* notice = "Copyright (c) 2006. All rights reserved.";
    if (states.size() >= 3) {
        text += "\nAdditional Version Information:\n";
        UIBridgeMgmt::GenericAboutDialog dialog(text.c_str(), further, notice, product.c_str(),
                                                caption.c_str(), nullptr, nullptr);
        dialog.DoModal();
        return;
    }
    if (states.size() == 1)
        text = "\n\n\n\n" + text;
    if (!states.empty())
        text += "\n\nAdditional Version Information:\n" + further;
    UIBridgeMgmt::GenericAboutDialog dialog(text.c_str(), notice, product.c_str(), caption.c_str(), nullptr,
                                            nullptr);
    dialog.DoModal();
}

void ShellRetailServices::runCalculator() {
    HWND calculator = ::FindWindowA(nullptr, "Calculator");
    const bool wasRunning = calculator != nullptr;
    if (!wasRunning) {
        const UINT started = ::WinExec("calc.exe", SW_SHOWNOACTIVATE);
        if (started == 0 || started == 2 || started == 3 || started == 11) {
            unsigned char answer = 0;
            displayMessage("The calculator application can not be found on this machine.", 3, 0, answer, 0,
                           "");
            return;
        }
        calculator = ::FindWindowA(nullptr, "Calculator");
    }
    if (calculator == nullptr)
        return;
    if (wasRunning && ::IsIconic(calculator))
        ::ShowWindow(calculator, SW_RESTORE);
    ::SetForegroundWindow(calculator);
    ::SetFocus(calculator);
}

void ShellRetailServices::remindToUpdate() {
    constexpr const char* Key = "ui_prop_last_upd_reminder";
    constexpr int ReminderPeriod = 1728000; // twenty days
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    const int stored = configuration.getIntegerProperty(Key, 0);
    const int now = static_cast<int>(crt::time(nullptr));
    if (stored == 0) {
        configuration.setIntegerProperty(Key, now);
        return;
    }
    if (stored < 0 || stored >= now - ReminderPeriod)
        return;
    UIBridgeMgmt::AutoUpdateDialog dialog(nullptr);
    if (dialog.DoModal() == IDOK)
        if (UIMgmt::MavletPresentationModel* model = m_application.getPresentationModel())
            model->runProgramUpdate();
}

void ShellRetailServices::showPrintOptions(const DataMgmt::TaxDataStoreHandle& store) {
    struct Choice {
        const char* key;
        bool byDefault;
        int UIBridgeMgmt::PrintReturnDialog::*member;
    };
    using Dialog = UIBridgeMgmt::PrintReturnDialog;
    static const Choice choices[] = {
        {"ui_prop_print_selected_forms", false, &Dialog::m_selectedFormsMode},
        {"ui_prop_print_extra_copy", false, &Dialog::m_recordsMode},
        {"ui_prop_print_cover_page", true, &Dialog::m_instructions},
        {"ui_prop_print_forms_for_irs", true, &Dialog::m_formsToSubmit},
        {"ui_prop_print_supporting_forms", true, &Dialog::m_supportingForms},
        {"ui_prop_print_all_my_forms", true, &Dialog::m_myForms},
        {"ui_prop_print_mini_worksheets", false, &Dialog::m_miniWorksheets},
        {"ui_prop_print_itemized_lists", false, &Dialog::m_itemizedLists},
    };
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    PrintManagerJob job;
    Dialog dialog(job, store, AfxGetMainWnd());
    for (const Choice& choice : choices)
        dialog.*choice.member = configuration.getBooleanProperty(choice.key, choice.byDefault) ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    for (const Choice& choice : choices)
        configuration.setBooleanProperty(choice.key, dialog.*choice.member != 0);
}

void ShellRetailServices::showPrintSetup() {
    runPrintSetup();
}

void ShellRetailServices::openTopicNavigator() {
    openTopicNavigatorWindow(m_registry, &m_application);
}

void ShellRetailServices::closeTopicNavigator() {
    closeWindow(UIBridgeMgmt::TopicNavigatorWindowId);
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

void ShellRetailServices::openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) {
    openFormsCentralWindow(m_registry, &m_application, store);
}

void ShellRetailServices::openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) {
    openTaxSummaryWindow(m_registry, &m_application, store);
}

void ShellRetailServices::openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                                          const DataMgmt::TaxReturnHandle& taxReturn,
                                          const std::string& helpKey) {
    openHelpCentralWindow(m_registry, &m_application, store, taxReturn, helpKey);
}

void ShellRetailServices::openPopupExplanation(const std::string& address) {
    openPopupExplanationWindow(m_registry, &m_application, address);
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

void ShellRetailServices::activateReport() {
    if (CWnd* report = m_registry.findWindow(UIBridgeMgmt::ReportWindowId))
        UIBridgeMgmt::WindowRegistry::bringBack(report);
}

void ShellRetailServices::activateMainWindow() {
    m_registry.activateMainWindow();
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

void ShellRetailServices::checkAutoSave() {
    UIMgmt::MavletPresentationModel* model = m_application.getPresentationModel();
    if (model == nullptr || isDialogActive() || !m_application.isAutoSaveInitialized() ||
        m_application.isAutoSaveOff())
        return;
    const DataMgmt::TaxDataStoreHandle store = model->getTaxDataStore();
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    if (store.isEmpty() || !store.isSaveNeeded() || !dataTier.isValidStorage(store))
        return;
    dataTier.triggerAutoSave(store, false);
}

void ShellRetailServices::confirmPrint(const DataMgmt::TaxFormHandle& form, UIMgmt::FormViewport* formPane) {
    UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface();
    PrintMgmt::PrintMgr* printer = PrintMgmt::PrintMgr::getInstance();
    if (ui == nullptr || printer == nullptr || form.isEmpty())
        return;
    const bool filing = DataPrintMgmt::isFilingSupported(form);
    const int answer = ui->showOptionDialog(
        1, "",
        "Make sure your printer is ready and click OK.  The form will be printed in the mode selected below.",
        "Print for filing", filing ? 1 : 0, "Print as shown", 1, filing ? 0 : 1, "PrintConfirm");
    if (answer == 0)
        printer->printSingleForm(form, formPane);
    else if (answer == 1)
        printer->printFormView(form, formPane);
}

void ShellRetailServices::showRecentFormsDialog(UIMgmt::FormViewport* formPane,
                                                MvcMgmt::MvcPresentationModel* model) {
    auto* forms = dynamic_cast<UIMgmt::FormPresentationModel*>(model);
    if (forms == nullptr)
        return;
    if (m_recentFormsDialog != nullptr)
        m_recentFormsDialog->DestroyWindow();
    m_recentFormsDialog = new UIBridgeMgmt::FormListDialog(UIBridgeMgmt::IDD_RECENT_FORMS,
                                                           std::make_unique<RecentFormsSource>(*forms),
                                                           [this] { m_recentFormsDialog = nullptr; });
    m_recentFormsDialog->createBeside(frameOf(formPane));
}

void ShellRetailServices::showFormsListDialog(UIMgmt::FormViewport* formPane,
                                              MvcMgmt::MvcPresentationModel* model) {
    auto* forms = dynamic_cast<UIMgmt::FormPresentationModel*>(model);
    if (forms == nullptr)
        return;
    if (m_formsListDialog != nullptr)
        m_formsListDialog->DestroyWindow();
    m_formsListDialog = new UIBridgeMgmt::FormListDialog(UIBridgeMgmt::IDD_FORMS_LIST,
                                                         std::make_unique<FormsListSource>(*forms),
                                                         [this] { m_formsListDialog = nullptr; });
    m_formsListDialog->createBeside(frameOf(formPane));
}

void ShellRetailServices::refreshFormLists() {
    if (m_recentFormsDialog != nullptr)
        m_recentFormsDialog->refreshList();
    if (m_formsListDialog != nullptr)
        m_formsListDialog->refreshList();
}

void ShellRetailServices::refreshRecentFormsDialog() {
    if (m_recentFormsDialog != nullptr)
        m_recentFormsDialog->refreshList();
}

void ShellRetailServices::refreshFormsListDialog() {
    if (m_formsListDialog != nullptr)
        m_formsListDialog->refreshList();
}

void ShellRetailServices::closeRecentFormsDialog() {
    if (m_recentFormsDialog != nullptr && m_recentFormsDialog->m_hWnd != nullptr)
        m_recentFormsDialog->DestroyWindow();
}

void ShellRetailServices::showAutoSaveDialog() {
    UIBridgeMgmt::AutoSaveDialog dialog(m_application, nullptr);
    dialog.DoModal();
}

void ShellRetailServices::showProxySettings() {
    UIBridgeMgmt::showProxySettings();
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
    // The pane's model says which entries apply to the field or form under the pointer.
    auto* viewport = dynamic_cast<MvcMgmt::MvcViewport*>(pane);
    auto* model = viewport != nullptr
                      ? dynamic_cast<UIMgmt::FormPresentationModel*>(viewport->getPresentationModel())
                      : nullptr;
    if (model != nullptr) {
        if (std::unique_ptr<UIMgmt::DynamicMenuItemStateIter> states =
                model->getContextMenuItemStates(!onField))
            MavletRetailWin::applyDynamicMenuStates(*states, popup, model);
        for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
            const UINT id = popup->GetMenuItemID(static_cast<int>(i));
            if (id != 0 && id != static_cast<UINT>(-1) && !model->isCommandEnabled(static_cast<short>(id)))
                popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
        }
    }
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

void ShellFormPaneServices::refreshRecentFormsDialog() {
    if (s_retailServices != nullptr)
        s_retailServices->refreshRecentFormsDialog();
}

void ShellFormPaneServices::refreshFormsListDialog() {
    if (s_retailServices != nullptr)
        s_retailServices->refreshFormsListDialog();
}

void ShellFormPaneServices::closeRecentFormsDialog() {
    if (s_retailServices != nullptr)
        s_retailServices->closeRecentFormsDialog();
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
