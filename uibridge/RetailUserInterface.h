#pragma once

#include <cstdint>
#include <string>

#include "toolkit/graphics/Point.h"
#include "uibridge/GenericOperations.h"
#include "uibridge/PrintDialogStart.h"

namespace ControlMgmt {
class Viewport;
}
namespace DataMgmt {
class TaxDataStoreHandle;
class TaxFormHandle;
class TaxReturnHandle;
} // namespace DataMgmt
namespace UIMgmt {
class FormPresentationModel;
}

namespace UIBridgeMgmt {

class RetailUserInterfaceImp;

// The handle through which the shell reaches its user-interface services:
// every call goes on unchanged to the implementation (not owned). The
// operations are those of RetailUserInterfaceImp, in its order.
class RetailUserInterface : public ForwardedGenericOperations {
public:
    RetailUserInterface() : ForwardedGenericOperations(nullptr) {}
    RetailUserInterface(const RetailUserInterface&) = delete;
    RetailUserInterface& operator=(const RetailUserInterface&) = delete;
    ~RetailUserInterface() override = default;

    void setImplementation(RetailUserInterfaceImp* implementation);

    virtual void showAboutDialog();
    virtual void runCalculator();
    virtual void updateMainWindowTitle();
    virtual bool showAutoSaveDialog();
    virtual void setAutoSaveSuspended(bool suspended);
    virtual bool isAutoSaveInitialized();
    // The handle's own: every option is on in this edition.
    virtual bool queryRetailOption(int) { return true; }
    virtual bool showPrintSetup();
    virtual bool showPrintOptions(DataMgmt::TaxDataStoreHandle& store, PrintDialogStart start);
    virtual bool confirmPrint(DataMgmt::TaxFormHandle form, ControlMgmt::Viewport* viewport);
    virtual void runRapidFind(DataMgmt::TaxReturnHandle& taxReturn, int category);
    virtual bool queryRetailFlag();
    virtual void showShoebox();
    virtual void retailHookA(int value);
    virtual std::string getMD5HexDigest(const std::string& text);
    virtual bool requestFreeFinancialPlan(int unused, const std::string& data);
    virtual bool uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                                 const IOMgmt::FileNamePtr& reply);
    virtual void showRecentFormsDialog(ControlMgmt::Viewport* viewport, UIMgmt::FormPresentationModel* model);
    virtual void closeRecentFormsDialog();
    virtual void recentFormsDialogClosed();
    virtual void refreshRecentFormsDialog();
    virtual void showFormsListDialog(ControlMgmt::Viewport* viewport, UIMgmt::FormPresentationModel* model);
    virtual void closeFormsListDialog();
    virtual void formsListDialogClosed();
    virtual void refreshFormsListDialog();
    virtual void showContextMenu(int popupIndex, ControlMgmt::Viewport* viewport, GraphicsMgmt::Point point);
    virtual bool showErrorsInReturn();
    virtual bool showFinalErrorCheckInfo(DataMgmt::TaxReturnHandle& taxReturn);
    virtual void remindToUpdate();
    virtual void openTextFileInWordPad(const IOMgmt::FileNamePtr& file);
    virtual void retailHookB();
    virtual void showProxySettings();

private:
    RetailUserInterfaceImp* m_implementation = nullptr;
};

} // namespace UIBridgeMgmt
