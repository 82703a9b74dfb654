#pragma once

// What the main model's commands and the form panes ask of the shell: its
// windows (the window registry), the retail user interface and the memo
// pad. The application object holds one of each and installs them before
// the first command runs; they are withdrawn before it goes. The windows
// and dialogs are the registry's and the retail user interface's own;
// these hand each request on to them.

#include "commands/RetailServices.h"
#include "formpane/FormPaneServices.h"
#include "platform/win32/base/WinTypes.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

class MavletRetail;

namespace UIBridgeMgmt {
class PrintJobServices;
class RetailUserInterface;
} // namespace UIBridgeMgmt

// The print manager's job as the Print dialog hands it over.
UIBridgeMgmt::PrintJobServices& printManagerJob();

// The shell's frames of the secondary windows, made for the registry.
class ShellSecondaryFrames : public UIBridgeMgmt::SecondaryFrames {
public:
    ShellSecondaryFrames(MavletRetail& application, UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
        : m_application(application), m_registry(registry) {}

    void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) override;
    void openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                         const DataMgmt::TaxReturnHandle& taxReturn, const std::string& topic) override;
    void openPopupExplanation(const std::string& url) override;
    void openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, bool inEfiling, int returnType) override;
    void openReport(const DataMgmt::TaxDataStoreHandle& store, int reportId) override;
    void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) override;
    // The main window's topic navigator, or the open one brought back.
    void openTopicNavigator() override;
    UIMgmt::FormsCentralPresentModel* getFormsCentralPresentModel(CWnd* formsCentralFrame) override;

private:
    MavletRetail& m_application;
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

class ShellRetailServices : public UIRetailCmdMgmt::RetailServices {
public:
    // Installs the printing of the field-edit dialog's itemized lists and
    // starts the AutoSave check, once a minute.
    ShellRetailServices(MavletRetail& application, UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry);
    ~ShellRetailServices() override;
    ShellRetailServices(const ShellRetailServices&) = delete;
    ShellRetailServices& operator=(const ShellRetailServices&) = delete;

    // The registry's windows.
    void exitApplication() override;
    void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) override;
    void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) override;
    void openTopicNavigator() override;
    void closeTopicNavigator() override;
    void openPopupExplanation(const std::string& address) override;
    void closeAllWindows() override;
    void openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                         const DataMgmt::TaxReturnHandle& taxReturn, const std::string& helpKey) override;
    void openReport(const DataMgmt::TaxDataStoreHandle& store, int reportKind) override;
    void closeReport() override;
    void activateReport() override;
    void activateMainWindow() override;
    void openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, bool inEfiling, int returnType) override;
    bool reportHasEntries(const DataMgmt::TaxDataStoreHandle& store, int reportKind) override;

    // The memo pad of the open return over the main window; asked again
    // while it shows, it keeps what is typed in it.
    void showMemoPad(const DataMgmt::TaxDataStoreHandle& store, MvcMgmt::MvcViewport* viewport,
                     MvcMgmt::MvcPresentationModel* model) override;
    // Closes the memo pad, keeping its memo in the return.
    void closeMemoPad() override;

    // The retail user interface's services.
    void showAboutDialog() override;
    void runCalculator() override;
    void showPrintOptions(const DataMgmt::TaxDataStoreHandle& store,
                          UIBridgeMgmt::PrintDialogStart start) override;
    void confirmPrint(const DataMgmt::TaxFormHandle& form, UIMgmt::FormViewport* formPane) override;
    void showPrintSetup() override;
    void showRecentFormsDialog(UIMgmt::FormViewport* formPane, MvcMgmt::MvcPresentationModel* model) override;
    void showFormsListDialog(UIMgmt::FormViewport* formPane, MvcMgmt::MvcPresentationModel* model) override;
    void showShoebox() override;
    void openInBrowser(const std::string& address) override;
    void runRapidFind(const DataMgmt::TaxReturnHandle& taxReturn, bool flag) override;
    void showAutoSaveDialog() override;
    void showProxySettings() override;
    // Through the data tier's user interface; -1 (cancelled) when there is none.
    int selectFromList(const std::vector<std::string>& items, const std::string& title,
                       const std::string& okText, int sorted, const std::string& helpKey) override;
    bool showErrorsInReturn() override;
    bool showFinalErrorCheckInfo(const DataMgmt::TaxReturnHandle& usTaxReturn) override;
    void remindToUpdate() override;
    void updateMainWindowTitle() override;
    // Through the data tier's user interface; answer stays as it was when
    // there is none.
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char flags,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    bool isAutoSaveInitialized() override;
    void setAutoSaveSuspended(bool suspended) override;

    // The open return is saved when AutoSave is on, it has changes and the
    // interval has passed; a return that has no file yet is kept in the
    // recovery file of the returns folder. Nothing is saved while a dialog
    // is up. The check is cheap, and often enough that a save comes within
    // seconds of falling due.
    void checkAutoSave();

    static constexpr unsigned AutoSaveCheckInterval = 5 * 1000;

private:
    MavletRetail& m_application;
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
    UINT_PTR m_autoSaveTimer = 0;
};

class ShellFormPaneServices : public UIMgmt::FormPaneServices {
public:
    ShellFormPaneServices(MavletRetail& application, UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
        : m_application(application), m_registry(registry) {}

    // The "Field" or "Form" popup of context menu 188 at the pane's point;
    // its commands go to the pane's frame, which routes them to the pane.
    void showContextMenu(bool onField, ControlMgmt::Viewport* pane, GraphicsMgmt::Point point) override;
    bool isFormsCentralOpen() override;
    // The recent forms changed or were cleared: the program's Recent Forms
    // List follows.
    void refreshRecentFormsDialog() override;
    void closeRecentFormsDialog() override;
    // The Forms List refills itself for the return the Error Check window
    // turned to.
    void refreshFormsListDialog() override;
    // The interview's input that is its page's active element takes the
    // clipboard commands while the interview's page has the keyboard focus;
    // its states are those of the interview's edited element.
    bool runInterviewClipboardCommand(ClipboardCommand command) override;
    bool getInterviewClipboardStates(ClipboardStates& states) override;

private:
    // The main window's interview page has the keyboard focus.
    bool interviewHasFocus() const;

    MavletRetail& m_application;
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};
