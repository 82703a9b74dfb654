#pragma once

#include <string>
#include <vector>

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "uibridge/PrintDialogStart.h"

namespace MvcMgmt {
class MvcPresentationModel;
class MvcViewport;
} // namespace MvcMgmt

namespace UIMgmt {
class FormViewport;
} // namespace UIMgmt

namespace UIRetailCmdMgmt {

// The windows and dialogs the commands of the main window hand over to: the
// registry of top-level windows, the shell's user-interface services and
// the memo pad. The application installs one implementation over its
// window registry and bridges before the first command runs.
class RetailServices {
public:
    virtual ~RetailServices() = default;

    // Not owned; null uninstalls.
    static void setInstance(RetailServices* services);
    // Throws MavletException when none is installed.
    static RetailServices& getInstance();
    // Null when none is installed.
    static RetailServices* findInstance();

    // Window registry.
    virtual void exitApplication() = 0;
    virtual void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) = 0;
    virtual void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) = 0;
    virtual void openTopicNavigator() = 0;
    virtual void closeTopicNavigator() = 0;
    virtual void openPopupExplanation(const std::string& address) = 0;
    // The navigator, Forms Central, Help Central, Error Check, report and
    // tax summary windows; not the pop-up explanation.
    virtual void closeAllWindows() = 0;
    virtual void openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                                 const DataMgmt::TaxReturnHandle& taxReturn, const std::string& helpKey) = 0;
    virtual void openReport(const DataMgmt::TaxDataStoreHandle& store, int reportKind) = 0;
    virtual void closeReport() = 0;
    // Restore and bring forward the open report window, respectively the
    // main window when it is enabled; nothing where there are no windows.
    virtual void activateReport() {}
    virtual void activateMainWindow() {}
    virtual void openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, bool inEfiling,
                                int returnType) = 0;
    // Whether the report of that kind has anything to show.
    virtual bool reportHasEntries(const DataMgmt::TaxDataStoreHandle& store, int reportKind) = 0;

    // The memo pad: shown over the viewport; closing it stores a changed
    // text and deletes the dialog object.
    virtual void showMemoPad(const DataMgmt::TaxDataStoreHandle& store, MvcMgmt::MvcViewport* viewport,
                             MvcMgmt::MvcPresentationModel* model) = 0;
    virtual void closeMemoPad() = 0;

    // The shell's user-interface services.
    virtual void showAboutDialog() = 0;
    virtual void runCalculator() = 0;
    virtual void showPrintOptions(const DataMgmt::TaxDataStoreHandle& store,
                                  UIBridgeMgmt::PrintDialogStart start) = 0;
    virtual void confirmPrint(const DataMgmt::TaxFormHandle& form, UIMgmt::FormViewport* formPane) = 0;
    virtual void showPrintSetup() = 0;
    virtual void showRecentFormsDialog(UIMgmt::FormViewport* formPane,
                                       MvcMgmt::MvcPresentationModel* model) = 0;
    virtual void showFormsListDialog(UIMgmt::FormViewport* formPane,
                                     MvcMgmt::MvcPresentationModel* model) = 0;
    virtual void showShoebox() = 0;
    virtual void openInBrowser(const std::string& address) = 0;
    virtual void runRapidFind(const DataMgmt::TaxReturnHandle& taxReturn, bool flag) = 0;
    virtual void showAutoSaveDialog() = 0;
    virtual void showProxySettings() = 0;
    // Asks the user to pick one of the items: the index picked, negative when
    // the user cancelled.
    virtual int selectFromList(const std::vector<std::string>& items, const std::string& title,
                               const std::string& okText, int sorted, const std::string& helpKey) = 0;
    // False when the user declines to look at the errors first.
    virtual bool showErrorsInReturn() = 0;
    // The warning before the final error check; false when the user declines.
    virtual bool showFinalErrorCheckInfo(const DataMgmt::TaxReturnHandle& usTaxReturn) = 0;
    virtual void remindToUpdate() = 0;
    virtual void updateMainWindowTitle() = 0;
    virtual void displayMessage(const std::string& text, unsigned char messageType, unsigned char flags,
                                unsigned char& answer, int value, const std::string& helpKey) = 0;
    virtual bool isAutoSaveInitialized() = 0;
    virtual void setAutoSaveSuspended(bool suspended) = 0;
};

} // namespace UIRetailCmdMgmt
