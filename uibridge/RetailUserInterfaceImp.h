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

class ApplicationServices;
class GenericUserInterfaceImp;

// The shell's own user-interface services, as the program implements them
// (the menu commands, the form panes and the dialogs reach them through
// RetailUserInterface); the generic questions go on to the shared generic
// implementation.
class RetailUserInterfaceImp : public ForwardedGenericOperations {
public:
    explicit RetailUserInterfaceImp(GenericUserInterfaceImp* generic);
    RetailUserInterfaceImp(const RetailUserInterfaceImp&) = delete;
    RetailUserInterfaceImp& operator=(const RetailUserInterfaceImp&) = delete;
    ~RetailUserInterfaceImp() override = default;

    // The About box with the installed versions.
    virtual void showAboutDialog() = 0;
    // Brings the calculator forward, or starts it.
    virtual void runCalculator() = 0;
    virtual void updateMainWindowTitle() = 0;
    // "Set AutoSave Interval"; false.
    virtual bool showAutoSaveDialog() = 0;
    // AutoSave's suspension and whether AutoSave exists yet.
    virtual void setAutoSaveSuspended(bool suspended);
    virtual bool isAutoSaveInitialized();
    // The printer set-up; the printer chosen becomes the program's printer.
    virtual bool showPrintSetup() = 0;
    // The Print dialog with the stored choices, or on the return to send;
    // true when the user printed (the choices are then stored).
    virtual bool showPrintOptions(DataMgmt::TaxDataStoreHandle& store, PrintDialogStart start) = 0;
    // "Make sure your printer is ready": the form is printed for filing or
    // as its viewport shows it; false when the user cancelled.
    virtual bool confirmPrint(DataMgmt::TaxFormHandle form, ControlMgmt::Viewport* viewport) = 0;
    // The search dialog, one at a time, and the jump to the topic chosen.
    virtual void runRapidFind(DataMgmt::TaxReturnHandle& taxReturn, int category) = 0;
    virtual bool queryRetailFlag() = 0;
    // The shoebox dialog and the jump to the line it found.
    virtual void showShoebox() = 0;
    virtual void retailHookA(int value) = 0;
    // The lower-case hexadecimal MD5 digest of the text.
    virtual std::string getMD5HexDigest(const std::string& text) = 0;
    // Sends the data to the financial-plan service and opens its reply page
    // in the browser; false, silently, when that could not be done.
    virtual bool requestFreeFinancialPlan(int unused, const std::string& data) = 0;
    // Posts a request file of the professional review to the service's
    // address for the kind and stores the reply in the reply file; true for
    // HTTP status 200, otherwise the user is told why.
    virtual bool uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                                 const IOMgmt::FileNamePtr& reply) = 0;
    // The modeless "Recent Forms List" beside the viewport's frame, for the
    // pane's model; one at a time. The dialog tells when it closed.
    virtual void showRecentFormsDialog(ControlMgmt::Viewport* viewport,
                                       UIMgmt::FormPresentationModel* model) = 0;
    virtual void closeRecentFormsDialog() = 0;
    virtual void recentFormsDialogClosed() = 0;
    virtual void refreshRecentFormsDialog() = 0;
    // The modeless "Forms List" the same way.
    virtual void showFormsListDialog(ControlMgmt::Viewport* viewport,
                                     UIMgmt::FormPresentationModel* model) = 0;
    // Leaves the forms list open.
    virtual void closeFormsListDialog() {}
    virtual void formsListDialogClosed() = 0;
    virtual void refreshFormsListDialog() = 0;
    // Context menu 188's popup of that index ("Form" 0, "Field" 1) at the
    // point of the viewport, with the states its model gives the entries.
    virtual void showContextMenu(int popupIndex, ControlMgmt::Viewport* viewport,
                                 GraphicsMgmt::Point point) = 0;
    // "Errors in Your Return": true for Show Errors.
    virtual bool showErrorsInReturn() = 0;
    // "Final Error Check" unless the return asked not to be reminded; true
    // for Run Error Check.
    virtual bool showFinalErrorCheckInfo(DataMgmt::TaxReturnHandle& taxReturn) = 0;
    // Reminds to update once the last reminder is more than twenty days old.
    virtual void remindToUpdate() = 0;
    // Opens a text file in the system's word processor.
    virtual void openTextFileInWordPad(const IOMgmt::FileNamePtr& file) = 0;
    virtual void retailHookB() = 0;
    // "Proxy Server Settings", then the configuration is saved.
    virtual void showProxySettings() = 0;

protected:
    GenericUserInterfaceImp* getGeneric() const { return m_generic; }
    ApplicationServices* getApplication() const { return m_application; }
    void storeApplication(ApplicationServices* application) { m_application = application; }

private:
    GenericUserInterfaceImp* m_generic;
    ApplicationServices* m_application = nullptr;
};

} // namespace UIBridgeMgmt
