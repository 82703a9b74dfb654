#include "commands/RetailCmds.h"

#include "commands/RetailServices.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "toolkit/mvc/MvcComponent.h"
#include "toolkit/mvc/MvcViewport.h"

namespace UIRetailCmdMgmt {

namespace {

RetailServices& services() {
    return RetailServices::getInstance();
}

} // namespace

void AboutMavletCmd::act() {
    services().showAboutDialog();
}

void CalculatorCmd::act() {
    services().runCalculator();
}

void ExitCmd::act() {
    services().exitApplication();
}

void MemoPadCmd::act() {
    services().showMemoPad(m_store, m_viewport, m_model);
}

void OpenFormsCmd::act() {
    services().openFormsCentral(m_store);
}

void PrintCmd::act() {
    services().showPrintOptions(m_store, m_start);
}

void PrintFormCmd::act() {
    services().confirmPrint(m_form, m_formPane);
}

void PrintSetupCmd::act() {
    services().showPrintSetup();
}

void RecentFormsCmd::act() {
    services().showRecentFormsDialog(m_formPane, m_model);
}

void FormsListCmd::act() {
    services().showFormsListDialog(m_formPane, m_model);
}

void OpenTaxSummaryCmd::act() {
    services().openTaxSummary(m_store);
}

void ShoeBoxCmd::act() {
    services().showShoebox();
}

void OpenNavigatorCmd::act() {
    services().openTopicNavigator();
}

void OpenPopupEBCmd::act() {
    services().openPopupExplanation(m_address);
}

void CloseNavigatorCmd::act() {
    services().closeTopicNavigator();
}

void CloseAllWindowsCmd::act() {
    RetailServices& retail = services();
    retail.closeMemoPad();
    retail.closeAllWindows();
}

void ShowURLCmd::act() {
    services().openInBrowser(m_address);
}

void OpenHelpCentralCmd::act() {
    services().openHelpCentral(m_store, m_return, m_helpKey);
}

void OpenHelpRapidFindCmd::act() {
    services().runRapidFind(m_return, m_flag);
}

namespace {

// The hint shown for an empty report, by kind; null for a kind that shows none.
struct EmptyReportHint {
    const char* text;
    const char* key;
};

EmptyReportHint emptyReportHint(int reportKind) {
    // The File menu's entry is named as the menu shows it.
    static const char* const kImportLines = "load the tax related values into Mavlet\n"
                                            "from the Interview or by choosing\n"
                                            "Import Financial Information from the File menu.";
    static const std::string kImportUsed = std::string("If you used Gleanary, you can\n") + kImportLines;
    static const std::string kFinancialUsed =
        std::string("If you used a financial program, you can\n") + kImportLines;
    switch (reportKind) {
    case 2:
    case 12:
        return {"If you used a tax program last year, you\n"
                "can load useful values into Mavlet from\n"
                "the Interview or by choosing Import\n"
                "Last Year's Tax Data from the File menu.",
                "OpenReportLoadLastYear"};
    case 3:
        return {kImportUsed.c_str(), "OpenReportImport"};
    case 4:
        return {kFinancialUsed.c_str(), "OpenReportImport"};
    default:
        return {nullptr, nullptr};
    }
}

bool asksForEntries(int reportKind) {
    switch (reportKind) {
    case 2:
    case 3:
    case 4:
    case 9:
    case 10:
    case 12:
        return true;
    default:
        return false;
    }
}

} // namespace

void OpenReportWindowCmd::act() {
    m_hasEntries = true;
    RetailServices& retail = services();
    if (asksForEntries(m_reportKind))
        m_hasEntries = retail.reportHasEntries(m_store, m_reportKind);
    if (m_hasEntries) {
        retail.openReport(m_store, m_reportKind);
        return;
    }
    const EmptyReportHint hint = emptyReportHint(m_reportKind);
    if (hint.text == nullptr)
        return;
    unsigned char answer = 0;
    retail.displayMessage(hint.text, 0, 0, answer, 0, hint.key);
}

void AutoSaveDialogCmd::act() {
    services().showAutoSaveDialog();
}

void ProfReviewRunErrorCheckCmd::act() {
    m_declined = false;
    if (!services().showErrorsInReturn())
        m_declined = true;
}

void AutoUpdateCmd::act() {
    services().remindToUpdate();
}

void SaveAsPDFCmd::act() {
    m_failed = false;
    UIBridgeMgmt::UserInterface* bridge = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    if (bridge == nullptr)
        throw Exceptions::MavletException("UserInterface bridge has not been initialized", "SaveAsPDFCmd",
                                          "execute");
    const Primitives::TaxDataStoreIDPtr id = m_store.getID();
    DataMgmt::TaxDataStoreHandle store = m_store;
    if (!bridge->saveReturnAsPDF(store, id))
        m_failed = true;
}

} // namespace UIRetailCmdMgmt
