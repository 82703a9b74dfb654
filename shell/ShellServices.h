#pragma once

// What the main model's commands and the form panes ask of the shell: its
// windows (through the window registry), its messages and the retail user
// interface. The application object holds one of each and installs them
// before the first command runs; they are withdrawn before it goes.

#include "mainwindow/commands/RetailServices.h"
#include "screens/formpane/FormPaneServices.h"

class MavletRetail;

namespace UIBridgeMgmt {
class WindowRegistry;
}

class ShellRetailServices : public UIRetailCmdMgmt::RetailServices {
public:
    ShellRetailServices(MavletRetail& application, UIBridgeMgmt::WindowRegistry& registry)
        : m_application(application), m_registry(registry) {}

    void exitApplication() override;
    // The secondary windows are opened by their own classes as they come;
    // until one exists its request opens nothing.
    void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) override;
    void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) override;
    void openTopicNavigator() override {}
    void closeTopicNavigator() override;
    void openPopupExplanation(const std::string&) override {}
    void closeAllWindows() override;
    void openHelpCentral(const DataMgmt::TaxDataStoreHandle&, const DataMgmt::TaxReturnHandle&,
                         const std::string&) override {}
    void openReport(const DataMgmt::TaxDataStoreHandle& store, int reportKind) override;
    void closeReport() override;
    void openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, bool inEfiling, int returnType) override;
    bool reportHasEntries(const DataMgmt::TaxDataStoreHandle& store, int reportKind) override;

    void showMemoPad(const DataMgmt::TaxDataStoreHandle&, MvcMgmt::MvcViewport*,
                     MvcMgmt::MvcPresentationModel*) override {}
    void closeMemoPad() override {}

    void showAboutDialog() override {}
    void runCalculator() override {}
    void showPrintOptions(const DataMgmt::TaxDataStoreHandle&) override {}
    void confirmPrint(const DataMgmt::TaxFormHandle&, UIMgmt::FormViewport*) override {}
    void showPrintSetup() override {}
    void showRecentFormsDialog(UIMgmt::FormViewport*, MvcMgmt::MvcPresentationModel*) override {}
    void showFormsListDialog(UIMgmt::FormViewport*, MvcMgmt::MvcPresentationModel*) override {}
    void showShoebox() override {}
    void openInBrowser(const std::string& address) override;
    void runRapidFind(const DataMgmt::TaxReturnHandle&, bool) override {}
    void showAutoSaveDialog() override {}
    void showProxySettings() override {}
    // Through the data tier's user interface; -1 (cancelled) when there is none.
    int selectFromList(const std::vector<std::string>& items, const std::string& title,
                       const std::string& okText, int sorted, const std::string& helpKey) override;
    bool showErrorsInReturn() override;
    bool showFinalErrorCheckInfo(const DataMgmt::TaxReturnHandle& usTaxReturn) override;
    void remindToUpdate() override {}
    void updateMainWindowTitle() override;
    // Through the data tier's user interface; answer stays as it was when
    // there is none.
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char flags,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    bool isAutoSaveInitialized() override;
    void setAutoSaveSuspended(bool suspended) override;

private:
    void closeWindow(int id);

    MavletRetail& m_application;
    UIBridgeMgmt::WindowRegistry& m_registry;
};

class ShellFormPaneServices : public UIMgmt::FormPaneServices {
public:
    explicit ShellFormPaneServices(UIBridgeMgmt::WindowRegistry& registry) : m_registry(registry) {}

    // The "Field" or "Form" popup of context menu 188 at the pane's point;
    // its commands go to the pane's frame, which routes them to the pane.
    void showContextMenu(bool onField, ControlMgmt::Viewport* pane, GraphicsMgmt::Point point) override;
    bool isFormsCentralOpen() override;
    // The interview's input that is its page's active element takes the
    // clipboard commands; its states are those of the interview's edited
    // element.
    bool runInterviewClipboardCommand(ClipboardCommand command) override;
    bool getInterviewClipboardStates(ClipboardStates& states) override;

private:
    UIBridgeMgmt::WindowRegistry& m_registry;
};
