#pragma once

#include "uibridge/RetailUserInterfaceImp.h"

namespace DataMgmt {
class SearchTopic;
}

namespace UIBridgeMgmt {

class FormListDialog;

// The shell's user-interface services in this program. What they need of
// the print manager, the main window's model and the form panes comes
// through the application (ApplicationServices).
class UIRetailBridgeImp : public RetailUserInterfaceImp {
public:
    explicit UIRetailBridgeImp(GenericUserInterfaceImp* generic) : RetailUserInterfaceImp(generic) {}
    ~UIRetailBridgeImp() override;

    // Versions the data tier cannot give show as "[Unavailable]"; states
    // that share a version share a line.
    void showAboutDialog() override;
    // "The calculator application can not be found on this machine." when
    // it cannot be started.
    void runCalculator() override;
    void updateMainWindowTitle() override;
    bool showAutoSaveDialog() override;
    bool showPrintSetup() override;
    bool showPrintOptions(DataMgmt::TaxDataStoreHandle& store, PrintDialogStart start) override;
    // "Print for filing" only for a form with a filing layout.
    bool confirmPrint(DataMgmt::TaxFormHandle form, ControlMgmt::Viewport* viewport) override;
    // A form line opens in Forms Central, an interview topic in the main
    // window, a help page in Help Central. A window in the way is closed
    // first when the user agrees; otherwise the search opens again.
    // (RetailSearchServices.cpp)
    void runRapidFind(DataMgmt::TaxReturnHandle& taxReturn, int category) override;
    bool queryRetailFlag() override { return true; }
    // (RetailSearchServices.cpp)
    void showShoebox() override;
    void retailHookA(int) override {}
    std::string getMD5HexDigest(const std::string& text) override;
    // Nothing is sent when the product site cannot be reached; the reply
    // page is the work file "ffp.htm", removed when the program ends.
    // (ReviewAndPlanRequests.cpp)
    bool requestFreeFinancialPlan(int unused, const std::string& data) override;
    // The review service's addresses: kind 1 the client information, kind
    // 2 the return's data file, kind 0 the service's test address (the
    // setting "ui_url_review_test"). The request carries identity and card
    // data, so it goes only to an https address; any other kind sends
    // nothing. (ReviewAndPlanRequests.cpp)
    bool uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                         const IOMgmt::FileNamePtr& reply) override;
    // The form lists beside the pane's frame (RetailSearchServices.cpp).
    void showRecentFormsDialog(ControlMgmt::Viewport* viewport,
                               UIMgmt::FormPresentationModel* model) override;
    void closeRecentFormsDialog() override;
    void recentFormsDialogClosed() override { m_recentFormsDialog = nullptr; }
    void refreshRecentFormsDialog() override;
    void showFormsListDialog(ControlMgmt::Viewport* viewport, UIMgmt::FormPresentationModel* model) override;
    void formsListDialogClosed() override { m_formsListDialog = nullptr; }
    void refreshFormsListDialog() override;
    // The point is in the viewport window's client coordinates; the menu's
    // commands go to the viewport's frame (RetailSearchServices.cpp).
    void showContextMenu(int popupIndex, ControlMgmt::Viewport* viewport, GraphicsMgmt::Point point) override;
    bool showErrorsInReturn() override;
    bool showFinalErrorCheckInfo(DataMgmt::TaxReturnHandle& taxReturn) override;
    // The time of the last reminder is kept in "ui_prop_last_upd_reminder"
    // (0 never, -1 never again): the first call stores the time; a reminder
    // is shown once it is more than 1728000 seconds (twenty days) old, and
    // showing it stores the time anew.
    void remindToUpdate() override;
    // The word processor registered under the system's App Paths for
    // WORDPAD.EXE, started by its path with the file as its one argument.
    // Nothing happens when none is registered.
    void openTextFileInWordPad(const IOMgmt::FileNamePtr& file) override;
    void retailHookB() override {}
    void showProxySettings() override;

    virtual void setApplication(ApplicationServices* application) { storeApplication(application); }

private:
    // Asks with No the default; true for Yes.
    bool askYesNo(const std::string& question);
    // False when the user would rather search again.
    bool showSearchResult(DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::SearchTopic& topic);

    FormListDialog* m_recentFormsDialog = nullptr;
    FormListDialog* m_formsListDialog = nullptr;
};

} // namespace UIBridgeMgmt
