#pragma once

// What the main model's commands and the form panes ask of the shell: its
// windows (through the window registry), its messages and the retail user
// interface. The application object holds one of each and installs them
// before the first command runs; they are withdrawn before it goes.

#include "commands/RetailServices.h"
#include "platform/win32/base/WinTypes.h"
#include "formpane/FormPaneServices.h"

class MavletRetail;

namespace DataMgmt {
class SearchTopic;
}
namespace UIBridgeMgmt {
class FormListDialog;
class WindowRegistry;
} // namespace UIBridgeMgmt

class ShellRetailServices : public UIRetailCmdMgmt::RetailServices {
public:
    // Installs the printing of the field-edit dialog's itemized lists and
    // starts the AutoSave check, once a minute.
    ShellRetailServices(MavletRetail& application, UIBridgeMgmt::WindowRegistry& registry);
    ~ShellRetailServices() override;
    ShellRetailServices(const ShellRetailServices&) = delete;
    ShellRetailServices& operator=(const ShellRetailServices&) = delete;

    void exitApplication() override;
    // The secondary windows are opened by their own classes as they come;
    // until one exists its request opens nothing.
    void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) override;
    void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) override;
    // The main window's topic navigator, or the open one brought back.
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

    // The About box with the installed versions of the federal and state
    // returns.
    void showAboutDialog() override;
    // Brings the calculator forward, or starts it.
    void runCalculator() override;
    // The Print dialog with the choices of the last print run; the choices
    // are kept only when the user printed.
    void showPrintOptions(const DataMgmt::TaxDataStoreHandle& store) override;
    // "Make sure your printer is ready": the form is printed for filing
    // (offered only when it has a filing layout) or as the pane shows it;
    // Cancel prints nothing.
    void confirmPrint(const DataMgmt::TaxFormHandle& form, UIMgmt::FormViewport* formPane) override;
    // The printer set-up; the printer chosen becomes the program's printer.
    void showPrintSetup() override;
    // The "Recent Forms List" and "Forms List" windows beside the pane's
    // frame, for the pane's model; one of each at a time.
    void showRecentFormsDialog(UIMgmt::FormViewport* formPane, MvcMgmt::MvcPresentationModel* model) override;
    void showFormsListDialog(UIMgmt::FormViewport* formPane, MvcMgmt::MvcPresentationModel* model) override;
    // The lists follow the recent forms and the return's forms.
    void refreshFormLists();
    // The Recent Forms List, when it is open, follows the pane's recent
    // forms; closeRecentFormsDialog closes it.
    void refreshRecentFormsDialog();
    void closeRecentFormsDialog();
    // The Forms List, when it is open, lists the forms of its model's return
    // anew.
    void refreshFormsListDialog();
    // The shoebox dialog over the focus window and the jump to the line it
    // found in the open return.
    void showShoebox() override;
    void openInBrowser(const std::string& address) override;
    // The search dialog, one at a time, and the jump to the topic chosen:
    // a form line in Forms Central, an interview topic in the main window,
    // a help page in Help Central. A window in the way is closed first when
    // the user agrees; otherwise the search opens again.
    void runRapidFind(const DataMgmt::TaxReturnHandle& taxReturn, bool flag) override;
    // "Set AutoSave Interval" over no window.
    void showAutoSaveDialog() override;
    // "Proxy Server Settings", then the configuration is saved.
    void showProxySettings() override;
    // Through the data tier's user interface; -1 (cancelled) when there is none.
    int selectFromList(const std::vector<std::string>& items, const std::string& title,
                       const std::string& okText, int sorted, const std::string& helpKey) override;
    bool showErrorsInReturn() override;
    bool showFinalErrorCheckInfo(const DataMgmt::TaxReturnHandle& usTaxReturn) override;
    // Twenty days after the last reminder, the update reminder.
    void remindToUpdate() override;
    void updateMainWindowTitle() override;
    // Through the data tier's user interface; answer stays as it was when
    // there is none.
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char flags,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    bool isAutoSaveInitialized() override;
    void setAutoSaveSuspended(bool suspended) override;

    // The open return is saved when AutoSave is on, it has changes and the
    // interval has passed. A return that has no file yet waits for its
    // first save; nothing is saved while a dialog is up.
    void checkAutoSave();

    static constexpr unsigned AutoSaveCheckInterval = 60 * 1000;

private:
    void closeWindow(int id);
    void postCloseWindow(int id);
    // A yes/no question with No the default; true for Yes.
    bool askYesNo(const std::string& question);
    // False when the user would rather search again.
    bool showSearchTopic(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::SearchTopic& topic);

    MavletRetail& m_application;
    UIBridgeMgmt::WindowRegistry& m_registry;
    UINT_PTR m_autoSaveTimer = 0;
    UIBridgeMgmt::FormListDialog* m_recentFormsDialog = nullptr;
    UIBridgeMgmt::FormListDialog* m_formsListDialog = nullptr;
};

class ShellFormPaneServices : public UIMgmt::FormPaneServices {
public:
    explicit ShellFormPaneServices(UIBridgeMgmt::WindowRegistry& registry) : m_registry(registry) {}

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
    // clipboard commands; its states are those of the interview's edited
    // element.
    bool runInterviewClipboardCommand(ClipboardCommand command) override;
    bool getInterviewClipboardStates(ClipboardStates& states) override;

private:
    UIBridgeMgmt::WindowRegistry& m_registry;
};
